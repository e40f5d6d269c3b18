// What a reader tells about its input besides the entities it stored: that the input is
// plainly not of its format, and the entities it passed over on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orfiles {

struct ReaderReport {
    bool notOfFormat = false;
    // Entities passed over, by kind name in the order first met, with their counts.
    std::vector<std::pair<std::string, int32_t>> passedOver;
    int32_t passedOverTotal = 0;
};

// The input is plainly not of the reader's format (no sections, no header, binary bytes...).
void NoteNotOfFormat(ReaderReport& r);
// One entity of this kind was read past on purpose ("HATCH", "SPLINE", ...).
void NotePassedOver(ReaderReport& r, std::string_view kindName);
// "41 passed over (LWPOLYLINE 30, HATCH 11)", or "" when nothing was passed over.
std::string PassedOverSummary(const ReaderReport& r);

}  // namespace orfiles
