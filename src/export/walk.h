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
// Native colour of DXF and IGES colours 1..15 (index 0 is colour 1).
constexpr std::array<int16_t, 15> DxfColorMap = {10, 13, 11, 14, 12, 15, 1, 9,
                                                 2,  5,  3,  6,  4,  7,  8};
constexpr std::array<int16_t, 15> IgesColorMap = {9, 10, 11, 12, 13, 14, 15, 1,
                                                  2, 3,  4,  5,  6,  7,  8};

// Loads every entity in turn and hands it to the handler of its kind; Status 27 when it
// was abandoned (Esc, a write error, or an entity that cannot be written).
void ExportDrawing(Session& s);

}  // namespace orfiles
