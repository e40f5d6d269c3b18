// The vector font texts are drawn with.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

// Loads font number n. Status 0 when loaded (or nothing to do), 27 when it failed.
void LoadFont(Session& s, int16_t& fontNumber, int16_t& status);
// Draws the text entity of the current record as strokes of the font; sets Status.
void DrawVectorText(Session& s);

}  // namespace orfiles
