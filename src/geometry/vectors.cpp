// Distances, angles and the convexity test shared by the readers, the writers and the plotter.
#include <bit>
#include <cmath>
#include <cstdint>

#include "geometry/geometry.h"

namespace orfiles {

namespace {

constexpr double kPiD = 3.141592654;
constexpr double kTwoPi = 2.0 * kPiD;

}  // namespace

void Distance2D(float x1, float y1, float x2, float y2, float& dx, float& dy, float& dist) {
    dx = x2 - x1;
    dy = y2 - y1;
    const double sum = double(dx) * dx + double(dy) * dy;
    dist = sum > 0.0 ? static_cast<float>(std::sqrt(sum)) : 0.0f;
}

void Distance3D(float x1, float y1, float z1, float x2, float y2, float z2, float& dx, float& dy,
                float& dz, float& dist) {
    dx = x2 - x1;
    dy = y2 - y1;
    dz = z2 - z1;
    const double sum = double(dx) * dx + double(dy) * dy + double(dz) * dz;
    dist = sum > 0.0 ? static_cast<float>(std::sqrt(sum)) : 0.0f;
}

void SweepAngle(float a1, float a2, float& sweep) {
    // Compared with 2 pi as a 4-byte real: a full turn read as 0 to 6.2831855 (the float
    // nearest 2 pi, which is above the wider constant) must stay a full turn.
    const double twoPi = static_cast<float>(kTwoPi);
    double d = double(a2) - a1;
    if (d < 0.0) {
        d += twoPi;
    } else if (d > twoPi) {
        d -= twoPi;
    }
    sweep = static_cast<float>(d);
}

void DirectionAngle(float dx, float dy, float& angle) {
    if (std::fabs(dx) > 0.0001f) {
        double a = std::atan(double(dy) / dx);
        if (dx < 0.0f) a += kPiD;
        angle = static_cast<float>(a);
    } else if (dy > 0.0f) {
        angle = static_cast<float>(kPiD / 2.0);
    } else if (dy < 0.0f) {
        angle = static_cast<float>(-kPiD / 2.0);
    } else {
        angle = 0.0f;
    }
}

bool SamePoint3D(float x1, float y1, float z1, float x2, float y2, float z2) {
    return std::bit_cast<uint32_t>(x1) == std::bit_cast<uint32_t>(x2) &&
           std::bit_cast<uint32_t>(y1) == std::bit_cast<uint32_t>(y2) &&
           std::bit_cast<uint32_t>(z1) == std::bit_cast<uint32_t>(z2);
}

bool IsConvex(int count, const float* x, const float* y) {
    bool left = false, right = false;
    // The turn at vertex i + 1, between the edge into it and the edge out of it.
    for (int i = 1; i + 2 <= count; ++i) {
        float in = 0.0f, out = 0.0f, turn = 0.0f;
        DirectionAngle(x[i + 1] - x[i], y[i + 1] - y[i], in);
        DirectionAngle(x[i + 2] - x[i + 1], y[i + 2] - y[i + 1], out);
        SweepAngle(in, out, turn);
        if (turn >= static_cast<float>(kPiD)) {
            right = true;
        } else {
            left = true;
        }
    }
    return !(left && right);
}

}  // namespace orfiles
