#include "fonts/vector_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fonts/vector_font.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

using test::TempDir;
using test::TestSession;

struct P3 {
    float x, y, z;
};
std::vector<std::vector<P3>>& Strokes() {
    static std::vector<std::vector<P3>> strokes;  // test-only recorder
    return strokes;
}
void Record(Session& s) {
    std::vector<P3> stroke;
    for (int i = 1; i <= s.rec.PointCount; ++i)
        stroke.push_back({s.rec.PointX[i], s.rec.PointY[i], s.rec.PointZ[i]});
    Strokes().push_back(stroke);
    // An emitter may overwrite the record: the text must not rely on it.
    for (int i = 1; i <= s.rec.PointCount; ++i) s.rec.PointX[i] = s.rec.PointY[i] = -999.0f;
    s.geometry.s1 = 0.5f;
}
const StrokeSink kSink{Record, Record, Record};

void Text(Session& s, const char* text, std::initializer_list<P3> points) {
    s.rec = EntityRecord{};
    s.rec.EntityType = kind::Text;
    s.rec.EntityText = text;
    int i = 0;
    for (const P3& p : points) {
        ++i;
        s.rec.PointX[i] = p.x;
        s.rec.PointY[i] = p.y;
        s.rec.PointZ[i] = p.z;
    }
    s.rec.PointCount = static_cast<int16_t>(i);
    s.exportState.CurrentKindLetter = 'T';
    Strokes().clear();
}

void Font3(Session& s) {
    int16_t n = 3, status = 27;
    LoadFont(s, n, status);
    ASSERT_EQ(status, 0);
}

struct Box {
    float x0 = 1e9f, y0 = 1e9f, z0 = 1e9f, x1 = -1e9f, y1 = -1e9f, z1 = -1e9f;
};
Box InkBox() {
    Box b;
    for (const auto& stroke : Strokes())
        for (const P3& p : stroke) {
            b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
            b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
            b.z0 = std::min(b.z0, p.z), b.z1 = std::max(b.z1, p.z);
        }
    return b;
}

TEST(VectorText, AOnePointTextRunsAlongTheBaselineEveryOutputGivesIt) {
    TestSession t;
    Font3(*t);
    t->drawing.TextWidthSetting = 2.0f;
    // Seven units a letter less three, times the text width setting: 2 * (7 * 4 - 3) = 50.
    Text(*t, "HEHE", {{10, 20, 0}});
    DrawVectorText(*t, kSink);
    EXPECT_EQ(t->Status, 0);
    const Box b = InkBox();
    EXPECT_GE(b.x0, 10.0f);
    EXPECT_LE(b.x1, 60.5f);
    EXPECT_GT(b.x1 - b.x0, 40.0f);
    EXPECT_NEAR(b.y0, 20.0f, 0.01f);
    EXPECT_GT(b.y1 - b.y0, 8.0f);  // capitals stand about six setting units high
}

TEST(VectorText, TwoEqualPointsCentreTheTextAndThreePointsGiveItsPlane) {
    TestSession t;
    Font3(*t);
    Text(*t, "HH", {{0, 0, 0}, {0, 0, 0}});
    DrawVectorText(*t, kSink);
    Box b = InkBox();
    EXPECT_NEAR(b.x0 + b.x1, 0.0f, 0.6f);
    // A text standing in the x-z plane: every stroke keeps y, and rises along z.
    Text(*t, "HH", {{0, 5, 0}, {10, 5, 0}, {0, 5, 4}});
    DrawVectorText(*t, kSink);
    b = InkBox();
    EXPECT_NEAR(b.y0, 5.0f, 1e-4f);
    EXPECT_NEAR(b.y1, 5.0f, 1e-4f);
    EXPECT_GT(b.z1 - b.z0, 3.0f);
    EXPECT_NEAR(b.x1 - b.x0, 10.0f, 2.0f);
}

TEST(VectorText, AStrokeLongerThanARecordIsDrawnInPiecesThatShareTheirEnds) {
    TempDir dir;
    std::string font = "L\n450 200\n";
    for (int k = 0; k < 450; ++k) font += std::to_string(k % 200) + " " + std::to_string(k % 7) + "\n";
    font += "\n7 6 3\n";
    test::WriteFile(dir / "ODW50.FNT", font);
    TestSession t;
    std::string dos = dir.path();
    std::replace(dos.begin(), dos.end(), '/', '\\');
    t->startup.StartDirectory = dos;
    int16_t n = 50, status = 27;
    LoadFont(*t, n, status);
    ASSERT_EQ(status, 0);
    Text(*t, "L", {{0, 0, 0}, {200, 0, 0}});
    DrawVectorText(*t, kSink);
    ASSERT_EQ(Strokes().size(), 3u);
    EXPECT_EQ(Strokes()[0].size(), 200u);
    EXPECT_EQ(Strokes()[1].size(), 200u);
    EXPECT_EQ(Strokes()[2].size(), 52u);
    EXPECT_FLOAT_EQ(Strokes()[1][0].x, Strokes()[0][199].x);
    EXPECT_FLOAT_EQ(Strokes()[2][0].x, Strokes()[1][199].x);
    EXPECT_FLOAT_EQ(Strokes()[2].back().x, 49.0f);  // point 450 is x 49
}

TEST(VectorText, StatusIsOnlyEverRaised) {
    TestSession t;
    Font3(*t);
    Text(*t, "A", {});
    DrawVectorText(*t, kSink);
    EXPECT_EQ(t->Status, 27);  // a text without a point

    Text(*t, "A", {{0, 0, 0}});
    t->Status = 27;  // an earlier part of the entity failed
    DrawVectorText(*t, kSink);
    EXPECT_EQ(t->Status, 27);
    EXPECT_FALSE(Strokes().empty());

    // A text of no width draws nothing and does not divide by it.
    t->font.FontWidths[1] = 0;
    t->drawing.FontCharWidth = 1;
    t->drawing.FontSpacing = 5;
    t->Status = 0;
    Text(*t, "\x01", {{0, 0, 0}});
    DrawVectorText(*t, kSink);
    EXPECT_EQ(t->Status, 0);
    EXPECT_TRUE(Strokes().empty());
}

}  // namespace
}  // namespace orfiles
