// The vector font texts are drawn with: loading a font file and measuring texts in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "fonts/font_state.h"

namespace orfiles {

struct Session;
struct FileServices;

// Loads font number n (-1 is font 99, 0 keeps the font in memory). Status 0 when loaded (or
// nothing to do), 27 when it failed; a failed load leaves the font in memory as it was.
void LoadFont(Session& s, int16_t& fontNumber, int16_t& status);
// Reads a font file that is open on handle into font. False, with the message to show, when
// the file holds more than a font can; font is then of no use.
bool ReadFontFile(FileServices& files, int16_t handle, FontState& font, const char*& message);
// The metrics of the font in memory, as the drawing settings hold them.
void ApplyFontMetrics(Session& s);
// Width of the text in font units.
int32_t TextWidthUnits(const Session& s, std::string_view text);
// Position of the character among the font's letters (1..), 0 when it is not one of them.
int FontLetterIndex(const FontState& font, uint8_t ch);

}  // namespace orfiles
