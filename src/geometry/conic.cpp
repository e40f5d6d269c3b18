// Circles, ellipses and their arcs given by centre, axis points and end points: what is close
// enough to a circle becomes centre, start and end; a true ellipse goes to the scratch.
#include "geometry/conic.h"

#include <cmath>
#include <utility>

#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

struct AxisPoint {
    double u = 0.0, v = 0.0;  // along and across the major axis
};

}  // namespace

ConicShape ShapeConic(Session& s) {
    EntityRecord& r = s.rec;
    int n = r.PointCount;
    if (n <= 0 || n > kMaxPoints) {
        s.Status = 27;
        return ConicShape::Invalid;
    }
    auto& X = r.PointX;
    auto& Y = r.PointY;
    auto& Z = r.PointZ;
    if (n == 1) {
        X[2] = X[1];
        Y[2] = Y[1] + 0.01f;
        Z[2] = Z[1];
        n = 2;
        r.PointCount = 2;
    }
    const int16_t k = r.EntityType;
    const bool arc = k == kind::Arc || k == kind::ArcCcw;
    if (arc && (n < 3 || (n < 7 && X[2] == X[3] && Y[2] == Y[3]))) {
        s.Status = 27;
        return ConicShape::Invalid;
    }
    if (n == 4) {
        X[6] = X[4];
        Y[6] = Y[4];
        Z[6] = Z[4];
        n = 6;
        r.PointCount = 6;
    }

    // The major axis.
    const float cx = X[1], cy = Y[1], cz = Z[1];
    const int major = n >= 6 ? 6 : 2;
    float dx, dy, a;
    Distance2D(cx, cy, X[major], Y[major], dx, dy, a);
    if (a == 0.0f && n < 6) {
        X[2] += 0.01f;
        Distance2D(cx, cy, X[2], Y[2], dx, dy, a);
    }
    if (a == 0.0f) a = 1e-10f;
    const double cosA = double(dx) / a, sinA = double(dy) / a;
    if (n < 3) {
        X[3] = cx - dy;
        Y[3] = cy + dx;
        Z[3] = cz;
    }
    auto toAxes = [&](int i) {
        const double px = double(X[i]) - cx, py = double(Y[i]) - cy;
        return AxisPoint{px * cosA + py * sinA, -px * sinA + py * cosA};
    };
    const AxisPoint p2 = toAxes(2);
    const AxisPoint p3 = toAxes(3);

    // The minor axis, as the ratio of the axes.
    double ratio = 1.0;
    if (n >= 7) {
        float ddx, ddy, b;
        Distance2D(cx, cy, X[7], Y[7], ddx, ddy, b);
        ratio = double(b) / a;
    } else {
        AxisPoint p = p3;
        bool semicircle = false;
        if (std::fabs(p3.v) < 1e-5) {
            // An end point across the centre on the circle is a half circle: a plain arc,
            // not an entity that stops the whole translation.
            semicircle = n < 4 && std::fabs(std::fabs(p3.u) / a - 1.0) < 0.005;
            if (n < 4 && !semicircle) {
                s.Status = 27;
                return ConicShape::Invalid;
            }
            p = p2;
        }
        const double ad = a;
        if (std::fabs(p.v) < 0.005 && std::fabs(std::fabs(p.u / ad) - 1.0) < 0.005) p.u = ad;
        const double q = p.u / ad;
        if (q * q > 1.00001) {
            s.Status = 27;
            return ConicShape::Invalid;
        }
        if (ad * ad > p.u * p.u) {
            ratio = std::fabs(p.v) / std::sqrt(ad * ad - p.u * p.u);
            const double b = ad * ratio;
            X[7] = static_cast<float>(cx - b * sinA);
            Y[7] = static_cast<float>(cy + b * cosA);
            Z[7] = cz;
        }
    }

    if (std::fabs(ratio - 1.0) < 0.01) {
        // Close enough to a circle.
        if (k == kind::Circle) {
            X[3] = X[2];
            Y[3] = Y[2];
            Z[3] = Z[2];
        } else if (k == kind::Arc) {
            std::swap(X[2], X[3]);
            std::swap(Y[2], Y[3]);
            std::swap(Z[2], Z[3]);
        }
        r.PointCount = 3;
        return ConicShape::Circle;
    }
    if (!(ratio > 0.0)) {
        s.Status = 27;
        return ConicShape::Invalid;
    }
    GeometryScratch& g = s.geometry;
    DirectionAngle(static_cast<float>(p3.u), static_cast<float>(p3.v / ratio), g.end);
    g.start = 0.0f;
    if (n >= 6) DirectionAngle(static_cast<float>(p2.u), static_cast<float>(p2.v / ratio), g.start);
    if (k == kind::Circle) g.start = g.end;
    g.cx = cx;
    g.cy = cy;
    g.cz = cz;
    g.a = a;
    g.ratio = static_cast<float>(ratio);
    g.clockwise = k == kind::Arc ? 1 : 0;
    g.axisCos = static_cast<float>(cosA);
    g.axisSin = static_cast<float>(sinA);
    g.inFrame = false;
    return ConicShape::Ellipse;
}

}  // namespace orfiles
