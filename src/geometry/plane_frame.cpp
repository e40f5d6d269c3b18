// The normal of three points and the frame that turns a point list's plane onto x-y, so that
// circles and texts of a 3-D drawing can be built flat and turned back.
#include <algorithm>
#include <cmath>

#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The component ratio of u to w, where a zero denominator gives u scaled up instead.
double Ratio(double u, double w) {
    return w != 0.0 ? u / w : u * 1000000.0;
}

// PlaneNormal with the squared length of the cross product before it was made a unit.
int16_t NormalOf(const Vec& p1, const Vec& p2, const Vec& p3, int orient, Vec& n,
                 double& crossSquared) {
    crossSquared = 0.0;
    int16_t status = 0;
    auto same = [](const Vec& a, const Vec& b) {
        return SamePoint3D(float(a.x), float(a.y), float(a.z), float(b.x), float(b.y), float(b.z));
    };
    if (same(p1, p2) || same(p1, p3) || same(p2, p3)) status = 27;
    const Vec u{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
    const Vec w{p3.x - p1.x, p3.y - p1.y, p3.z - p1.z};
    const double rx = Ratio(u.x, w.x), ry = Ratio(u.y, w.y), rz = Ratio(u.z, w.z);
    if (std::fabs(rx - ry) < 0.005 && std::fabs(rx - rz) < 0.005) status = 27;  // collinear
    if (status == 27) {
        n = {0.0, 0.0, 1.0};
        return status;
    }
    n = {u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    crossSquared = n.x * n.x + n.y * n.y + n.z * n.z;
    if (crossSquared < 10000.0) status = -1;  // short, but still used
    const double len = crossSquared > 0.0 ? std::sqrt(crossSquared) : 0.0;
    const double div = len != 0.0 ? len : 1.0;
    n = {n.x / div, n.y / div, n.z / div};
    if (orient == 1) {
        const double ay = std::fabs(n.y), az = std::fabs(n.z);
        const bool flip = (az >= 0.001 && n.z < 0.0) || (az < 0.001 && ay >= 0.001 && n.y > 0.0) ||
                          (az < 0.001 && ay < 0.001 && n.x > 0.0);
        if (flip) n = {-n.x, -n.y, -n.z};
    }
    return status;
}

Vec PointOf(const EntityRecord& r, int i) {
    return {r.PointX[i], r.PointY[i], r.PointZ[i]};
}

// The normal of the current point list: the first point with the points at about a quarter
// and a half of the list; when that triple is degenerate, the best of a spread of others.
Vec ListNormal(const Session& s, int orient) {
    const EntityRecord& r = s.rec;
    const int n = std::clamp<int>(r.PointCount, 0, kMaxPoints);
    if (n == 0) return {0.0, 0.0, 1.0};
    std::array<Vec, 4> few{};
    const Vec* pts = nullptr;
    int count = n;
    if (n < 3) {
        // Too few points to span a plane: a third one is made beside them.
        few[1] = PointOf(r, 1);
        few[2] = n >= 2 ? PointOf(r, 2) : few[1];
        const Vec& a = few[1];
        const Vec& b = few[2];
        if (std::fabs(float(a.x) - float(b.x)) > 0.0001f ||
            std::fabs(float(a.z) - float(b.z)) > 0.0001f) {
            few[3] = {a.x, double(float(a.y) + 10.0f), a.z};
        } else {
            few[3] = {double(float(a.x) + 10.0f), a.y, a.z};
        }
        pts = few.data();
        count = 3;
    }
    auto at = [&](int i) { return pts != nullptr ? pts[i] : PointOf(r, i); };

    const int half = std::max(3, count / 2);
    const int quarter = std::max(2, count / 4);
    Vec best;
    double bestCross = 0.0;
    int16_t status = NormalOf(at(1), at(quarter), at(half), orient, best, bestCross);
    if (status == 0) return best;
    bool found = status != 27;
    // Other triples through the first point, from at most 16 points spread over the list.
    constexpr int kSpread = 16;
    std::array<int, kSpread> idx{};
    int m = 0;
    if (count - 1 <= kSpread) {
        for (int i = 2; i <= count; ++i) idx[m++] = i;
    } else {
        for (int k = 0; k < kSpread; ++k) idx[m++] = 2 + (count - 2) * k / (kSpread - 1);
    }
    for (int j = 0; j < m; ++j) {
        for (int k = j + 1; k < m; ++k) {
            Vec nrm;
            double cross = 0.0;
            const int16_t st = NormalOf(at(1), at(idx[j]), at(idx[k]), orient, nrm, cross);
            if (st == 27) continue;
            if (!found || cross > bestCross) {
                best = nrm;
                bestCross = cross;
                found = true;
            }
        }
    }
    return found ? best : Vec{0.0, 0.0, 1.0};
}

}  // namespace

void PlaneNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                 float z3, float& nx, float& ny, float& nz, int orient, int16_t& status) {
    Vec n;
    double cross = 0.0;
    status = NormalOf({x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, orient, n, cross);
    nx = static_cast<float>(n.x);
    ny = static_cast<float>(n.y);
    nz = static_cast<float>(n.z);
}

void PlaneFrame(Session& s, int orient) {
    const Vec d = ListNormal(s, orient);
    PlaneFrameOfNormal(s, float(d.x), float(d.y), float(d.z));
}

void PlaneFrameOfNormal(Session& s, float dx, float dy, float dz) {
    GeometryScratch& g = s.geometry;
    const double h = std::sqrt(double(dx) * dx + double(dz) * dz);
    if (h != 0.0) {
        g.s1 = static_cast<float>(dx / h);
        g.c1 = static_cast<float>(dz / h);
    } else {
        g.s1 = 0.0f;
        g.c1 = 1.0f;
    }
    const double len = std::sqrt(double(dx) * dx + double(dy) * dy + double(dz) * dz);
    if (len != 0.0) {
        g.s2 = static_cast<float>(dy / len);
        g.c2 = static_cast<float>(h / len);
    } else {
        g.s2 = 0.0f;
        g.c2 = 1.0f;
    }
}

void ToPlane(const Session& s, float& x, float& y, float& z) {
    const GeometryScratch& g = s.geometry;
    const double x1 = double(x) * g.c1 - double(z) * g.s1;
    const double z1 = double(x) * g.s1 + double(z) * g.c1;
    const double y2 = double(y) * g.c2 - z1 * g.s2;
    const double z2 = double(y) * g.s2 + z1 * g.c2;
    x = static_cast<float>(x1);
    y = static_cast<float>(y2);
    z = static_cast<float>(z2);
}

void FromPlane(const Session& s, float& x, float& y, float& z) {
    const GeometryScratch& g = s.geometry;
    const double y1 = double(y) * g.c2 + double(z) * g.s2;
    const double z1 = -double(y) * g.s2 + double(z) * g.c2;
    const double x0 = double(x) * g.c1 + z1 * g.s1;
    const double z0 = -double(x) * g.s1 + z1 * g.c1;
    x = static_cast<float>(x0);
    y = static_cast<float>(y1);
    z = static_cast<float>(z0);
}

}  // namespace orfiles
