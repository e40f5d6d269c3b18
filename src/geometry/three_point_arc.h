// Arcs given by three points and cubic Bezier segments, for readers whose files describe
// curves that way.
#pragma once

namespace orfiles {

// The circle through three points: its centre and the counter-clockwise sweep (radians,
// negative for clockwise) from the first point through the second to the third. False when
// the points lie on one line or two of them coincide.
bool ArcThroughPoints(double x0, double y0, double x1, double y1, double x2, double y2,
                      double& cx, double& cy, double& sweep);

// The point at parameter t (0..1) of the cubic Bezier segment with these control points.
void BezierPoint(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3, double t, double& x, double& y);

}  // namespace orfiles
