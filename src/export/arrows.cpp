// Arrowed lines: the shaft as a polyline and the end mark the last two points size.
#include "control/session.h"
#include "export/geometry.h"
#include "export/routers.h"

namespace orfiles {

namespace {

void SetPoint(EntityRecord& r, int i, double x, double y, float z) {
    r.PointX[i] = static_cast<float>(x);
    r.PointY[i] = static_cast<float>(y);
    r.PointZ[i] = z;
}

}  // namespace

void EmitArrowLine(Session& s) {
    EntityRecord& r = s.rec;
    const int n = r.PointCount;
    if (n < 4 || n > kMaxPoints) {
        s.Status = 27;
        return;
    }
    float dx, dy, dz, size;
    Distance3D(r.PointX[n - 1], r.PointY[n - 1], r.PointZ[n - 1], r.PointX[n], r.PointY[n],
               r.PointZ[n], dx, dy, dz, size);
    r.PointCount = static_cast<int16_t>(n - 2);
    const int16_t mark = r.LineType;
    r.LineType = 0;
    if (mark >= 1 && mark <= 5) {
        EmitArrowHead(s, mark, size);
    } else if (mark == 6) {
        EmitCircleArc(s);
    } else {
        DrawPolyline(s);
    }
    r.LineType = mark;
}

void EmitArrowHead(Session& s, int markKind, float size) {
    EntityRecord& r = s.rec;
    const int n = r.PointCount;
    if (n < 2 || n > kMaxPoints) {
        s.Status = 27;
        return;
    }
    float dx, dy, dz, len;
    Distance3D(r.PointX[n - 1], r.PointY[n - 1], r.PointZ[n - 1], r.PointX[n], r.PointY[n],
               r.PointZ[n], dx, dy, dz, len);
    if (!(len > 0.01f)) {
        s.Status = 27;
        return;
    }
    // The emitters may rewrite the points: keep the tip.
    const double tx = r.PointX[n], ty = r.PointY[n];
    const float tz = r.PointZ[n];
    const double ux = double(dx) / len, uy = double(dy) / len;

    const int16_t lineType = r.LineType;
    const float lineWidth = r.LineWidth;
    r.LineType = 0;
    r.LineWidth = 0.0f;
    DrawPolyline(s);

    double scale = size;
    if (markKind == 2) scale *= 0.5;
    if (markKind == 3) scale *= 0.25;
    if (markKind == 5) scale *= 1.5;
    const double ax = scale * ux, ay = scale * uy;
    // perp(v) = (-v.y, v.x)
    double wx = 0.2 * ax, wy = 0.2 * ay;
    if (markKind == 5) {
        wx *= 0.5;
        wy *= 0.5;
    }
    switch (markKind) {
        case 1:
            SetPoint(r, 1, tx - ax - wy, ty - ay + wx, tz);
            SetPoint(r, 2, tx, ty, tz);
            SetPoint(r, 3, tx - ax + wy, ty - ay - wx, tz);
            r.PointCount = 3;
            DrawPolyline(s);
            break;
        case 2:
            SetPoint(r, 1, tx + (ax - ay), ty + (ax + ay), tz);
            SetPoint(r, 2, tx - (ax - ay), ty - (ax + ay), tz);
            r.PointCount = 2;
            DrawPolyline(s);
            break;
        case 3:
            SetPoint(r, 1, tx, ty, tz);
            SetPoint(r, 2, tx - ax, ty - ay, tz);
            SetPoint(r, 3, tx - ax, ty - ay, tz);
            r.PointCount = 3;
            EmitCircleArc(s);
            break;
        case 4:
        case 5:
            SetPoint(r, 1, tx - ax - wy, ty - ay + wx, tz);
            SetPoint(r, 2, tx, ty, tz);
            SetPoint(r, 3, tx - ax + wy, ty - ay - wx, tz);
            SetPoint(r, 4, tx - ax - wy, ty - ay + wx, tz);
            r.PointCount = 4;
            DrawPolyline(s);
            break;
        default:
            break;
    }
    r.LineType = lineType;
    r.LineWidth = lineWidth;
    s.Status = 0;
}

}  // namespace orfiles
