// CIRCLE and ARC: a circle-arc entity by centre, start and end in world coordinates, or with
// thickness two outlines of chords, one at the base and one raised.
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/geometry.h"
#include "geometry/matrix.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"

namespace orfiles {

namespace {

void MapPoint(const Matrix4& m, EntityRecord& r, int i) {
    const auto k = static_cast<size_t>(i);
    const float x = r.PointX[k], y = r.PointY[k], z = r.PointZ[k];
    MatApply(m, x, y, z, r.PointX[k], r.PointY[k], r.PointZ[k]);
}

}  // namespace

void ReadCircle(Session& s) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    float cx = 0, cy = 0, cz = 0, radius = 0, a1 = 0, a2 = 0;
    bool zPresent = false;
    ReadGroup(s);
    while (d.GroupCode > 0) {
        const float v = d.GroupNumber;
        switch (d.GroupCode) {
            case 10:
                cx = v;
                break;
            case 20:
                cy = v;
                break;
            case 30:
                cz = v;
                zPresent = true;
                break;
            case 40:
                radius = v;
                break;
            case 50:
                a1 = v * kPi / 180.0f;
                break;
            case 51:
                a2 = v * kPi / 180.0f;
                break;
            default:
                TakeCommonGroup(s);
                break;
        }
        ReadGroup(s);
    }
    if (!zPresent) cz = d.Elevation;
    if (std::fabs(radius) < 0.0001f) return;
    NormalizeVector(d.ExtrusionX, d.ExtrusionY, d.ExtrusionZ);
    const float ex = d.ExtrusionX, ey = d.ExtrusionY, ez = d.ExtrusionZ;
    Matrix4 m;
    OcsMatrix(ex, ey, ez, m);
    if (d.Thickness == 0.0f) {
        r.PointX[1] = cx;
        r.PointY[1] = cy;
        r.PointZ[1] = cz;
        r.PointX[2] = cx + radius * std::cos(a1);
        r.PointY[2] = cy + radius * std::sin(a1);
        r.PointZ[2] = cz;
        r.PointX[3] = cx + radius * std::cos(a2);
        r.PointY[3] = cy + radius * std::sin(a2);
        r.PointZ[3] = cz;
        int n = 3;
        if (ex != 0.0f || ey != 0.0f) {
            // A tilted plane: the corners of the square around the circle.
            r.PointX[4] = cx - radius;
            r.PointY[4] = cy - radius;
            r.PointZ[4] = cz;
            r.PointX[5] = cx + radius;
            r.PointY[5] = cy + radius;
            r.PointZ[5] = cz;
            n = 5;
        }
        if (ex < 0.0f || ey < 0.0f || ez < 0.0f) {
            std::swap(r.PointX[2], r.PointX[3]);
            std::swap(r.PointY[2], r.PointY[3]);
            std::swap(r.PointZ[2], r.PointZ[3]);
        }
        for (int i = 1; i <= n; ++i) MapPoint(m, r, i);
        if (n == 5) {
            if (r.PointX[4] > r.PointX[5]) std::swap(r.PointX[4], r.PointX[5]);
            if (r.PointY[4] > r.PointY[5]) std::swap(r.PointY[4], r.PointY[5]);
            if (r.PointZ[4] > r.PointZ[5]) std::swap(r.PointZ[4], r.PointZ[5]);
        }
        r.PointCount = static_cast<int16_t>(n);
        StoreEntity(s, kind::CircleArc);
        return;
    }
    Matrix4 at;
    MatTranslate(cx, cy, cz, at);
    MatMultiply(m, at);
    r.PointCount = 2;
    StoreEntity(s, kind::GroupHeader);
    std::array<float, 201> x{}, y{};
    int16_t n = 0;
    ArcPoints(0, 0, a1, a2, radius, radius, 0, x, y, n);
    n = std::clamp<int16_t>(n, 0, kMaxPoints);
    r.PointCount = n;
    for (const float height : {0.0f, d.Thickness}) {
        for (int i = 1; i <= n; ++i) {
            const auto k = static_cast<size_t>(i);
            MatApply(m, x[k], y[k], height, r.PointX[k], r.PointY[k], r.PointZ[k]);
        }
        StoreEntity(s, kind::GroupMember);
    }
}

}  // namespace orfiles
