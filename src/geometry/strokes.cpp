#include "geometry/strokes.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "geometry/dash_patterns.h"
#include "geometry/geometry.h"
#include "geometry/projection.h"
#include "session/session.h"

namespace orfiles {

namespace {

// Every segment alone; line type -1 leaves out every second one.
void SegmentsAlone(Session& s, const StrokeTarget& target) {
    const EntityRecord& r = s.rec;
    const bool alternate = r.LineType == -1;
    const int count = std::min<int>(r.PointCount, kMaxPoints);
    for (int i = 1; i < count && s.Status != 27; ++i) {
        if (alternate && i % 2 == 0) continue;
        target.line(s, r.PointX[i], r.PointY[i], r.PointX[i + 1], r.PointY[i + 1]);
    }
}

struct Dasher {
    Session& s;
    const StrokeTarget& target;
    const DashPattern& pattern;
    float scale;

    float Element(int16_t index) const {
        return pattern.lengths[static_cast<size_t>(index - 1)] * scale / 3.0f;
    }
    void Advance(int16_t& index) const { index = index >= pattern.count ? 1 : index + 1; }

    // The piece from `from` to `to` along the segment, drawn when the element is odd.
    void Piece(float x0, float y0, float ux, float uy, float from, float to, int16_t index) const {
        if (index % 2 == 0) return;
        target.line(s, x0 + ux * from, y0 + uy * from, x0 + ux * to, y0 + uy * to);
    }

    void Segment(float x0, float y0, float x1, float y1) const {
        ExportState& e = s.exportState;
        float dx, dy, length;
        Distance2D(x0, y0, x1, y1, dx, dy, length);
        if (!(length > 0.0f) || !std::isfinite(length)) return;
        const float ux = dx / length, uy = dy / length;
        float run = 0.0f;
        if (e.DashPhase > 0.0f) {
            if (e.DashPhase > length) {
                e.DashPhase -= length;
                if (e.DashIndex % 2 == 1) target.line(s, x0, y0, x1, y1);
                return;
            }
            Piece(x0, y0, ux, uy, 0.0f, e.DashPhase, e.DashIndex);
            Advance(e.DashIndex);
            run = e.DashPhase;
            e.DashPhase = 0.0f;
        }
        for (int pieces = 0; pieces < kMaxDashPieces; ++pieces) {
            const float end = run + Element(e.DashIndex);
            if (end > length) {
                e.DashPhase = end - length;
                if (e.DashIndex % 2 == 1) target.line(s, x0 + ux * run, y0 + uy * run, x1, y1);
                return;
            }
            Piece(x0, y0, ux, uy, run, end, e.DashIndex);
            Advance(e.DashIndex);
            run = end;
            if (run == length) return;
        }
        // A pattern far finer than the segment: what is left is drawn solid.
        target.line(s, x0 + ux * run, y0 + uy * run, x1, y1);
    }
};

}  // namespace

void StyledPolyline(Session& s, const StrokeTarget& target) {
    EntityRecord& r = s.rec;
    if (r.LineType == 0 || r.LineType >= static_cast<int16_t>(DashPatterns.size())) {
        target.path(s);  // solid, and the line types that have no pattern
        return;
    }
    if (r.LineType < 0) {
        SegmentsAlone(s, target);
        return;
    }
    float scale = std::fabs(r.LineTypeScale);
    if (scale == 0.0f || !std::isfinite(scale)) scale = 1.0f;
    const Dasher dasher{s, target, DashPatterns[static_cast<size_t>(r.LineType)], scale};
    ExportState& e = s.exportState;
    if (e.DashPhase == 0.0f || e.DashIndex < 1 || e.DashIndex > dasher.pattern.count) {
        e.DashIndex = 1;
        if (e.DashPhase < 0.0f) e.DashPhase = 0.0f;
    }
    const int count = std::min<int>(r.PointCount, kMaxPoints);
    for (int i = 1; i < count && s.Status != 27; ++i)
        dasher.Segment(r.PointX[i], r.PointY[i], r.PointX[i + 1], r.PointY[i + 1]);
}

void ProjectedPolyline(Session& s, const StrokeTarget& target) {
    EntityRecord& r = s.rec;
    if (s.exportState.CurrentKindLetter != 'X') {
        for (int p = 1; p <= std::min<int>(r.PointCount, kMaxPoints); ++p) {
            float X, Y, Z;
            ProjectPoint(s, r.PointX[p], r.PointY[p], r.PointZ[p], X, Y, Z);
            r.PointX[p] = X;
            r.PointY[p] = Y;
            r.PointZ[p] = Z;
        }
    }
    target.path(s);
}

}  // namespace orfiles
