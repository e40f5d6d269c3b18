// Scratch the geometry helpers share between the call that sets it and the one that uses it.
#pragma once

#include <cstdint>

namespace orfiles {

// Scratch of the geometry helpers: the frame of PlaneFrame and the ellipse of
// EllipsePolyline, valid from the moment a caller sets them until its polyline is drawn.
struct GeometryScratch {
    // Frame angles set by PlaneFrame and used by ToPlane/FromPlane.
    float s1 = 0.0f, c1 = 1.0f, s2 = 0.0f, c2 = 1.0f;
    // Ellipse parameters.
    float cx = 0.0f, cy = 0.0f, cz = 0.0f;
    float a = 0.0f;                  // semi-major axis
    float ratio = 1.0f;              // b / a
    float start = 0.0f, end = 0.0f;  // parametric angles, radians
    int16_t clockwise = 0;
    float axisCos = 1.0f, axisSin = 0.0f;
    bool inFrame = false;  // the points go back out of the frame with FromPlane
};

}  // namespace orfiles
