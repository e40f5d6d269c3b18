// Points along an ellipse in space given by its centre and two conjugate half axes.
#pragma once

#include <array>
#include <vector>

namespace orfiles {

using Point3d = std::array<double, 3>;

// The points centre + cos t major + sin t minor for t from t0 to t1 (t1 above t0; a whole
// turn at most is drawn), as many chords a turn as the arc polylines take, at least two
// chords.
void EllipsePoints(const Point3d& centre, const Point3d& major, const Point3d& minor, double t0,
                   double t1, int chordsPerTurn, std::vector<Point3d>& out);

}  // namespace orfiles
