// Smooth curves through the points of the current record, as polylines.
#pragma once

#include "geometry/geometry.h"

namespace orfiles {

// A natural cubic spline through the points, twelve chords a span, handed to draw piece by
// piece; a closed curve runs on smoothly through its start.
void CurveStrokes(Session& s, DrawPiece draw);

}  // namespace orfiles
