// Circles, arcs and ellipses as polylines, for outputs that draw only straight lines.
#pragma once

#include "geometry/geometry.h"

namespace orfiles {

// The circle or arc of the current entity (centre, start, end, optional plane point) as a
// polyline handed to draw piece by piece.
void ArcStrokes(Session& s, DrawPiece draw);
// The ellipse of s.geometry as a polyline handed to draw piece by piece.
void EllipsePolyline(Session& s, DrawPiece draw);
// The same points without drawing them (the view extents use them): into the current record.
void ArcStrokePoints(Session& s);

}  // namespace orfiles
