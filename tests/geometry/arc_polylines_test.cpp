#include "geometry/arc_polylines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "export/emit_recorder.h"
#include "export/handlers.h"
#include "geometry/geometry.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

using test::EmittedCalls;
using test::Pt;
using test::SetPoints;
using test::TestSession;

constexpr double kDeg = 3.141592654 / 180.0;

struct ArcFixture : ::testing::Test {
    TestSession t;
    Session& s = *t;
    void SetUp() override {
        EmittedCalls().clear();
        SetEmitterOverride(s, &test::kEmitRecorder);
    }
    // The polyline of one ArcStrokes call, and a check that the points-only variant
    // gives the same points.
    std::vector<Pt> Strokes(std::initializer_list<Pt> pts) {
        SetPoints(s, pts);
        ArcStrokePoints(s);
        std::vector<Pt> quiet;
        for (int i = 1; i <= s.rec.PointCount; ++i)
            quiet.push_back({s.rec.PointX[i], s.rec.PointY[i], s.rec.PointZ[i]});
        EXPECT_TRUE(EmittedCalls().empty());
        SetPoints(s, pts);
        ArcStrokes(s);
        EXPECT_EQ(EmittedCalls().size(), 1u);
        if (EmittedCalls().empty()) return {};
        std::vector<Pt> drawn = EmittedCalls().back().points;
        EmittedCalls().clear();
        EXPECT_EQ(quiet.size(), drawn.size());
        for (size_t i = 0; i < std::min(quiet.size(), drawn.size()); ++i) {
            EXPECT_EQ(quiet[i].x, drawn[i].x);
            EXPECT_EQ(quiet[i].y, drawn[i].y);
        }
        return drawn;
    }
};

void ExpectAtAngle(const Pt& p, const Pt& c, float r, double degrees) {
    EXPECT_NEAR(p.x, c.x + r * std::cos(degrees * kDeg), 1e-4) << degrees;
    EXPECT_NEAR(p.y, c.y + r * std::sin(degrees * kDeg), 1e-4) << degrees;
    EXPECT_NEAR(p.z, c.z, 1e-4) << degrees;
}

TEST_F(ArcFixture, ArcsInNineDegreeChords) {
    struct Case {
        double from, to;
        size_t points;
        double lastRegular;  // angle of the point before the end point
    };
    const Case cases[] = {
        {0, 360, 41, 351},  // full circle: 40 chords
        {0, 90, 11, 81},    // quarter
        {350, 10, 4, 8},    // across 0: 20 degrees, not 340
        {0, 91, 12, 90},    // one degree left over: a short last chord
        {0, 90.5, 11, 81},  // half a degree (0.0087) is too short: the point goes
        {30, 34, 2, 30},    // shorter than one chord
    };
    const Pt c{2, 3, 0};
    for (const Case& k : cases) {
        const Pt start{float(c.x + std::cos(k.from * kDeg)), float(c.y + std::sin(k.from * kDeg)),
                       0};
        const Pt end{float(c.x + std::cos(k.to * kDeg)), float(c.y + std::sin(k.to * kDeg)), 0};
        const std::vector<Pt> pts = k.to == 360 ? Strokes({c, start}) : Strokes({c, start, end});
        ASSERT_EQ(pts.size(), k.points) << k.from << " to " << k.to;
        ExpectAtAngle(pts.front(), c, 1, k.from);
        ExpectAtAngle(pts.back(), c, 1, k.to);
        ExpectAtAngle(pts[pts.size() - 2], c, 1, k.lastRegular);
        if (pts.size() > 2) ExpectAtAngle(pts[1], c, 1, k.from + 9);
    }
    // Point 3 equal to point 2 is a full circle too.
    EXPECT_EQ(Strokes({c, {3, 3, 0}, {3, 3, 0}}).size(), 41u);
}

TEST_F(ArcFixture, CircleInAVerticalPlaneStaysInIt) {
    // Centre, start and end in the plane x + y = 10; the end point only gives a direction.
    const Pt c{5, 5, 1}, start{7, 3, 1}, end{5, 5, 2};
    const std::vector<Pt> pts = Strokes({c, start, end});
    ASSERT_GT(pts.size(), 3u);
    const float r = std::hypot(2.0f, 2.0f);
    for (const Pt& p : pts) {
        EXPECT_NEAR(p.x + p.y, 10, 1e-4);
        EXPECT_NEAR(
            std::sqrt((p.x - 5) * (p.x - 5) + (p.y - 5) * (p.y - 5) + (p.z - 1) * (p.z - 1)), r,
            1e-4);
    }
    EXPECT_NEAR(pts.back().x, 5, 1e-4);
    EXPECT_NEAR(pts.back().z, 1 + r, 1e-4);
    // A full circle from two points only: the plane point is made straight above the
    // centre in y, so the circle lies in the plane x = 0.
    const std::vector<Pt> full = Strokes({{0, 4, 0}, {0, 4, 6}});
    ASSERT_EQ(full.size(), 41u);
    for (const Pt& p : full) EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(full[10].y, 10, 1e-4);
}

TEST_F(ArcFixture, SegmentsPerCircle) {
    const Pt c{0, 0, 0}, start{1, 0, 0};
    s.exportState.SegmentsPerCircle = 4;  // the step stays 45 degrees
    EXPECT_EQ(Strokes({c, start}).size(), 9u);
    s.exportState.SegmentsPerCircle = 0;
    EXPECT_EQ(Strokes({c, start}).size(), 9u);
    s.exportState.SegmentsPerCircle = 72;
    EXPECT_EQ(Strokes({c, start}).size(), 73u);
}

TEST_F(ArcFixture, FineCirclesAreDrawnInPieces) {
    s.exportState.SegmentsPerCircle = 1000;
    SetPoints(s, {{0, 0, 0}, {100, 0, 0}});
    ArcStrokes(s);
    std::vector<Pt> all;
    for (const auto& e : EmittedCalls()) {
        ASSERT_LE(e.points.size(), 200u);
        if (!all.empty()) {
            EXPECT_EQ(all.back().x, e.points.front().x);
            EXPECT_EQ(all.back().y, e.points.front().y);
        }
        all.insert(all.end(), e.points.begin() + (all.empty() ? 0 : 1), e.points.end());
    }
    EXPECT_EQ(all.size(), 1001u);
    // The points alone fit one record: the step is widened.
    SetPoints(s, {{0, 0, 0}, {100, 0, 0}});
    ArcStrokePoints(s);
    EXPECT_LE(s.rec.PointCount, 200);
    EXPECT_GT(s.rec.PointCount, 190);
    EXPECT_NEAR(s.rec.PointX[s.rec.PointCount], 100, 1e-3);
}

TEST_F(ArcFixture, ZeroRadiusIsMovedAndZeroAxisDrawsNothing) {
    const std::vector<Pt> pts = Strokes({{1, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR(std::hypot(pts[0].x - 1, pts[0].y - 1), 0.01, 1e-5);

    GeometryScratch& g = s.geometry;
    g.a = 0;
    EllipsePolyline(s, DrawPolyline);
    EXPECT_TRUE(EmittedCalls().empty());
}

}  // namespace
}  // namespace orfiles
