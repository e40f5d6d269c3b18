// A circle or arc as the store keeps it (kind 16): point 1 the centre, point 2 the start,
// point 3 the end (the same as the start for a whole circle). An arc in the x-y plane that
// runs counter-clockwise seen from +z has only these three points; any other one also has
// the two lower corners of the square around it in its own plane, point 4 at (-r, -r) and
// point 5 at (r, -r) of its own axes, so that the corners give its plane and the side it is
// seen from (the normal (P4 - P1) x (P5 - P1)), and the arc runs counter-clockwise about
// that normal. (Four points: the fourth fixes the plane, and the arc runs counter-clockwise
// about the plane's normal turned up, as the writers' drawing frames turn it.) Any affine map of all five points, mirrors and the z turn of 3-D drawings
// included, keeps them an arc of the same meaning.
#pragma once

#include <array>

namespace orfiles {

struct EntityRecord;

using Vec3d = std::array<double, 3>;

struct CircleArcShape {
    Vec3d centre{};
    double radius = 0.0;
    Vec3d normal{0.0, 0.0, 1.0};
    Vec3d axisX{1.0, 0.0, 0.0}, axisY{0.0, 1.0, 0.0};  // the plane's own axes (arbitrary axis)
    double start = 0.0, end = 0.0;  // angles about the normal from axisX, radians
    bool full = false;              // a whole circle
};

// The x and y axes of the plane with unit normal n, as DXF chooses them: Wy x n when n is
// within 1/64 of the z axis, else Wz x n, and n x that.
void ArbitraryAxes(const Vec3d& n, Vec3d& ax, Vec3d& ay);

// Reads the record's points 1..3 (and 4, 5); false when the centre and start coincide.
bool ReadCircleArc(const EntityRecord& r, CircleArcShape& a);

// Puts the arc about centre (world) with the given normal and radius, from angle a1 to a2
// (radians, counter-clockwise about the normal, in the plane's own axes) into points 1..3,
// and 4, 5 unless the normal is +z. A whole circle when a1 = a2.
void PutCircleArc(EntityRecord& r, const Vec3d& centre, const Vec3d& normal, double radius,
                  double a1, double a2);

// The corners of the arc about centre with unit normal n into points 4 and 5.
void PutCorners(EntityRecord& r, const Vec3d& centre, const Vec3d& n, double radius);

// Adds the corners to a three-point arc, or puts them in place of the plane point of a
// four-point one, so that a map that mirrors it keeps its meaning.
void AddCircleArcCorners(EntityRecord& r);

// Whether the arc, drawn in the x-y plane, runs clockwise there: its corners say it is seen
// from below (a mirrored plane). Outputs that draw arcs counter-clockwise from a start angle
// to an end angle swap the two for it.
bool CircleArcSeenFromBelow(const EntityRecord& r);

// Drops the corners of an arc that lies in the x-y plane seen from +z.
void SimplifyCircleArc(EntityRecord& r);

// The smallest box around the drawn arc: its ends and every extreme of the circle that
// lies on it.
void CircleArcBounds(const CircleArcShape& a, Vec3d& low, Vec3d& high);

// The sweep from start to end, in (0, 2 pi]; 2 pi for a whole circle.
double CircleArcSweep(const CircleArcShape& a);

}  // namespace orfiles
