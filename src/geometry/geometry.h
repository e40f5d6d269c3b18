// Vector routines used across the program: distances, angles, plane normals and the frame that
// turns a point list's plane onto x-y.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

constexpr float kPi = 3.141592654f;

// Draws the points of the current record, as a piece of a longer stroke; the helpers that
// break shapes into polylines hand every piece to one.
using DrawPiece = void (*)(Session&);

void Distance2D(float x1, float y1, float x2, float y2, float& dx, float& dy, float& dist);
void Distance3D(float x1, float y1, float z1, float x2, float y2, float z2, float& dx, float& dy,
                float& dz, float& dist);
void SweepAngle(float a1, float a2, float& sweep);
void DirectionAngle(float dx, float dy, float& angle);
// status 0, 27 (degenerate: normal (0, 0, 1)) or -1 (short cross product, still used).
void PlaneNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                 float z3, float& nx, float& ny, float& nz, int orient, int16_t& status);
bool SamePoint3D(float x1, float y1, float z1, float x2, float y2, float z2);
// Sets the frame of the current point list (s.geometry).
void PlaneFrame(Session& s, int orient);
// The frame that turns the direction (dx, dy, dz) onto +z.
void PlaneFrameOfNormal(Session& s, float dx, float dy, float dz);
void ToPlane(const Session& s, float& x, float& y, float& z);
void FromPlane(const Session& s, float& x, float& y, float& z);
bool IsConvex(int count, const float* x, const float* y);  // arrays indexed 1..count

}  // namespace orfiles
