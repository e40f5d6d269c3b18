// Numbers written as text in the fixed notations of the drawing files.
#pragma once

#include <string>

namespace orfiles {

// Fixed-point rendering with the given decimals (at least one digit before the point),
// rounded as printf rounds.
void AppendFixed(std::string& out, float v, int decimals);

}  // namespace orfiles
