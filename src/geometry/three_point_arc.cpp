#include "geometry/three_point_arc.h"

#include <cmath>

namespace orfiles {

bool ArcThroughPoints(double x0, double y0, double x1, double y1, double x2, double y2,
                      double& cx, double& cy, double& sweep) {
    const double ax = x1 - x0, ay = y1 - y0;
    const double bx = x2 - x0, by = y2 - y0;
    const double d = 2.0 * (ax * by - ay * bx);
    const double scale = std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by);
    if (scale == 0.0 || std::fabs(d) <= 1e-12 * scale * scale) return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    cx = x0 + (by * a2 - ay * b2) / d;
    cy = y0 + (ax * b2 - bx * a2) / d;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
    const double twoPi = 2.0 * 3.14159265358979323846;
    const double start = std::atan2(y0 - cy, x0 - cx);
    double ccw = std::atan2(y2 - cy, x2 - cx) - start;
    while (ccw <= 0.0) ccw += twoPi;
    while (ccw > twoPi) ccw -= twoPi;
    // A middle point left of the chord from the first point to the third: counter-clockwise.
    sweep = d > 0.0 ? ccw : ccw - twoPi;
    return true;
}

void BezierPoint(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3, double t, double& x, double& y) {
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3.0 * u * u * t, b2 = 3.0 * u * t * t, b3 = t * t * t;
    x = b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3;
    y = b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3;
}

}  // namespace orfiles
