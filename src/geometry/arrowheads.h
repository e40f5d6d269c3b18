// The end marks of arrowed lines and dimensions, as points of the current record.
#pragma once

#include <cstdint>

namespace orfiles {

struct EntityRecord;

enum class HeadStroke {
    None,      // nothing to draw (an unknown mark)
    Polyline,  // the record holds a polyline
    Circle,    // the record holds centre, start and end of a circle
};

// The mark of kind 1..5 at the tip (tx, ty, tz) of a shaft running along the unit vector
// (ux, uy), size long: 1 open arrow, 2 slash, 3 dot, 4 closed arrow, 5 long closed arrow.
HeadStroke ArrowHeadPoints(EntityRecord& r, int markKind, double size, double tx, double ty,
                           float tz, double ux, double uy);

}  // namespace orfiles
