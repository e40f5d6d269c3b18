#include "export/dimensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/emit_recorder.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

using test::EmittedCalls;
using test::Pt;
using test::SetPoints;
using test::TestSession;

std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;  // test-only recorder
    return texts;
}
std::vector<Pt>& TextPoints() {
    static std::vector<Pt> points;
    return points;
}
void RecordText(Session& s) {
    Texts().push_back(s.rec.EntityText);
    TextPoints().push_back({s.rec.PointX[1], s.rec.PointY[1], s.rec.PointZ[1]});
}
const FormatEmitters kRecorder{test::kEmitRecorder.line, test::kEmitRecorder.circleArc, RecordText};

class DimensionTest : public ::testing::Test {
  protected:
    TestSession t;
    Session& s = *t;
    void SetUp() override {
        SetEmitterOverride(s, &kRecorder);
        EmittedCalls().clear();
        Texts().clear();
        TextPoints().clear();
        s.Status = 0;
    }
    void TearDown() override { SetEmitterOverride(s, nullptr); }
};

TEST_F(DimensionTest, TwoPointLinearDimensionsLieAlongTheirLongerSide) {
    struct Case {
        Pt p1, p2;
        bool horizontal;
        const char* value;
    };
    const Case cases[] = {{{0, 0, 0}, {10, 2, 0}, true, "10.000"}, {{0, 0, 0}, {2, 10, 0}, false, "10.000"}};
    for (const Case& c : cases) {
        SetUp();
        SetPoints(s, {c.p1, c.p2});
        s.rec.LineType = 1;
        EmitLinearDimension(s);
        EXPECT_EQ(s.Status, 0);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], c.value);
        // The two dimension-line pieces run along x (or y) at the far point's height.
        int along = 0;
        for (const auto& e : EmittedCalls()) {
            if (e.points.size() != 2) continue;
            const bool flat = c.horizontal ? e.points[0].y == e.points[1].y && e.points[0].y == c.p2.y
                                           : e.points[0].x == e.points[1].x && e.points[0].x == c.p2.x;
            along += flat ? 1 : 0;
        }
        EXPECT_EQ(along, 2);
        EXPECT_EQ(s.rec.LineType, 1);
    }
}

TEST_F(DimensionTest, DegenerateDimensionsEndTheExportWithoutOutput) {
    struct Case {
        const char* what;
        int16_t kindCode;
        std::vector<Pt> points;
        int16_t style;
    };
    const Case cases[] = {
        {"linear of one point", kind::LinearDimension, {{0, 0, 0}}, 1},
        {"linear measuring nothing", kind::LinearDimension, {{3, 3, 0}, {3, 3, 0}, {3, 8, 0}}, 1},
        {"linear packed with three points", kind::LinearDimension, {{0, 0, 0}, {5, 0, 0}, {0, 3, 0}}, 12},
        {"angular with a repeated point", kind::AngularDimension, {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}}, 8},
        {"angular with legs in one line", kind::AngularDimension, {{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}, 8},
        {"radial of three points", kind::RadialDimension, {{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int i = 0;
        for (const Pt& p : c.points) {
            ++i;
            s.rec.PointX[i] = p.x, s.rec.PointY[i] = p.y, s.rec.PointZ[i] = p.z;
        }
        s.rec.PointCount = static_cast<int16_t>(i);
        s.rec.LineType = c.style;
        if (c.kindCode == kind::LinearDimension) EmitLinearDimension(s);
        if (c.kindCode == kind::AngularDimension) EmitAngularDimension(s);
        if (c.kindCode == kind::RadialDimension) EmitRadialDimension(s);
        EXPECT_EQ(s.Status, 27);
        EXPECT_TRUE(EmittedCalls().empty());
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_F(DimensionTest, AnAngularDimensionDrawsItsArcBetweenTheLegs) {
    SetPoints(s, {{0, 0, 0}, {10, 0, 0}, {0, 4, 0}});
    s.rec.LineType = 0;
    s.drawing.DimensionDecimals = 1;
    EmitAngularDimension(s);
    EXPECT_EQ(s.Status, 0);
    ASSERT_FALSE(EmittedCalls().empty());
    const auto& arc = EmittedCalls()[0];
    ASSERT_EQ(arc.what, 'A');
    ASSERT_EQ(arc.points.size(), 3u);
    EXPECT_FLOAT_EQ(arc.points[1].x, 10.0f);  // from the first leg
    EXPECT_NEAR(arc.points[2].x, 0.0f, 1e-5f);  // to the second, on the same circle
    EXPECT_NEAR(arc.points[2].y, 10.0f, 1e-5f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "90.0");
}

TEST_F(DimensionTest, RadialValuesAndTheSideOfTheirText) {
    struct Case {
        int16_t style;
        Pt p4;
        const char* value;
        bool below;  // the text starts below the leader's end
    };
    const Case cases[] = {
        {8, {20, 5, 0}, "10.000", true},         // placement 0: the diameter
        {8 + 192, {20, 5, 0}, "5.000R", true},   // placement 3: the radius
        // A leader running down to the right puts its text on the same side as one running
        // up to the right.
        {8 + 192, {20, -5, 0}, "5.000R", true},
        {8 + 192, {20, 15, 0}, "5.000R", true},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPoints(s, {{0, 0, 0}, {5, 0, 0}, {10, 5, 0}, c.p4});
        s.rec.LineType = c.style;
        EmitRadialDimension(s);
        EXPECT_EQ(s.Status, 0);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], c.value);
        EXPECT_EQ(TextPoints()[0].y < c.p4.y, c.below) << c.p4.y;
    }
}

}  // namespace
}  // namespace orfiles
