// Circles and arcs as DXF CIRCLE and ARC entities, in the plane of their own extrusion.
#include <algorithm>
#include <cmath>
#include <utility>

#include "export/dxf/dxf_groups.h"
#include "export/dxf/dxf_writer.h"
#include "geometry/geometry.h"
#include "geometry/matrix.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr float kDegreesPerRadian = 57.2957796f;

// Gauss-Jordan elimination with partial pivoting; false (m unchanged) when m is singular.
bool InvertMatrix(Matrix4& m) {
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[static_cast<size_t>(i * 4 + j)];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int i = c + 1; i < 4; ++i)
            if (std::fabs(a[i][c]) > std::fabs(a[pivot][c])) pivot = i;
        if (a[pivot][c] == 0.0) return false;
        if (pivot != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        const double p = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= p;
        for (int i = 0; i < 4; ++i) {
            if (i == c || a[i][c] == 0.0) continue;
            const double f = a[i][c];
            for (int j = 0; j < 8; ++j) a[i][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[static_cast<size_t>(i * 4 + j)] = static_cast<float>(a[i][j + 4]);
    return true;
}

// The normal of the arc's plane from its centre, start and plane point becomes the
// extrusion, and the points are taken into that plane.
void ToArcPlane(Session& s, int count) {
    EntityRecord& r = s.rec;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    CrossProduct(r.PointX[4] - r.PointX[1], r.PointY[4] - r.PointY[1], r.PointZ[4] - r.PointZ[1],
                 r.PointX[2] - r.PointX[1], r.PointY[2] - r.PointY[1], r.PointZ[2] - r.PointZ[1],
                 nx, ny, nz);
    // To unit length before the small components are snapped: a small circle's cross
    // product has only small components.
    const double length = std::sqrt(double(nx) * nx + double(ny) * ny + double(nz) * nz);
    if (length > 0.0) {
        nx = static_cast<float>(nx / length);
        ny = static_cast<float>(ny / length);
        nz = static_cast<float>(nz / length);
    }
    NormalizeVector(nx, ny, nz);
    if (std::fabs(nz) > 0.9999f) nz = 1.0f;
    s.exportState.Extrusion = {nx, ny, nz};
    Matrix4 m{};
    OcsMatrix(nx, ny, nz, m);
    if (!InvertMatrix(m)) return;
    for (int i = 1; i <= count; ++i) {
        const float x = r.PointX[i], y = r.PointY[i], z = r.PointZ[i];
        MatApply(m, x, y, z, r.PointX[i], r.PointY[i], r.PointZ[i]);
    }
}

}  // namespace

void DxfCircleArc(Session& s) {
    EntityRecord& r = s.rec;
    const bool threeD = s.translation.ThreeD;
    if (r.PointCount < 2) return;
    if (r.PointCount == 2) {
        // Centre and start only: the arc runs all the way round.
        r.PointX[3] = r.PointX[2];
        r.PointY[3] = r.PointY[2];
        r.PointZ[3] = r.PointZ[2];
        r.PointCount = 3;
    }
    const int count = std::min<int>(r.PointCount, kMaxPoints);
    const bool circle = s.exportState.CurrentKindLetter == 'O' ||
                        (r.EntityType == kind::CircleArc && r.PointX[2] == r.PointX[3] &&
                         r.PointY[2] == r.PointY[3]);
    for (int i = 1; i <= count; ++i) {
        r.PointX[i] = DxfCoordinate(s, r.PointX[i]);
        r.PointY[i] = DxfCoordinate(s, r.PointY[i]);
        r.PointZ[i] = DxfZ(s, r.PointZ[i]);
    }
    if (threeD && count > 3) ToArcPlane(s, count);
    const std::array<float, 3>& n = s.exportState.Extrusion;
    PutDxfGroup(s, 0, circle ? "CIRCLE" : "ARC");
    PutDxfLayer(s);
    PutDxfColor(s);
    PutDxfLineType(s);
    PutDxfReal(s, 10, r.PointX[1]);
    PutDxfReal(s, 20, r.PointY[1]);
    if (threeD) PutDxfReal(s, 30, r.PointZ[1]);
    float dx = 0.0f, dy = 0.0f, radius = 0.0f;
    Distance2D(r.PointX[1], r.PointY[1], r.PointX[2], r.PointY[2], dx, dy, radius);
    PutDxfReal(s, 40, radius);
    if (!circle) {
        float start = 0.0f, end = 0.0f;
        DirectionAngle(dx, dy, start);
        DirectionAngle(r.PointX[3] - r.PointX[1], r.PointY[3] - r.PointY[1], end);
        // Seen from the other side of its plane the arc runs the other way round.
        if (n[2] < 1.0f) std::swap(start, end);
        PutDxfReal(s, 50, start * kDegreesPerRadian);
        PutDxfReal(s, 51, end * kDegreesPerRadian);
    }
    if (n[2] < 0.9999f) {
        PutDxfReal(s, 210, n[0]);
        PutDxfReal(s, 220, n[1]);
        PutDxfReal(s, 230, n[2]);
    }
}

}  // namespace orfiles
