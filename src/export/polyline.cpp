// Lines and every broken-down piece go to the line emitter through here.
#include "control/session.h"
#include "export/geometry.h"
#include "export/routers.h"

namespace orfiles {

void DrawPolyline(Session& s) {
    EntityRecord& r = s.rec;
    if (r.PointCount <= 0) return;
    if (r.PointCount == 1) {
        // A single point is drawn as a line from the point to itself.
        r.PointX[2] = r.PointX[1];
        r.PointY[2] = r.PointY[1];
        r.PointZ[2] = r.PointZ[1];
        r.PointCount = 2;
    }
    EmitLine(s);
}

}  // namespace orfiles
