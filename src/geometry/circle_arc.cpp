#include "geometry/circle_arc.h"

#include <algorithm>
#include <cmath>

#include "store/entity_record.h"

namespace orfiles {

namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec3d& a, const Vec3d& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Length(const Vec3d& a) {
    return std::sqrt(Dot(a, a));
}

bool ToUnit(Vec3d& a) {
    const double l = Length(a);
    if (!(l > 0.0) || !std::isfinite(l)) return false;
    for (double& c : a) c /= l;
    return true;
}

Vec3d PointOf(const EntityRecord& r, int i) {
    return {r.PointX[i], r.PointY[i], r.PointZ[i]};
}

Vec3d Minus(const Vec3d& a, const Vec3d& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

void SetPoint(EntityRecord& r, int i, const Vec3d& p) {
    r.PointX[i] = static_cast<float>(p[0]);
    r.PointY[i] = static_cast<float>(p[1]);
    r.PointZ[i] = static_cast<float>(p[2]);
}

double AngleIn(const CircleArcShape& a, const Vec3d& p) {
    const Vec3d d = Minus(p, a.centre);
    return std::atan2(Dot(d, a.axisY), Dot(d, a.axisX));
}

// An arc with one point that fixes its plane: the plane of centre, start and that point
// (the end when they are in line), its normal turned up (+z first, then -y, then -x) as the
// drawing frames of the writers turn it, and the arc runs counter-clockwise about that.
Vec3d PlanePointNormal(const EntityRecord& r) {
    const Vec3d c = PointOf(r, 1);
    const Vec3d u = Minus(PointOf(r, 2), c);
    Vec3d n = Cross(u, Minus(PointOf(r, 4), c));
    if (!ToUnit(n)) {
        n = Cross(u, Minus(PointOf(r, 3), c));
        if (!ToUnit(n)) return {0.0, 0.0, 1.0};
    }
    const double ay = std::fabs(n[1]), az = std::fabs(n[2]);
    const bool flip = (az >= 0.001 && n[2] < 0.0) || (az < 0.001 && ay >= 0.001 && n[1] > 0.0) ||
                      (az < 0.001 && ay < 0.001 && n[0] > 0.0);
    if (flip) n = {-n[0], -n[1], -n[2]};
    return n;
}

}  // namespace

void ArbitraryAxes(const Vec3d& n, Vec3d& ax, Vec3d& ay) {
    constexpr double kNear = 1.0 / 64.0;
    if (std::fabs(n[0]) < kNear && std::fabs(n[1]) < kNear)
        ax = Cross({0.0, 1.0, 0.0}, n);
    else
        ax = Cross({0.0, 0.0, 1.0}, n);
    if (!ToUnit(ax)) ax = {1.0, 0.0, 0.0};
    ay = Cross(n, ax);
    if (!ToUnit(ay)) ay = {0.0, 1.0, 0.0};
}

bool ReadCircleArc(const EntityRecord& r, CircleArcShape& a) {
    const int n = r.PointCount;
    if (n < 2) return false;
    a.centre = PointOf(r, 1);
    const Vec3d start = PointOf(r, 2);
    const Vec3d end = n >= 3 ? PointOf(r, 3) : start;
    a.radius = Length(Minus(start, a.centre));
    if (!(a.radius > 0.0)) return false;
    a.normal = {0.0, 0.0, 1.0};
    if (n >= 5) {
        Vec3d normal = Cross(Minus(PointOf(r, 4), a.centre), Minus(PointOf(r, 5), a.centre));
        if (ToUnit(normal)) a.normal = normal;
    } else if (n == 4) {
        a.normal = PlanePointNormal(r);
    }
    ArbitraryAxes(a.normal, a.axisX, a.axisY);
    a.full = start == end;
    a.start = AngleIn(a, start);
    a.end = a.full ? a.start : AngleIn(a, end);
    return true;
}

void PutCorners(EntityRecord& r, const Vec3d& centre, const Vec3d& n, double radius) {
    Vec3d ax, ay;
    ArbitraryAxes(n, ax, ay);
    auto at = [&](double u, double v) {
        return Vec3d{centre[0] + u * ax[0] + v * ay[0], centre[1] + u * ax[1] + v * ay[1],
                     centre[2] + u * ax[2] + v * ay[2]};
    };
    SetPoint(r, 4, at(-radius, -radius));
    SetPoint(r, 5, at(radius, -radius));
    r.PointCount = 5;
}

void PutCircleArc(EntityRecord& r, const Vec3d& centre, const Vec3d& normal, double radius,
                  double a1, double a2) {
    Vec3d n = normal;
    if (!ToUnit(n)) n = {0.0, 0.0, 1.0};
    Vec3d ax, ay;
    ArbitraryAxes(n, ax, ay);
    auto at = [&](double u, double v) {
        return Vec3d{centre[0] + u * ax[0] + v * ay[0], centre[1] + u * ax[1] + v * ay[1],
                     centre[2] + u * ax[2] + v * ay[2]};
    };
    SetPoint(r, 1, centre);
    SetPoint(r, 2, at(radius * std::cos(a1), radius * std::sin(a1)));
    if (a1 == a2)
        SetPoint(r, 3, PointOf(r, 2));
    else
        SetPoint(r, 3, at(radius * std::cos(a2), radius * std::sin(a2)));
    r.PointCount = 3;
    if (n[0] == 0.0 && n[1] == 0.0 && n[2] > 0.0) return;
    PutCorners(r, centre, n, radius);
}

void SimplifyCircleArc(EntityRecord& r) {
    if (r.PointCount != 5) return;
    const Vec3d c = PointOf(r, 1);
    Vec3d n = Cross(Minus(PointOf(r, 4), c), Minus(PointOf(r, 5), c));
    if (!ToUnit(n)) return;
    if (std::fabs(n[0]) < 1e-6 && std::fabs(n[1]) < 1e-6 && n[2] > 0.0) r.PointCount = 3;
}

void AddCircleArcCorners(EntityRecord& r) {
    if (r.PointCount == 4) {
        CircleArcShape a;
        if (!ReadCircleArc(r, a)) return;
        PutCorners(r, a.centre, a.normal, a.radius);
        return;
    }
    if (r.PointCount != 3) return;
    const double cx = r.PointX[1], cy = r.PointY[1], cz = r.PointZ[1];
    const double radius = std::hypot(r.PointX[2] - cx, r.PointY[2] - cy, r.PointZ[2] - cz);
    SetPoint(r, 4, {cx - radius, cy - radius, cz});
    SetPoint(r, 5, {cx + radius, cy - radius, cz});
    r.PointCount = 5;
}

double CircleArcSweep(const CircleArcShape& a) {
    if (a.full) return kTwoPi;
    double sweep = std::fmod(a.end - a.start, kTwoPi);
    if (sweep <= 0.0) sweep += kTwoPi;
    return sweep;
}

void CircleArcBounds(const CircleArcShape& a, Vec3d& low, Vec3d& high) {
    const double sweep = CircleArcSweep(a);
    auto point = [&](double t) {
        const double u = a.radius * std::cos(t), v = a.radius * std::sin(t);
        return Vec3d{a.centre[0] + u * a.axisX[0] + v * a.axisY[0],
                     a.centre[1] + u * a.axisX[1] + v * a.axisY[1],
                     a.centre[2] + u * a.axisX[2] + v * a.axisY[2]};
    };
    const Vec3d first = point(a.start);
    const Vec3d last = point(a.start + sweep);
    for (int k = 0; k < 3; ++k) {
        low[k] = std::min(first[k], last[k]);
        high[k] = std::max(first[k], last[k]);
    }
    // Along each world axis the circle is centre + r R cos(t - phi): its extremes are at phi
    // and phi + pi, where they lie within the sweep.
    for (int k = 0; k < 3; ++k) {
        const double reach = std::hypot(a.axisX[k], a.axisY[k]);
        if (reach == 0.0) continue;
        const double phi = std::atan2(a.axisY[k], a.axisX[k]);
        for (const double extreme : {phi, phi + kTwoPi / 2.0}) {
            double from = std::fmod(extreme - a.start, kTwoPi);
            if (from < 0.0) from += kTwoPi;
            if (from > sweep) continue;
            const double c = point(extreme)[k];
            low[k] = std::min(low[k], c);
            high[k] = std::max(high[k], c);
        }
    }
}

bool CircleArcSeenFromBelow(const EntityRecord& r) {
    if (r.PointCount < 4) return false;
    CircleArcShape a;
    return ReadCircleArc(r, a) && a.normal[2] < 0.0;
}

}  // namespace orfiles
