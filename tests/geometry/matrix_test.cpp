#include "geometry/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orfiles {
namespace {

constexpr float kPiF = 3.141592654f;

float M(const Matrix4& m, int i, int j) {
    return m[(i - 1) * 4 + (j - 1)];
}

TEST(NormalizeVectorTest, SnapsSmallComponentsThenScales) {
    struct Case {
        float x, y, z, nx, ny, nz;
    };
    for (const Case c :
         {Case{0.01f, 0, 2, 0, 0, 1}, Case{0, 0, 0.000001f, 0, 0, 0},
          Case{3, -4, 0, 0.6f, -0.8f, 0}, Case{1.0f / 64, 0, 0, 1, 0, 0},  // exactly 1/64 stays
          Case{0.015f, 0.015f, 0.015f, 0, 0, 0}}) {
        float x = c.x, y = c.y, z = c.z;
        NormalizeVector(x, y, z);
        EXPECT_FLOAT_EQ(x, c.nx) << c.x << "," << c.y << "," << c.z;
        EXPECT_FLOAT_EQ(y, c.ny);
        EXPECT_FLOAT_EQ(z, c.nz);
    }
}

TEST(OcsMatrixTest, AxesFromTheExtrusion) {
    Matrix4 m, id;
    MatIdentity(id);
    OcsMatrix(0, 0, 1, m);
    EXPECT_EQ(m, id);
    // Seen from below: x is mirrored (the arbitrary axis is Wy x N).
    OcsMatrix(0, 0, -1, m);
    EXPECT_FLOAT_EQ(M(m, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(M(m, 2, 2), 1.0f);
    EXPECT_FLOAT_EQ(M(m, 3, 3), -1.0f);
    OcsMatrix(1, 0, 0, m);
    const float want[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};  // columns Ax, Ay, N
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(M(m, i, j), want[j - 1][i - 1]) << i << j;
    EXPECT_EQ(M(m, 4, 4), 1.0f);
    // The axes are unit vectors, so a tilted circle keeps its radius.
    OcsMatrix(0.6f, 0, 0.8f, m);
    EXPECT_FLOAT_EQ(M(m, 2, 1), 1.0f);
    EXPECT_FLOAT_EQ(M(m, 1, 2), -0.8f);
    EXPECT_FLOAT_EQ(M(m, 3, 2), 0.6f);
}

TEST(MatrixTest, ComposedTransformAppliesTheRightmostFirst) {
    Matrix4 t, r, sc;
    MatTranslate(10, 20, 30, t);
    MatRotateZ(kPiF / 2, r);
    MatScale(2, 3, 4, sc);
    MatMultiply(t, r);
    MatMultiply(t, sc);
    float x, y, z;
    MatApply(t, 1, 1, 1, x, y, z);  // scale (2, 3, 4), turn to (-3, 2, 4), move
    EXPECT_NEAR(x, 7, 1e-5);
    EXPECT_NEAR(y, 22, 1e-5);
    EXPECT_NEAR(z, 34, 1e-5);
    Matrix4 copy;
    MatCopy(r, copy);
    MatMultiply(copy, copy);  // the product may use its own input
    MatApply(copy, 1, 0, 0, x, y, z);
    EXPECT_NEAR(x, -1, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    float c1, c2, c3;
    CrossProduct(1, 0, 0, 0, 1, 0, c1, c2, c3);
    EXPECT_EQ(c3, 1);
}

TEST(ArcPointsTest, FifteenDegreeChords) {
    struct Case {
        float a1, a2;
        int16_t n;
    };
    for (const Case c : {Case{0, 0, 25}, Case{0, 0.1f, 3}, Case{0, kPiF / 2, 7},
                         Case{kPiF / 4, -kPiF / 4, 19}, Case{0, 500, 200}}) {
        std::array<float, 201> X{}, Y{};
        int16_t n = 0;
        ArcPoints(1, 2, c.a1, c.a2, 3, 3, 0, X, Y, n);
        EXPECT_EQ(n, c.n) << c.a1 << " to " << c.a2;
        EXPECT_NEAR(X[1], 1 + 3 * std::cos(c.a1), 1e-5);
        EXPECT_NEAR(Y[1], 2 + 3 * std::sin(c.a1), 1e-5);
        if (c.n < 200) {
            EXPECT_NEAR(X[n], 1 + 3 * std::cos(c.a2), 1e-4);
            EXPECT_NEAR(Y[n], 2 + 3 * std::sin(c.a2), 1e-4);
        }
    }
    // An ellipse turned by 90 degrees: the x radius runs along y.
    std::array<float, 201> X{}, Y{};
    int16_t n = 0;
    ArcPoints(0, 0, 0, kPiF / 2, 4, 1, kPiF / 2, X, Y, n);
    EXPECT_NEAR(X[1], 0, 1e-5);
    EXPECT_NEAR(Y[1], 4, 1e-5);
    EXPECT_NEAR(X[n], -1, 1e-5);
    EXPECT_NEAR(Y[n], 0, 1e-5);
}

}  // namespace
}  // namespace orfiles
