// Circles, ellipses and their arcs of the current record, reduced to what can be drawn.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

enum class ConicShape {
    Invalid,  // Status 27: the entity cannot be drawn
    Circle,   // the record holds centre, start and end (3 points), counter-clockwise
    Ellipse,  // s.geometry holds the ellipse, for EllipsePolyline
};

ConicShape ShapeConic(Session& s);

}  // namespace orfiles
