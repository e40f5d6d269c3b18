#include "geometry/projection.h"

#include <cmath>

#include "session/session.h"

namespace orfiles {

void ComputeViewSines(Session& s) {
    DrawingSettings& d = s.drawing;
    d.s1 = std::sin(d.ViewAngle1);
    d.c1 = std::cos(d.ViewAngle1);
    d.s2 = std::sin(d.ViewAngle2);
    d.c2 = std::cos(d.ViewAngle2);
}

// View scale 1 and view origin (0, 0, 0): turn about y by the second angle, about x by the
// first, then divide by the perspective of the viewing distance.
void ProjectPoint(const Session& s, float x, float y, float z, float& X, float& Y, float& Z) {
    const DrawingSettings& d = s.drawing;
    const double a = double{x} * d.c2 - double{z} * d.s2;
    const double t = double{x} * d.s2 + double{z} * d.c2;
    const double b = double{y} * d.c1 + t * d.s1;
    const double dd = -double{y} * d.s1 + t * d.c1;
    double w = dd / d.ViewDistance + 1.0;
    if (w == 0.0 || !std::isfinite(w)) w = 1.0;  // a point in the eye's plane: no perspective
    X = static_cast<float>(a / w);
    Y = static_cast<float>(b / w);
    Z = static_cast<float>(dd / w);
}

}  // namespace orfiles
