// The one walk over the stored drawing that every vector writer runs between its prologue
// and its epilogue.
#pragma once

#include <array>
#include <cstdint>

namespace orfiles {

struct Session;

// One letter per kind 0..36; kinds above 36 have the letter 0.
extern const std::array<uint8_t, 37> KindLetters;
uint8_t KindLetterOf(int16_t kindCode);
// Loads every entity in turn and hands it to the handler of its kind; Status 27 when it
// was abandoned (Esc, a write error, or an entity that cannot be written).
void ExportDrawing(Session& s);

}  // namespace orfiles
