// The dash patterns of line types 1..8: drawn and left-out lengths in turn, in pattern units
// (drawing units times 3). The plotter, CADMAN and PostScript outputs share them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orfiles {

struct DashPattern {
    int count;
    std::array<float, 6> lengths;
};

constexpr std::array<DashPattern, 9> DashPatterns = {{
    {0, {}},
    {2, {21, 12}},
    {4, {12, 6, 12, 6}},
    {4, {21, 6, 3, 6}},
    {6, {14, 6, 3, 6, 3, 6}},
    {6, {1, 12, 1, 12, 1, 12}},
    {4, {23, 6, 1, 6}},
    {6, {9, 6, 9, 6, 1, 6}},
    {6, {18, 6, 1, 6, 1, 6}},
}};

// The pattern of a line type; types outside 1..8 have none and are drawn solid.
constexpr std::span<const float> DashPatternOf(int16_t lineType) {
    if (lineType < 1 || lineType > 8) return {};
    const DashPattern& p = DashPatterns[static_cast<size_t>(lineType)];
    return {p.lengths.data(), static_cast<size_t>(p.count)};
}

}  // namespace orfiles
