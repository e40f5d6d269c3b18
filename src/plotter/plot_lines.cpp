#include "plotter/plot_lines.h"

#include "geometry/strokes.h"
#include "plotter/plot_commands.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr StrokeTarget kPlotStrokes{PlotLine, PlotPolyline};

}  // namespace

void PlotEmitLine(Session& s) {
    if (s.plot.PlotAborted != 0) {
        s.Status = 27;
        return;
    }
    if (s.translation.ThreeD)
        ProjectedPolyline(s, kPlotStrokes);
    else
        StyledPolyline(s, kPlotStrokes);
}

}  // namespace orfiles
