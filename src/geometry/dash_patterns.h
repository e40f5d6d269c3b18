// The dash patterns of line types 1..8: lengths in drawing units times 3, odd elements drawn
// and even ones left as gaps. The plotter, CADMAN and PostScript outputs share them.
#pragma once

#include <array>
#include <cstdint>

namespace orfiles {

struct DashPattern {
    int16_t count;
    std::array<int16_t, 6> elements;
};

constexpr std::array<DashPattern, 9> DashPatterns = {{
    {0, {}},                           // 0: solid
    {2, {21, 12}},                     // 1
    {4, {12, 6, 12, 6}},               // 2
    {4, {21, 6, 3, 6}},                // 3
    {6, {14, 6, 3, 6, 3, 6}},          // 4
    {6, {1, 12, 1, 12, 1, 12}},        // 5
    {4, {23, 6, 1, 6}},                // 6
    {6, {9, 6, 9, 6, 1, 6}},           // 7
    {6, {18, 6, 1, 6, 1, 6}},          // 8
}};

}  // namespace orfiles
