#include "geometry/drawn_extents.h"

#include <algorithm>

#include "geometry/arc_polylines.h"
#include "geometry/conic.h"
#include "session/session.h"

namespace orfiles {

bool ConicBounds(Session& s, Vec3d& low, Vec3d& high) {
    EntityRecord& r = s.rec;
    if (r.EntityType != kind::CircleArc) {
        switch (ShapeConic(s)) {
            case ConicShape::Invalid:
                return false;
            case ConicShape::Circle:
                r.PointCount = 3;  // centre, start, end, counter-clockwise in x-y
                break;
            case ConicShape::Ellipse: {
                EllipsePolyline(s, nullptr);
                if (r.PointCount < 1) return false;
                low = high = {r.PointX[1], r.PointY[1], r.PointZ[1]};
                for (int i = 2; i <= r.PointCount; ++i) {
                    const Vec3d p{r.PointX[i], r.PointY[i], r.PointZ[i]};
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], p[k]);
                        high[k] = std::max(high[k], p[k]);
                    }
                }
                return true;
            }
        }
    }
    CircleArcShape a;
    if (!ReadCircleArc(r, a)) return false;
    CircleArcBounds(a, low, high);
    return true;
}

}  // namespace orfiles
