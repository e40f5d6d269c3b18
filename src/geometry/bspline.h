// B-spline curves (rational or not) as polylines: evaluated by de Boor's scheme and cut into
// chords no further than a tolerance from the curve.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace orfiles {

using Point3d = std::array<double, 3>;

// The points along the spline of the given degree over the control points, from the start of
// its domain to its end, each chord within tolerance of the curve (and never more than
// maxPoints in all). Knots that do not fit the control points (a wrong count, a decreasing
// run, an empty domain) are replaced by a clamped uniform vector; weights that do not fit (a
// wrong count, one not positive) are taken as all 1. A degree outside 1..the number of
// control points - 1 is brought inside. False, with nothing in out, for fewer than two
// control points.
bool FlattenBSpline(int degree, const std::vector<Point3d>& control, std::vector<double>& knots,
                    const std::vector<double>& weights, double tolerance, size_t maxPoints,
                    std::vector<Point3d>& out);

}  // namespace orfiles
