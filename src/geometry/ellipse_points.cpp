#include "geometry/ellipse_points.h"

#include <algorithm>
#include <cmath>

namespace orfiles {

void EllipsePoints(const Point3d& centre, const Point3d& major, const Point3d& minor, double t0,
                   double t1, int chordsPerTurn, std::vector<Point3d>& out) {
    constexpr double kTwoPi = 6.283185307179586;
    out.clear();
    double sweep = t1 - t0;
    if (!std::isfinite(sweep) || !std::isfinite(t0)) return;
    sweep = std::clamp(sweep, 0.0, kTwoPi);
    const int chords =
        std::max(2, static_cast<int>(std::ceil(sweep / kTwoPi * std::max(chordsPerTurn, 4) - 1e-9)));
    for (int i = 0; i <= chords; ++i) {
        const double t = i == chords ? t0 + sweep : t0 + sweep * i / chords;
        const double c = std::cos(t), s = std::sin(t);
        out.push_back({centre[0] + c * major[0] + s * minor[0], centre[1] + c * major[1] + s * minor[1],
                       centre[2] + c * major[2] + s * minor[2]});
    }
}

}  // namespace orfiles
