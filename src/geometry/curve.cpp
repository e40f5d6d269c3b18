// Smooth curves: a natural cubic spline through the points, parametrised by chord length,
// drawn as a polyline of twelve chords per span.
#include "geometry/curve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

using Column = std::array<double, kMaxPoints + 3>;  // slots 1..n

// Second derivatives of the natural spline through (t[i], y[i]), i = 1..n.
void SplineSecond(const Column& t, const Column& y, int n, Column& y2) {
    Column u{};
    y2[1] = 0.0;
    u[1] = 0.0;
    for (int i = 2; i <= n - 1; ++i) {
        const double sig = (t[i] - t[i - 1]) / (t[i + 1] - t[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double slope =
            (y[i + 1] - y[i]) / (t[i + 1] - t[i]) - (y[i] - y[i - 1]) / (t[i] - t[i - 1]);
        u[i] = (6.0 * slope / (t[i + 1] - t[i - 1]) - sig * u[i - 1]) / p;
    }
    y2[n] = 0.0;
    for (int k = n - 1; k >= 1; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
}

double SplineAt(const Column& t, const Column& y, const Column& y2, int i, double at) {
    const double h = t[i + 1] - t[i];
    const double a = t[i + 1] - at;
    const double b = at - t[i];
    return ((a * a * a / h - a * h) * y2[i] + (b * b * b / h - b * h) * y2[i + 1]) / 6.0 +
           (a * y[i] + b * y[i + 1]) / h;
}

struct Output {
    Session& s;
    DrawPiece draw;
    int count = 0;
    void Add(float x, float y, float z) {
        EntityRecord& r = s.rec;
        ++count;
        r.PointX[count] = x;
        r.PointY[count] = y;
        r.PointZ[count] = z;
        if (count == kMaxPoints - 1) {
            // The piece is full: draw it and go on from its last point.
            r.PointCount = static_cast<int16_t>(count);
            draw(s);
            r.PointX[1] = x;
            r.PointY[1] = y;
            r.PointZ[1] = z;
            count = 1;
        }
    }
};

}  // namespace

void CurveStrokes(Session& s, DrawPiece draw) {
    EntityRecord& r = s.rec;
    int n = std::min<int>(r.PointCount, kMaxPoints);
    if (n <= 0) return;
    auto copyPoint = [&r](int to, int from) {
        r.PointX[to] = r.PointX[from];
        r.PointY[to] = r.PointY[from];
        r.PointZ[to] = r.PointZ[from];
    };
    if (n < 2) copyPoint(++n, 1);
    if (n < 3) copyPoint(++n, 2);

    Column x{}, y{}, z{};
    bool closed = false;
    if (SamePoint3D(r.PointX[1], r.PointY[1], r.PointZ[1], r.PointX[n], r.PointY[n], r.PointZ[n]) &&
        n + 2 <= kMaxPoints) {
        // A closed curve runs on smoothly through its start: P[n-1], P[1..n], P[2].
        closed = true;
        for (int i = 1; i <= n; ++i) {
            x[i + 1] = r.PointX[i];
            y[i + 1] = r.PointY[i];
            z[i + 1] = r.PointZ[i];
        }
        x[1] = r.PointX[n - 1];
        y[1] = r.PointY[n - 1];
        z[1] = r.PointZ[n - 1];
        x[n + 2] = r.PointX[2];
        y[n + 2] = r.PointY[2];
        z[n + 2] = r.PointZ[2];
        n += 2;
    } else {
        for (int i = 1; i <= n; ++i) {
            x[i] = r.PointX[i];
            y[i] = r.PointY[i];
            z[i] = r.PointZ[i];
        }
    }
    r.PointCount = static_cast<int16_t>(n);

    Column t{};
    t[1] = 0.0;
    for (int i = 2; i <= n; ++i) {
        float dx, dy, dz, d;
        Distance3D(float(x[i - 1]), float(y[i - 1]), float(z[i - 1]), float(x[i]), float(y[i]),
                   float(z[i]), dx, dy, dz, d);
        t[i] = t[i - 1] + (d > 0.0f ? double(d) : 0.1);
    }
    Column x2{}, y2{}, z2{};
    SplineSecond(t, x, n, x2);
    SplineSecond(t, y, n, y2);
    SplineSecond(t, z, n, z2);

    const int first = closed ? 2 : 1;
    const int last = closed ? n - 1 : n;  // the last data point
    Output out{s, draw};
    for (int i = first; i < last; ++i) {
        const double h = t[i + 1] - t[i];
        const double step = h / 12.0;
        const double stop = t[i + 1] - step / 4.0;
        // Counted steps: t never stalls, however far along the curve it is.
        for (int k = 0; k <= 12; ++k) {
            const double at = t[i] + k * step;
            if (!(at < stop)) break;
            out.Add(static_cast<float>(SplineAt(t, x, x2, i, at)),
                    static_cast<float>(SplineAt(t, y, y2, i, at)),
                    static_cast<float>(SplineAt(t, z, z2, i, at)));
        }
    }
    ++out.count;
    r.PointX[out.count] = static_cast<float>(x[last]);
    r.PointY[out.count] = static_cast<float>(y[last]);
    r.PointZ[out.count] = static_cast<float>(z[last]);
    r.PointCount = static_cast<int16_t>(out.count);
    draw(s);
}

}  // namespace orfiles
