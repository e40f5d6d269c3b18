// Vector routines used across the program, and the export handlers that break curves,
// conics and arrowed lines down into what the routers can write.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

constexpr float kPi = 3.141592654f;

void Distance2D(float x1, float y1, float x2, float y2, float& dx, float& dy, float& dist);
void Distance3D(float x1, float y1, float z1, float x2, float y2, float z2, float& dx,
                float& dy, float& dz, float& dist);
void SweepAngle(float a1, float a2, float& sweep);
void DirectionAngle(float dx, float dy, float& angle);
// status 0, 27 (degenerate: normal (0, 0, 1)) or -1 (short cross product, still used).
void PlaneNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                 float z3, float& nx, float& ny, float& nz, int orient, int16_t& status);
bool SamePoint3D(float x1, float y1, float z1, float x2, float y2, float z2);
// Sets the frame of the current point list (s.exportState.geometry).
void PlaneFrame(Session& s, int orient);
void ToPlane(const Session& s, float& x, float& y, float& z);
void FromPlane(const Session& s, float& x, float& y, float& z);
bool IsConvex(int count, const float* x, const float* y);  // arrays indexed 1..count

// Export handlers on the current-entity record.
void DrawPolyline(Session& s);
void EmitArrowLine(Session& s);
void EmitArrowHead(Session& s, int markKind, float size);
void EmitCurve(Session& s);
void EmitConic(Session& s);

}  // namespace orfiles
