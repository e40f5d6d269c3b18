// Polygon mode: the points of the pen's moves are collected with the pen state that reached
// them, in subpolygons, and drawn afterwards as edges (EP) or stored as filled areas (FP).
#include <algorithm>
#include <vector>

#include "import/hpgl/hpgl_handlers.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int kFillPointLimit = kMaxPoints - 2;  // room for the closing and direction points

bool SameAs(const HpglPolygonPoint& p, float x, float y) { return p.x == x && p.y == y; }

}  // namespace

void PolygonPoint(Session& s, float x, float y, bool down) {
    HpglReaderState& h = s.hpgl;
    auto& poly = h.polygon;
    if (poly.size() + 2 > static_cast<size_t>(kHpglPolygonLimit)) return;
    const bool empty = poly.size() == static_cast<size_t>(h.currentStart);
    // A subpolygon drawn from where the pen stands starts there; one reached with the pen
    // up starts where that move ends.
    if (empty && down) poly.push_back({h.PenX, h.PenY, false});
    if (!poly.empty() && poly.size() > static_cast<size_t>(h.currentStart) &&
        SameAs(poly.back(), x, y))
        return;
    poly.push_back({x, y, down});
}

void ClosePolygonPart(Session& s) {
    HpglReaderState& h = s.hpgl;
    auto& poly = h.polygon;
    const auto first = static_cast<size_t>(h.currentStart);
    if (poly.size() >= first + 2) {
        const HpglPolygonPoint start = poly[first];
        // The closing edge is drawn only when the pen is down as the subpolygon ends.
        if (!SameAs(poly.back(), start.x, start.y)) poly.push_back({start.x, start.y, h.PenIsDown});
        h.parts.emplace_back(h.currentStart, static_cast<int32_t>(poly.size()));
    } else {
        poly.resize(first);  // nothing to draw or fill
    }
    h.currentStart = static_cast<int32_t>(poly.size());
}

void PolygonModeCommand(Session& s) {
    HpglReaderState& h = s.hpgl;
    const int32_t mode = h.HpglParamCount == 0 ? 0 : RoundParam(h.HpglParams[1]);
    if (mode == 0) {
        FlushJoin(s);
        h.polygon.clear();
        h.parts.clear();
        h.currentStart = 0;
        h.PolygonMode = 1;
        return;
    }
    if (h.PolygonMode == 0) return;
    ClosePolygonPart(s);
    if (mode != 1) h.PolygonMode = 0;
}

void EdgePolygon(Session& s) {
    HpglReaderState& h = s.hpgl;
    if (h.PolygonMode != 0) return;
    FlushJoin(s);
    std::vector<float> xs, ys;
    for (const auto& [first, end] : h.parts) {
        xs.clear();
        ys.clear();
        for (int32_t i = first; i < end; ++i) {
            const HpglPolygonPoint& p = h.polygon[static_cast<size_t>(i)];
            if (!p.down || i == first) {
                // A pen-up point ends one run of edges and may start the next.
                StoreLine(s, xs.data(), ys.data(), static_cast<int>(xs.size()));
                xs.clear();
                ys.clear();
            }
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        StoreLine(s, xs.data(), ys.data(), static_cast<int>(xs.size()));
    }
}

void FillPolygon(Session& s) {
    HpglReaderState& h = s.hpgl;
    if (h.PolygonMode != 0) return;
    FlushJoin(s);
    std::vector<float> xs, ys;
    for (const auto& [first, end] : h.parts) {
        const int count = end - first;
        if (count <= kFillPointLimit) {
            for (int i = 0; i < count; ++i) {
                const HpglPolygonPoint& p = h.polygon[static_cast<size_t>(first + i)];
                h.pathX[static_cast<size_t>(i + 1)] = p.x;
                h.pathY[static_cast<size_t>(i + 1)] = p.y;
            }
            h.pathCount = static_cast<int16_t>(count);
            FillPatternName(s);
            StoreStroke(s, kind::Kind17, true);
            continue;
        }
        // Too many corners for one filled area: its outline is kept as lines.
        xs.clear();
        ys.clear();
        for (int32_t i = first; i < end; ++i) {
            xs.push_back(h.polygon[static_cast<size_t>(i)].x);
            ys.push_back(h.polygon[static_cast<size_t>(i)].y);
        }
        xs.push_back(xs.front());
        ys.push_back(ys.front());
        StoreLine(s, xs.data(), ys.data(), static_cast<int>(xs.size()));
    }
}

void FillPatternName(Session& s) {
    const HpglReaderState& h = s.hpgl;
    std::string& name = s.rec.EntityText;
    switch (h.FillType) {
        case 3:
            name = h.LineType == 0 ? "LINES" : "DASH";
            break;
        case 4:
            name = h.LineType == 0 ? "NET" : "DECKING";
            break;
        default:
            name = "NET3";
            break;
    }
}

}  // namespace orfiles
