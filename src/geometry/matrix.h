// 3-D vectors, 4 x 4 matrices and arc points shared by the DXF and IGES readers and the DXF
// writer.
#pragma once

#include <array>
#include <cstdint>

namespace orfiles {

// Row-major; element (i, j) for i, j = 1..4 is m[(i - 1) * 4 + (j - 1)].
using Matrix4 = std::array<float, 16>;

void MatIdentity(Matrix4& m);
void MatCopy(const Matrix4& source, Matrix4& target);
void MatMultiply(Matrix4& a, const Matrix4& b);  // a = a x b
void MatRotateZ(float angle, Matrix4& m);
void MatTranslate(float x, float y, float z, Matrix4& m);
void MatScale(float sx, float sy, float sz, Matrix4& m);
void MatApply(const Matrix4& m, float x, float y, float z, float& ox, float& oy, float& oz);
void CrossProduct(float a1, float a2, float a3, float b1, float b2, float b3, float& c1, float& c2,
                  float& c3);
void NormalizeVector(float& x, float& y, float& z);
void OcsMatrix(float ex, float ey, float ez, Matrix4& m);
// X and Y have slots 1..200; n receives the number of points.
void ArcPoints(float cx, float cy, float a1, float a2, float rx, float ry, float rot,
               std::array<float, 201>& X, std::array<float, 201>& Y, int16_t& n);

}  // namespace orfiles
