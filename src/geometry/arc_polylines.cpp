// Circles, arcs and ellipses as polylines: built flat in their own plane, turned back out.
#include "geometry/arc_polylines.h"

#include <algorithm>
#include <cmath>

#include "geometry/circle_arc.h"
#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr double kPiD = 3.141592654;
constexpr double kTwoPi = 2.0 * kPiD;
// However odd the angles, a polyline never runs on for more than this many steps.
constexpr int kMaxSteps = 1 << 18;

// Writes the points of the ellipse into the current record. With draw, a full record is
// drawn and the polyline goes on from its last point, and the rest is drawn at the end;
// without (nullptr), the step is widened so that every point fits one record.
void BuildEllipse(Session& s, DrawPiece draw) {
    GeometryScratch& g = s.geometry;
    EntityRecord& r = s.rec;
    const bool inFrame = g.inFrame;
    g.inFrame = false;
    if (!(g.a > 0.0f)) {
        if (!draw) r.PointCount = 0;
        return;
    }
    const int16_t segments = s.exportState.SegmentsPerCircle;
    double step = segments > 0 ? kTwoPi / segments : kPiD / 4.0;
    if (step > kPiD / 4.0) step = kPiD / 4.0;
    const bool clockwise = g.clockwise == 1;
    const double start = g.start;
    double end = g.end;
    if (!clockwise && start >= end) end += kTwoPi;
    if (clockwise && end >= start) end -= kTwoPi;
    if (!draw) {
        const double sweep = std::fabs(end - start);
        if (sweep / step > kMaxPoints - 3) step = sweep / (kMaxPoints - 3);
    }

    const double a = g.a, b = double(g.a) * g.ratio;
    int count = 0;
    // Own-axes point -> drawing: turned by the major axis, moved to the centre, and for a
    // circle of a 3-D drawing turned back out of its plane.
    auto write = [&](double x, double y) {
        if (count == kMaxPoints) {
            if (!draw) return;
            r.PointCount = static_cast<int16_t>(count);
            const float lx = r.PointX[count], ly = r.PointY[count], lz = r.PointZ[count];
            draw(s);
            r.PointX[1] = lx;
            r.PointY[1] = ly;
            r.PointZ[1] = lz;
            count = 1;
        }
        float px = static_cast<float>(x * g.axisCos - y * g.axisSin + g.cx);
        float py = static_cast<float>(x * g.axisSin + y * g.axisCos + g.cy);
        float pz = g.cz;
        if (inFrame) FromPlane(s, px, py, pz);
        ++count;
        r.PointX[count] = px;
        r.PointY[count] = py;
        r.PointZ[count] = pz;
    };

    // Each point is held back until the next one shows it is not too close to the end.
    bool held = false;
    double hx = 0.0, hy = 0.0;
    auto add = [&](double x, double y) {
        if (held) write(hx, hy);
        hx = x;
        hy = y;
        held = true;
    };
    for (int k = 0; k < kMaxSteps; ++k) {
        const double t = clockwise ? start - k * step : start + k * step;
        if (clockwise ? !(t > end) : !(t < end)) break;
        add(a * std::cos(t), b * std::sin(t));
    }
    const double ex = a * std::cos(end), ey = b * std::sin(end);
    if (held) {
        float dx, dy, dist;
        Distance2D(float(hx), float(hy), float(ex), float(ey), dx, dy, dist);
        // No chord shorter than 0.01: the end point takes the place of the last one.
        if (!(dist < 0.01f)) write(hx, hy);
    }
    write(ex, ey);
    r.PointCount = static_cast<int16_t>(count);
    if (draw) draw(s);
}

// Steps the circle or arc of the current record into its plane and sets up the ellipse
// scratch for it; false when there is nothing to build.
bool SetUpArc(Session& s) {
    EntityRecord& r = s.rec;
    if (r.PointCount < 2 || r.PointCount > kMaxPoints) return false;
    if (r.PointCount == 2) {
        // A full circle.
        r.PointX[3] = r.PointX[2];
        r.PointY[3] = r.PointY[2];
        r.PointZ[3] = r.PointZ[2];
        r.PointCount = 3;
    }
    CircleArcShape shape;
    if (r.EntityType == kind::CircleArc && r.PointCount == 5 && ReadCircleArc(r, shape)) {
        // The corners give the plane and the side it is seen from.
        PlaneFrameOfNormal(s, static_cast<float>(shape.normal[0]),
                           static_cast<float>(shape.normal[1]),
                           static_cast<float>(shape.normal[2]));
    } else if (r.PointCount < 4) {
        // A point that fixes the plane of the circle.
        const float x1 = r.PointX[1], y1 = r.PointY[1], z1 = r.PointZ[1];
        if (r.PointX[3] != r.PointX[2] || r.PointY[3] != r.PointY[2] ||
            r.PointZ[3] != r.PointZ[2]) {
            r.PointX[4] = r.PointX[3];
            r.PointY[4] = r.PointY[3];
            r.PointZ[4] = r.PointZ[3];
        } else if (std::fabs(x1 - r.PointX[2]) > 0.0001f || std::fabs(z1 - r.PointZ[2]) > 0.0001f) {
            r.PointX[4] = x1;
            r.PointY[4] = y1 + 10.0f;
            r.PointZ[4] = z1;
        } else {
            r.PointX[4] = x1 + 10.0f;
            r.PointY[4] = y1;
            r.PointZ[4] = z1;
        }
        r.PointCount = 4;
        PlaneFrame(s, 1);
    } else {
        PlaneFrame(s, 1);
    }
    for (int i = 1; i <= r.PointCount; ++i) ToPlane(s, r.PointX[i], r.PointY[i], r.PointZ[i]);

    GeometryScratch& g = s.geometry;
    g.cx = r.PointX[1];
    g.cy = r.PointY[1];
    g.cz = r.PointZ[1];
    float dx, dy, radius;
    Distance2D(g.cx, g.cy, r.PointX[2], r.PointY[2], dx, dy, radius);
    DirectionAngle(dx, dy, g.start);
    float ex, ey, unused;
    Distance2D(g.cx, g.cy, r.PointX[3], r.PointY[3], ex, ey, unused);
    DirectionAngle(ex, ey, g.end);
    if (!(radius > 0.0f)) {
        r.PointX[2] += 0.01f;
        Distance2D(g.cx, g.cy, r.PointX[2], r.PointY[2], dx, dy, radius);
    }
    g.a = radius;
    g.ratio = 1.0f;
    g.clockwise = 0;
    g.axisCos = 1.0f;
    g.axisSin = 0.0f;
    g.inFrame = true;
    return true;
}

}  // namespace

void ArcStrokes(Session& s, DrawPiece draw) {
    if (SetUpArc(s)) BuildEllipse(s, draw);
}

void ArcStrokePoints(Session& s) {
    if (SetUpArc(s)) BuildEllipse(s, nullptr);
}

void EllipsePolyline(Session& s, DrawPiece draw) {
    BuildEllipse(s, draw);
}

}  // namespace orfiles
