// Records what the handlers hand to the line and circle emitters.
#pragma once

#include <vector>

#include "export/routers.h"
#include "session/session.h"

namespace orfiles::test {

struct Pt {
    float x = 0, y = 0, z = 0;
};

struct Emitted {
    char what = 0;  // 'L' line, 'A' circle or arc
    int16_t lineType = 0;
    float lineWidth = 0;
    std::vector<Pt> points;
};

inline std::vector<Emitted>& EmittedCalls() {
    static std::vector<Emitted> calls;  // test-only recorder
    return calls;
}

inline void RecordEmit(Session& s, char what) {
    Emitted e{what, s.rec.LineType, s.rec.LineWidth, {}};
    for (int i = 1; i <= s.rec.PointCount; ++i)
        e.points.push_back({s.rec.PointX[i], s.rec.PointY[i], s.rec.PointZ[i]});
    EmittedCalls().push_back(e);
    // The emitters may overwrite the points: make sure the handlers do not rely on them.
    for (int i = 1; i <= s.rec.PointCount; ++i) s.rec.PointX[i] = s.rec.PointY[i] = -999.0f;
}

inline constexpr FormatEmitters kEmitRecorder{[](Session& s) { RecordEmit(s, 'L'); },
                                              [](Session& s) { RecordEmit(s, 'A'); }};

inline void SetPoints(Session& s, std::initializer_list<Pt> pts) {
    int i = 0;
    for (const Pt& p : pts) {
        ++i;
        s.rec.PointX[i] = p.x;
        s.rec.PointY[i] = p.y;
        s.rec.PointZ[i] = p.z;
    }
    s.rec.PointCount = static_cast<int16_t>(i);
}

}  // namespace orfiles::test
