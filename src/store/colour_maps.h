// The native colours of the DXF and IGES colour numbers, shared by their readers and writers.
#pragma once

#include <array>
#include <cstdint>

namespace orfiles {

// Native colour of DXF and IGES colours 1..15 (index 0 is colour 1).
constexpr std::array<int16_t, 15> DxfColorMap = {10, 13, 11, 14, 12, 15, 1, 9, 2, 5, 3, 6, 4, 7, 8};
constexpr std::array<int16_t, 15> IgesColorMap = {9, 10, 11, 12, 13, 14, 15, 1,
                                                  2, 3,  4,  5,  6,  7,  8};

}  // namespace orfiles
