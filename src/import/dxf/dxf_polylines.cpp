// POLYLINE with its VERTEX entities: straight runs as lines of up to 200 points, bulged
// segments as circle arcs, runs with thickness as faces or raised outlines. Polygon meshes
// go to the mesh reader.
#include <algorithm>
#include <cmath>

#include "console/split_numbers.h"
#include "geometry/geometry.h"
#include "geometry/matrix.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"

namespace orfiles {

using namespace std::string_view_literals;

namespace {

constexpr int32_t kClosed = 1;
constexpr int32_t kPolygonMesh = 16;
constexpr int32_t kPolyfaceMesh = 64;
constexpr float kLeastBulge = 0.00001f;
constexpr int kMostBulges = 1000;  // the bulge state only needs to tell 0..3 apart

struct Point3 {
    float x = 0, y = 0, z = 0;
};

Point3 RunPoint(const EntityRecord& r, int i) {
    const auto k = static_cast<size_t>(i);
    return {r.PointX[k], r.PointY[k], r.PointZ[k]};
}

void SetRunPoint(EntityRecord& r, int i, const Point3& p) {
    const auto k = static_cast<size_t>(i);
    r.PointX[k] = p.x;
    r.PointY[k] = p.y;
    r.PointZ[k] = p.z;
}

bool Differ(const Point3& a, const Point3& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Stores run points 1..n: as they are without thickness, else mapped along the extrusion
// and drawn as a face (one segment) or a raised outline.
void StorePolylinePiece(Session& s, int n) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    if (n <= 1) return;
    r.PointCount = static_cast<int16_t>(n);
    const float t = d.Thickness;
    if (t == 0.0f) {
        StoreEntity(s, kind::Line);
        return;
    }
    NormalizeVector(d.ExtrusionX, d.ExtrusionY, d.ExtrusionZ);
    const float nx = d.ExtrusionX, ny = d.ExtrusionY, nz = d.ExtrusionZ;
    float ax, ay, az, bx, by, bz;
    if (nx == 0.0f && ny == 0.0f)
        CrossProduct(0, 1, 0, nx, ny, nz, ax, ay, az);
    else
        CrossProduct(0, 0, 1, nx, ny, nz, ax, ay, az);
    CrossProduct(nx, ny, nz, ax, ay, az, bx, by, bz);
    for (int i = 1; i <= n; ++i) {
        const Point3 p = RunPoint(r, i);
        SetRunPoint(r, i,
                    {p.x * ax + p.y * bx + p.z * nx, p.x * ay + p.y * by + p.z * ny,
                     p.x * az + p.y * bz + p.z * nz});
    }
    if (n == 2) {
        SetRunPoint(r, 3, {r.PointX[2] + t * nx, r.PointY[2] + t * ny, r.PointZ[2] + t * nz});
        SetRunPoint(r, 4, {r.PointX[1] + t * nx, r.PointY[1] + t * ny, r.PointZ[1] + t * nz});
        SetRunPoint(r, 5, RunPoint(r, 1));
        r.PointCount = 5;
        StoreEntity(s, kind::Face);
        return;
    }
    r.PointCount = 2;
    StoreEntity(s, kind::GroupHeader);
    r.PointCount = static_cast<int16_t>(n);
    StoreEntity(s, kind::GroupMember);
    for (int i = 1; i <= n; ++i) {
        r.PointX[static_cast<size_t>(i)] += t * nx;
        r.PointY[static_cast<size_t>(i)] += t * ny;
        r.PointZ[static_cast<size_t>(i)] += t * nz;
    }
    StoreEntity(s, kind::GroupMember);
}

// The arc from run point 1 to e with bulge b.
void BulgeArc(Session& s, const Point3& e, float b) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    const Point3 start = RunPoint(r, 1);
    const float mx = (start.x + e.x) / 2, my = (start.y + e.y) / 2;
    // The DOS program places the centre with this factor, not with (1 - b^2) / (2 b).
    float k = 1 - std::fabs(b);
    if (b < 0) k = -k;
    const Point3 centre{mx - k * (e.y - my), my + k * (e.x - mx), start.z};
    SetRunPoint(r, 1, centre);
    SetRunPoint(r, 2, b >= 0 ? start : e);
    SetRunPoint(r, 3, b >= 0 ? e : start);
    if (d.Thickness == 0.0f) {
        int n = 3;
        const float ex = d.ExtrusionX, ey = d.ExtrusionY, ez = d.ExtrusionZ;
        if (ex != 0.0f || ey != 0.0f) {
            Matrix4 m;
            OcsMatrix(ex, ey, ez, m);
            float dx, dy, radius;
            Distance2D(r.PointX[1], r.PointY[1], r.PointX[2], r.PointY[2], dx, dy, radius);
            SetRunPoint(r, 4, {centre.x - radius, centre.y - radius, centre.z});
            SetRunPoint(r, 5, {centre.x + radius, centre.y + radius, centre.z});
            n = 5;
            for (int i = 1; i <= n; ++i) {
                const Point3 p = RunPoint(r, i);
                const auto j = static_cast<size_t>(i);
                MatApply(m, p.x, p.y, p.z, r.PointX[j], r.PointY[j], r.PointZ[j]);
            }
            if (ez < 0.0f || ey < 0.0f) {
                const Point3 p2 = RunPoint(r, 2);
                SetRunPoint(r, 2, RunPoint(r, 3));
                SetRunPoint(r, 3, p2);
            }
            if (r.PointX[4] > r.PointX[5]) std::swap(r.PointX[4], r.PointX[5]);
            if (r.PointY[4] > r.PointY[5]) std::swap(r.PointY[4], r.PointY[5]);
            if (r.PointZ[4] > r.PointZ[5]) std::swap(r.PointZ[4], r.PointZ[5]);
        }
        r.PointCount = static_cast<int16_t>(n);
        StoreEntity(s, kind::CircleArc);
        return;
    }
    float a1, a2, dx, dy, radius;
    DirectionAngle(r.PointX[2] - centre.x, r.PointY[2] - centre.y, a1);
    DirectionAngle(r.PointX[3] - centre.x, r.PointY[3] - centre.y, a2);
    Distance2D(centre.x, centre.y, r.PointX[3], r.PointY[3], dx, dy, radius);
    int16_t n = 0;
    ArcPoints(centre.x, centre.y, a1, a2, radius, radius, 0, r.PointX, r.PointY, n);
    n = std::clamp<int16_t>(n, 0, kMaxPoints);
    for (int i = 1; i <= n; ++i) r.PointZ[static_cast<size_t>(i)] = centre.z;
    StorePolylinePiece(s, n);
}

// The vertices of an ordinary polyline, up to and including its SEQEND group.
void ReadVertices(Session& s, bool closed) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    int n = 0;
    int bulgeState = 0;  // 1 bulge just read, 2 arc pending, 3 both
    float lastBulge = 0, pendingBulge = 0;
    bool closing = false;
    Point3 first, last;
    for (;;) {
        while (d.GroupCode > 0) ReadGroup(s);
        if (d.GroupCode < 0) return;
        const bool atEnd = d.GroupText == "SEQEND"sv;
        if (bulgeState != 0 || atEnd || n >= kMaxPoints) {
            last = RunPoint(r, n);
            if (bulgeState == 1 || (bulgeState == 0 && atEnd)) {
                const bool done = bulgeState == 0;
                if (done && closing && Differ(RunPoint(r, n), first)) {
                    if (n >= kMaxPoints) {
                        // A full run: the closing segment goes on its own.
                        StorePolylinePiece(s, n);
                        SetRunPoint(r, 1, last);
                        n = 1;
                    }
                    SetRunPoint(r, ++n, first);
                }
                pendingBulge = lastBulge;
                StorePolylinePiece(s, n);
                if (done) return;
                bulgeState = 2;
            } else if (bulgeState >= 2) {
                BulgeArc(s, last, pendingBulge);
                if (bulgeState == 2) {
                    bulgeState = 0;
                } else if (bulgeState == 3) {
                    bulgeState = 2;
                    pendingBulge = lastBulge;
                }
            } else {
                StorePolylinePiece(s, n);  // 200 points: go on from the last one
            }
            n = 1;
            SetRunPoint(r, 1, last);
            if (atEnd && closing && Differ(last, first)) {
                n = 2;
                if (bulgeState > 0) {
                    BulgeArc(s, first, pendingBulge);  // the closing arc
                } else {
                    SetRunPoint(r, 2, first);
                    StorePolylinePiece(s, 2);
                }
            }
        }
        if (atEnd) return;
        bool zPresent = false;
        ReadGroup(s);
        while (d.GroupCode > 0) {
            const float v = d.GroupNumber;
            const auto k = static_cast<size_t>(n);
            switch (d.GroupCode) {
                case 10:
                    if (n < kMaxPoints) ++n;
                    r.PointX[static_cast<size_t>(n)] = v;
                    break;
                case 20:
                    r.PointY[k] = v;
                    break;
                case 30:
                    r.PointZ[k] = v;
                    zPresent = true;
                    break;
                case 42:
                    if (std::fabs(v) > kLeastBulge) {
                        bulgeState = std::min(bulgeState + 1, kMostBulges);
                        lastBulge = v;
                    }
                    break;
                default:
                    TakeCommonGroup(s);
                    break;
            }
            ReadGroup(s);
        }
        if (!zPresent) r.PointZ[static_cast<size_t>(n)] = d.Elevation;
        if (closed && n == 1 && !closing) {
            closing = true;
            first = RunPoint(r, 1);
        }
    }
}

}  // namespace

void ReadPolyline(Session& s) {
    DxfReaderState& d = s.dxf;
    int32_t flags = 0, m = 0, n = 0;
    ReadGroup(s);
    while (d.GroupCode > 0) {
        const float v = d.GroupNumber;
        switch (d.GroupCode) {
            case 10:
            case 20:
            case 30:
                break;  // the origin is not used
            case 40:
                s.rec.LineWidth = v;
                break;
            case 70:
                flags = RoundToInt32(v);
                break;
            case 71:
                m = RoundToInt32(v);
                break;
            case 72:
                n = RoundToInt32(v);
                break;
            default:
                TakeCommonGroup(s);
                break;
        }
        ReadGroup(s);
    }
    if ((flags & kPolygonMesh) != 0)
        ReadPolygonMesh(s, flags, m, n);
    else if ((flags & kPolyfaceMesh) != 0)
        ReadPolyfaceMesh(s);
    else
        ReadVertices(s, (flags & kClosed) != 0);
}

}  // namespace orfiles
