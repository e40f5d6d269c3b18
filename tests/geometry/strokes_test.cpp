// Dash patterns walked along polylines, as the plotter and CADMAN draw them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/strokes.h"
#include "support/test_support.h"

namespace orfiles::test {
namespace {

struct Piece {
    float x0, y0, x1, y1;
};
std::vector<Piece> pieces;
int paths = 0;

void Record(Session&, float x0, float y0, float x1, float y1) { pieces.push_back({x0, y0, x1, y1}); }
void RecordPath(Session&) { ++paths; }
constexpr StrokeTarget kRecorder{Record, RecordPath};

void Draw(Session& s, int16_t lineType, float scale, const std::vector<std::array<float, 2>>& pts) {
    pieces.clear();
    paths = 0;
    s.rec.LineType = lineType;
    s.rec.LineTypeScale = scale;
    s.rec.PointCount = static_cast<int16_t>(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) {
        s.rec.PointX[k + 1] = pts[k][0];
        s.rec.PointY[k + 1] = pts[k][1];
    }
    s.exportState.DashPhase = 0;
    s.exportState.DashIndex = 0;
    StyledPolyline(s, kRecorder);
}

TEST(Strokes, TheDashPatternRunsOnAcrossVertices) {
    TestSession t;
    // Line type 1 at scale 3: 21 drawn, 12 left out. The gap crosses the corner.
    for (const float scale : {3.0f, -3.0f}) {
        Draw(*t, 1, scale, {{0, 0}, {30, 0}, {30, 30}});
        ASSERT_EQ(pieces.size(), 2u) << scale;
        EXPECT_FLOAT_EQ(pieces[0].x1, 21);
        EXPECT_FLOAT_EQ(pieces[1].y0, 3);
        EXPECT_FLOAT_EQ(pieces[1].y1, 24);
    }
    // A gap longer than the segment hides it whole.
    Draw(*t, 1, 3, {{0, 0}, {22, 0}, {23, 0}, {40, 0}});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[1].x0, 33);
}

TEST(Strokes, SolidNegativeAndPatternlessLineTypes) {
    TestSession t;
    Draw(*t, 0, 1, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(paths, 1);
    Draw(*t, 9, 1, {{0, 0}, {1, 0}, {2, 0}});  // no pattern: solid
    EXPECT_EQ(paths, 1);
    EXPECT_TRUE(pieces.empty());
    Draw(*t, -1, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    ASSERT_EQ(pieces.size(), 2u);  // every second segment left out
    EXPECT_FLOAT_EQ(pieces[1].x0, 2);
    Draw(*t, -2, 1, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(pieces.size(), 2u);
}

TEST(Strokes, ASegmentPastThePieceCapIsFinishedSolid) {
    TestSession t;
    Draw(*t, 5, 0.0003f, {{0, 0}, {1000, 0}});
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), static_cast<size_t>(kMaxDashPieces) + 1);
    EXPECT_FLOAT_EQ(pieces.back().x1, 1000);
}

}  // namespace
}  // namespace orfiles::test
