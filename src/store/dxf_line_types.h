// The line-type names of DXF files, by the line-type index of the store (shared by the DXF
// reader and writer).
#pragma once

#include <array>
#include <string_view>

namespace orfiles {

constexpr std::array<std::string_view, 9> DxfLineTypeNames = {
    "CONTINUOUS", "DASHED", "HIDDEN", "CENTER", "PHANTOM", "DOT", "DASHDOT", "BORDER", "DIVIDE"};

}  // namespace orfiles
