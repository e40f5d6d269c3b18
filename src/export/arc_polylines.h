// Circles, arcs and ellipses as polylines, for outputs that draw only straight lines.
#pragma once

namespace orfiles {

struct Session;

// The circle or arc of the current entity (centre, start, end, optional plane point) as a
// polyline drawn with DrawPolyline.
void ArcStrokes(Session& s);
// The ellipse of s.exportState.geometry as a polyline drawn with DrawPolyline.
void EllipsePolyline(Session& s);
// The same points without drawing them (the view extents use them): into the current record.
void ArcStrokePoints(Session& s);

}  // namespace orfiles
