// Lines for the plotter: 2-D with their dash patterns, 3-D projected.
#pragma once

namespace orfiles {

struct Session;

void PlotEmitLine(Session& s);

}  // namespace orfiles
