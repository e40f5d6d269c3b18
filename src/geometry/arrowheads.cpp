// The end marks of arrowed lines, built around the tip of the shaft.
#include "geometry/arrowheads.h"

#include "store/entity_record.h"

namespace orfiles {

namespace {

void SetPoint(EntityRecord& r, int i, double x, double y, float z) {
    r.PointX[i] = static_cast<float>(x);
    r.PointY[i] = static_cast<float>(y);
    r.PointZ[i] = z;
}

}  // namespace

HeadStroke ArrowHeadPoints(EntityRecord& r, int markKind, double size, double tx, double ty,
                           float tz, double ux, double uy) {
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
            return HeadStroke::Polyline;
        case 2:
            SetPoint(r, 1, tx + (ax - ay), ty + (ax + ay), tz);
            SetPoint(r, 2, tx - (ax - ay), ty - (ax + ay), tz);
            r.PointCount = 2;
            return HeadStroke::Polyline;
        case 3:
            SetPoint(r, 1, tx, ty, tz);
            SetPoint(r, 2, tx - ax, ty - ay, tz);
            SetPoint(r, 3, tx - ax, ty - ay, tz);
            r.PointCount = 3;
            return HeadStroke::Circle;
        case 4:
        case 5:
            SetPoint(r, 1, tx - ax - wy, ty - ay + wx, tz);
            SetPoint(r, 2, tx, ty, tz);
            SetPoint(r, 3, tx - ax + wy, ty - ay - wx, tz);
            SetPoint(r, 4, tx - ax - wy, ty - ay + wx, tz);
            r.PointCount = 4;
            return HeadStroke::Polyline;
        default:
            return HeadStroke::None;
    }
}

}  // namespace orfiles
