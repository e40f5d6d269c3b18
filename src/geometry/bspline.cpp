#include "geometry/bspline.h"

#include <algorithm>
#include <cmath>

namespace orfiles {

namespace {

constexpr int kMostDegree = 15;
constexpr int kLeastDepth = 1;  // every span is cut in two at least: an S bend shows
constexpr int kMostDepth = 12;

struct Spline {
    int p = 0;
    const std::vector<Point3d>* control = nullptr;
    const std::vector<double>* knots = nullptr;
    const std::vector<double>* weights = nullptr;  // empty: not rational

    // The point at t in the span [knots[k], knots[k + 1]).
    Point3d At(double t, size_t k) const {
        std::array<std::array<double, 4>, kMostDegree + 1> d{};
        const auto& c = *control;
        const auto& u = *knots;
        for (int j = 0; j <= p; ++j) {
            const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
            const double w = weights->empty() ? 1.0 : (*weights)[i];
            d[static_cast<size_t>(j)] = {c[i][0] * w, c[i][1] * w, c[i][2] * w, w};
        }
        for (int r = 1; r <= p; ++r) {
            for (int j = p; j >= r; --j) {
                const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
                const double left = u[i], right = u[i + static_cast<size_t>(p - r) + 1];
                const double a = right > left ? (t - left) / (right - left) : 0.0;
                auto& dj = d[static_cast<size_t>(j)];
                const auto& dl = d[static_cast<size_t>(j - 1)];
                for (size_t q = 0; q < 4; ++q) dj[q] = (1.0 - a) * dl[q] + a * dj[q];
            }
        }
        const auto& e = d[static_cast<size_t>(p)];
        const double w = e[3] != 0.0 ? e[3] : 1.0;
        return {e[0] / w, e[1] / w, e[2] / w};
    }
};

double DistanceToChord(const Point3d& q, const Point3d& a, const Point3d& b) {
    const double vx = b[0] - a[0], vy = b[1] - a[1], vz = b[2] - a[2];
    const double wx = q[0] - a[0], wy = q[1] - a[1], wz = q[2] - a[2];
    const double vv = vx * vx + vy * vy + vz * vz;
    double t = vv > 0.0 ? (wx * vx + wy * vy + wz * vz) / vv : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(wx - t * vx, wy - t * vy, wz - t * vz);
}

bool KnotsFit(const std::vector<double>& u, size_t n, int p) {
    if (u.size() != n + static_cast<size_t>(p) + 1) return false;
    for (size_t i = 0; i + 1 < u.size(); ++i)
        if (!std::isfinite(u[i]) || u[i + 1] < u[i]) return false;
    return std::isfinite(u.back()) && u[n] > u[static_cast<size_t>(p)];
}

void ClampedUniform(std::vector<double>& u, size_t n, int p) {
    u.clear();
    const size_t inner = n - static_cast<size_t>(p);  // spans
    for (int i = 0; i <= p; ++i) u.push_back(0.0);
    for (size_t i = 1; i < inner; ++i) u.push_back(static_cast<double>(i));
    for (int i = 0; i <= p; ++i) u.push_back(static_cast<double>(inner));
}

}  // namespace

bool FlattenBSpline(int degree, const std::vector<Point3d>& control, std::vector<double>& knots,
                    const std::vector<double>& weights, double tolerance, size_t maxPoints,
                    std::vector<Point3d>& out) {
    out.clear();
    const size_t n = control.size();
    if (n < 2) return false;
    const int p = std::clamp(degree, 1, std::min(kMostDegree, static_cast<int>(n) - 1));
    if (!KnotsFit(knots, n, p)) ClampedUniform(knots, n, p);
    static const std::vector<double> kNoWeights;
    bool weighted = weights.size() == n;
    for (const double w : weights) weighted = weighted && w > 0.0 && std::isfinite(w);
    Spline sp{p, &control, &knots, weighted ? &weights : &kNoWeights};
    if (!(tolerance > 0.0)) tolerance = 1e-9;
    maxPoints = std::max<size_t>(maxPoints, 2);

    // Each span from its start: halved while the curve's middle strays from the chord.
    struct Piece {
        double t0, t1;
        Point3d a, b;
        int depth;
    };
    std::vector<Piece> stack;
    for (size_t k = static_cast<size_t>(p); k < n; ++k) {
        const double t0 = knots[k], t1 = knots[k + 1];
        if (!(t1 > t0)) continue;
        // The span's own polynomial gives its end too (the end of the last span is the end
        // of the curve).
        const Point3d a = sp.At(t0, k);
        const Point3d b = sp.At(t1, k);
        if (out.empty()) out.push_back(a);
        stack.push_back({t0, t1, a, b, 0});
        while (!stack.empty()) {
            const Piece piece = stack.back();
            stack.pop_back();
            const double tm = 0.5 * (piece.t0 + piece.t1);
            bool cut = piece.depth < kMostDepth && out.size() + stack.size() < maxPoints;
            Point3d m{};
            if (cut) {
                m = sp.At(tm, k);
                cut = piece.depth < kLeastDepth || DistanceToChord(m, piece.a, piece.b) > tolerance;
            }
            if (cut) {
                // The second half goes on the stack first so that the first is taken first.
                stack.push_back({tm, piece.t1, m, piece.b, piece.depth + 1});
                stack.push_back({piece.t0, tm, piece.a, m, piece.depth + 1});
            } else {
                out.push_back(piece.b);
            }
        }
    }
    return out.size() >= 2;
}

}  // namespace orfiles
