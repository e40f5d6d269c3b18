// Lines as an output that only draws straight pieces takes them: the dash pattern of the
// line type walked along the polyline, or the 3-D view projection. The plotter and CADMAN
// both end here; each gives the two ways it draws.
#pragma once

#include <cstdint>

namespace orfiles {

struct Session;

struct StrokeTarget {
    // One straight piece from (x0, y0) to (x1, y1), in drawing coordinates.
    void (*line)(Session&, float x0, float y0, float x1, float y1);
    // The current record's points 1..PointCount as one pen path.
    void (*path)(Session&);
};

// Most pieces one segment is cut into; the rest of a longer segment is drawn solid.
constexpr int kMaxDashPieces = 30000;

// The current record's polyline drawn with its line type; the pattern runs on across
// vertices through DashPhase and DashIndex.
void StyledPolyline(Session& s, const StrokeTarget& target);
// Projects the record's points in place (unless this is the extents pass) and draws them.
void ProjectedPolyline(Session& s, const StrokeTarget& target);

}  // namespace orfiles
