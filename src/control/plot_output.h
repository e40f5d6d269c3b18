// The plotter writer: the settings dialog, the walk over the drawing as pen moves and draws,
// the finishing move; the port or the plot file is closed behind it.
#pragma once

namespace orfiles {

struct Session;

void WritePlot(Session& s);

}  // namespace orfiles
