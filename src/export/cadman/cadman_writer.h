// The CADMAN plot file: a 512-byte header, then one record of four 16-bit words per straight
// piece, with a colour record before each change of colour.
#pragma once

#include <string>
#include <string_view>

namespace orfiles {

struct Session;

// The plot area the drawing is centred in.
constexpr int kCadmanWidth = 65000;
constexpr int kCadmanHeight = 48500;

void WriteCadman(Session& s);
// Lines for CADMAN: the same pieces as the plotter draws, each a segment record.
void CadmanEmitLine(Session& s);
// The name the header carries: the input's name without its directories, at most 30 bytes.
std::string CadmanHeaderName(std::string_view inputName);

}  // namespace orfiles
