// A polyline of the current record, drawn through the line router.
#include "export/handlers.h"
#include "export/routers.h"
#include "session/session.h"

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
