// Arrowed lines: the shaft as a polyline and the end mark the last two points size.
#include "export/handlers.h"
#include "export/routers.h"
#include "geometry/arrowheads.h"
#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

void EmitArrowLine(Session& s) {
    EntityRecord& r = s.rec;
    const int n = r.PointCount;
    if (n < 4 || n > kMaxPoints) {
        s.Status = 27;
        return;
    }
    float dx, dy, dz, size;
    Distance3D(r.PointX[n - 1], r.PointY[n - 1], r.PointZ[n - 1], r.PointX[n], r.PointY[n],
               r.PointZ[n], dx, dy, dz, size);
    r.PointCount = static_cast<int16_t>(n - 2);
    const int16_t mark = r.LineType;
    r.LineType = 0;
    if (mark >= 1 && mark <= 5) {
        EmitArrowHead(s, mark, size);
    } else if (mark == 6) {
        EmitCircleArc(s);
    } else {
        DrawPolyline(s);
    }
    r.LineType = mark;
}

void EmitArrowHead(Session& s, int markKind, float size) {
    EntityRecord& r = s.rec;
    const int n = r.PointCount;
    if (n < 2 || n > kMaxPoints) {
        s.Status = 27;
        return;
    }
    float dx, dy, dz, len;
    Distance3D(r.PointX[n - 1], r.PointY[n - 1], r.PointZ[n - 1], r.PointX[n], r.PointY[n],
               r.PointZ[n], dx, dy, dz, len);
    if (!(len > 0.01f)) {
        s.Status = 27;
        return;
    }
    // The emitters may rewrite the points: keep the tip.
    const double tx = r.PointX[n], ty = r.PointY[n];
    const float tz = r.PointZ[n];
    const double ux = double(dx) / len, uy = double(dy) / len;

    const int16_t lineType = r.LineType;
    const float lineWidth = r.LineWidth;
    r.LineType = 0;
    r.LineWidth = 0.0f;
    DrawPolyline(s);

    switch (ArrowHeadPoints(r, markKind, size, tx, ty, tz, ux, uy)) {
        case HeadStroke::Polyline:
            DrawPolyline(s);
            break;
        case HeadStroke::Circle:
            EmitCircleArc(s);
            break;
        case HeadStroke::None:
            break;
    }
    r.LineType = lineType;
    r.LineWidth = lineWidth;
    // A failure before the mark, or of its own pieces, is not undone by drawing it.
    if (s.Status != 27) s.Status = 0;
}

}  // namespace orfiles
