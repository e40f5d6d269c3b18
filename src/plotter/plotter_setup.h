// Expanding the escapes of the plotter set-up file; the set-up itself is PlotterSetup.
#pragma once

#include <string>
#include <string_view>

#include "plotter/plotter_state.h"

namespace orfiles {

// Replaces every backquote and the three digits after it by the character of that code.
std::string ExpandEscapes(std::string_view text);

}  // namespace orfiles
