// 3-D vectors, 4 x 4 matrices and the arc points of the DXF and IGES readers.
#include "geometry/matrix.h"

#include <algorithm>
#include <cmath>

#include "geometry/geometry.h"

namespace orfiles {

namespace {

constexpr double kPiD = 3.141592654;

constexpr int At(int i, int j) {
    return (i - 1) * 4 + (j - 1);
}

}  // namespace

void MatIdentity(Matrix4& m) {
    m.fill(0.0f);
    for (int i = 1; i <= 4; ++i) m[At(i, i)] = 1.0f;
}

void MatCopy(const Matrix4& source, Matrix4& target) {
    target = source;
}

void MatMultiply(Matrix4& a, const Matrix4& b) {
    Matrix4 product{};
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= 4; ++k) sum += double(a[At(i, k)]) * b[At(k, j)];
            product[At(i, j)] = static_cast<float>(sum);
        }
    }
    a = product;
}

void MatRotateZ(float angle, Matrix4& m) {
    MatIdentity(m);
    const float c = static_cast<float>(std::cos(double(angle)));
    const float s = static_cast<float>(std::sin(double(angle)));
    m[At(1, 1)] = c;
    m[At(1, 2)] = -s;
    m[At(2, 1)] = s;
    m[At(2, 2)] = c;
}

void MatTranslate(float x, float y, float z, Matrix4& m) {
    MatIdentity(m);
    m[At(1, 4)] = x;
    m[At(2, 4)] = y;
    m[At(3, 4)] = z;
}

void MatScale(float sx, float sy, float sz, Matrix4& m) {
    MatIdentity(m);
    m[At(1, 1)] = sx;
    m[At(2, 2)] = sy;
    m[At(3, 3)] = sz;
}

void MatApply(const Matrix4& m, float x, float y, float z, float& ox, float& oy, float& oz) {
    auto row = [&](int i) {
        return static_cast<float>(double(m[At(i, 1)]) * x + double(m[At(i, 2)]) * y +
                                  double(m[At(i, 3)]) * z + m[At(i, 4)]);
    };
    ox = row(1);
    oy = row(2);
    oz = row(3);
}

void CrossProduct(float a1, float a2, float a3, float b1, float b2, float b3, float& c1, float& c2,
                  float& c3) {
    const float r1 = static_cast<float>(double(a2) * b3 - double(a3) * b2);
    const float r2 = static_cast<float>(double(a3) * b1 - double(a1) * b3);
    const float r3 = static_cast<float>(double(a1) * b2 - double(a2) * b1);
    c1 = r1;
    c2 = r2;
    c3 = r3;
}

void NormalizeVector(float& x, float& y, float& z) {
    // Components below 1/64 are noise of the writing program.
    constexpr float kSnap = 1.0f / 64.0f;
    if (std::fabs(x) < kSnap) x = 0.0f;
    if (std::fabs(y) < kSnap) y = 0.0f;
    if (std::fabs(z) < kSnap) z = 0.0f;
    float dx, dy, dz, len;
    Distance3D(0.0f, 0.0f, 0.0f, x, y, z, dx, dy, dz, len);
    if (len >= 0.00001f) {
        x = static_cast<float>(double(x) / len);
        y = static_cast<float>(double(y) / len);
        z = static_cast<float>(double(z) / len);
    }
}

namespace {

void ScaleToUnit(float& x, float& y, float& z) {
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (length <= 0.0) return;
    x = static_cast<float>(x / length);
    y = static_cast<float>(y / length);
    z = static_cast<float>(z / length);
}

}  // namespace

void OcsMatrix(float ex, float ey, float ez, Matrix4& m) {
    MatIdentity(m);
    // The arbitrary axis of DXF: the x axis is Wy x N within 1/64 of the z axis, else
    // Wz x N; both axes are scaled to unit length, or a tilted circle would come out with
    // the wrong centre and radius, and a direction of (0, 0, -1), which every mirrored arc
    // carries, is a mirror, not the identity.
    float ax1, ax2, ax3, ay1, ay2, ay3;
    constexpr float kNearZ = 1.0f / 64.0f;
    if (std::fabs(ex) < kNearZ && std::fabs(ey) < kNearZ) {
        if (ex == 0.0f && ey == 0.0f && ez >= 0.0f) return;
        CrossProduct(0.0f, 1.0f, 0.0f, ex, ey, ez, ax1, ax2, ax3);
    } else {
        CrossProduct(0.0f, 0.0f, 1.0f, ex, ey, ez, ax1, ax2, ax3);
    }
    ScaleToUnit(ax1, ax2, ax3);
    CrossProduct(ex, ey, ez, ax1, ax2, ax3, ay1, ay2, ay3);
    ScaleToUnit(ay1, ay2, ay3);
    const float columns[3][3] = {{ax1, ax2, ax3}, {ay1, ay2, ay3}, {ex, ey, ez}};
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) m[At(i, j)] = columns[j - 1][i - 1];
    }
}

void ArcPoints(float cx, float cy, float a1, float a2, float rx, float ry, float rot,
               std::array<float, 201>& X, std::array<float, 201>& Y, int16_t& n) {
    int segments = 24;
    double step = kPiD / 12.0;
    if (a1 != a2) {
        float sweep = 0.0f;
        SweepAngle(a1, a2, sweep);
        const double wanted = std::nearbyint(double(sweep) / kPiD * 12.0);
        // Angles far outside a turn would ask for more points than the arrays hold.
        segments = std::isnan(wanted) ? 2 : static_cast<int>(std::clamp(wanted, 2.0, 199.0));
        step = double(sweep) / segments;
    }
    n = static_cast<int16_t>(segments + 1);
    const double cr = std::cos(double(rot)), sr = std::sin(double(rot));
    double t = a1;
    for (int i = 1; i <= n; ++i) {
        const double px = rx * std::cos(t), py = ry * std::sin(t);
        X[i] = static_cast<float>(cx + cr * px - sr * py);
        Y[i] = static_cast<float>(cy + sr * px + cr * py);
        t += step;
    }
}

}  // namespace orfiles
