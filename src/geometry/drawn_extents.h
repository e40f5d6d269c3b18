// The box around a circle, arc or ellipse of the current record as it is drawn, bulge and all,
// not just around the points that give it.
#pragma once

#include "geometry/circle_arc.h"

namespace orfiles {

struct Session;

// For kinds 2, 5, 7 (conics) and 16 (circle arcs); false when the entity cannot be drawn.
// Leaves the record's points changed and may set Status.
bool ConicBounds(Session& s, Vec3d& low, Vec3d& high);

}  // namespace orfiles
