#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "export/emit_recorder.h"
#include "export/handlers.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

using test::EmittedCalls;
using test::Pt;
using test::SetPoints;
using test::TestSession;

constexpr float kPiF = 3.141592654f;

TEST(Angles, DirectionAndSweep) {
    struct Dir {
        float dx, dy, angle;
    };
    for (const Dir c : {Dir{0, 0, 0}, Dir{-1, 0, kPiF}, Dir{0.00005f, -1, -kPiF / 2},
                        Dir{-0.00005f, -1, -kPiF / 2}, Dir{0, 2, kPiF / 2}, Dir{1, 1, kPiF / 4},
                        Dir{-1, -1, 5 * kPiF / 4}, Dir{1, -1, -kPiF / 4}}) {
        float a = 99;
        DirectionAngle(c.dx, c.dy, a);
        EXPECT_NEAR(a, c.angle, 1e-6) << c.dx << "," << c.dy;
    }
    struct Sweep {
        float a1, a2, sweep;
    };
    for (const Sweep c :
         {Sweep{1, 1, 0}, Sweep{3, 1, 2 * kPiF - 2}, Sweep{1, 3, 2}, Sweep{-1, 6, 7 - 2 * kPiF},
          // A full turn as a DXF arc from 0 to 360 degrees arrives.
          Sweep{0, static_cast<float>(2 * 3.141592654), 2 * kPiF}}) {
        float w = 99;
        SweepAngle(c.a1, c.a2, w);
        EXPECT_NEAR(w, c.sweep, 1e-6) << c.a1 << " to " << c.a2;
    }
}

TEST(Distances, TwoAndThreeDimensions) {
    float dx, dy, dz, d;
    Distance2D(1, 1, 4, 5, dx, dy, d);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    EXPECT_FLOAT_EQ(d, 5);
    Distance3D(1, 2, 3, 3, 5, 9, dx, dy, dz, d);
    EXPECT_EQ(dz, 6);
    EXPECT_FLOAT_EQ(d, 7);
    Distance3D(1, 2, 3, 1, 2, 3, dx, dy, dz, d);
    EXPECT_EQ(d, 0);
}

TEST(PlaneNormalTest, StatusAndOrientation) {
    struct Case {
        Pt p1, p2, p3;
        int orient;
        int16_t status;
        Pt n;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, 0, 27, {0, 0, 1}},      // a point twice
        {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}, 0, 27, {0, 0, 1}},      // collinear
        {{0, 0, 0}, {200, 0, 0}, {0, 200, 0}, 0, 0, {0, 0, 1}},   // long enough
        {{0, 0, 0}, {0, 200, 0}, {200, 0, 0}, 0, 0, {0, 0, -1}},  // clockwise
        {{0, 0, 0}, {0, 200, 0}, {200, 0, 0}, 1, 0, {0, 0, 1}},   // turned up
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, -1, {0, 0, 1}},      // short, still used
        {{0, 0, 0}, {0, 0, 200}, {200, 0, 0}, 1, 0, {0, -1, 0}},  // y > 0 turned
        {{0, 0, 0}, {0, 200, 0}, {0, 0, 200}, 1, 0, {-1, 0, 0}},  // x > 0 turned
    };
    for (const Case& c : cases) {
        float nx, ny, nz;
        int16_t status = 5;
        PlaneNormal(c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x, c.p3.y, c.p3.z, nx, ny,
                    nz, c.orient, status);
        EXPECT_EQ(status, c.status);
        EXPECT_NEAR(nx, c.n.x, 1e-6);
        EXPECT_NEAR(ny, c.n.y, 1e-6);
        EXPECT_NEAR(nz, c.n.z, 1e-6);
    }
    EXPECT_TRUE(SamePoint3D(1, 2, 3, 1, 2, 3));
    EXPECT_FALSE(SamePoint3D(0.0f, 2, 3, -0.0f, 2, 3));  // bitwise
}

TEST(PlaneFrameTest, TiltedPlaneGoesFlatAndBack) {
    TestSession t;
    Session& s = *t;
    // A plane through the x axis, tilted 30 degrees up from x-y; the first triple is
    // short (status -1) and the best of the others is taken.
    const float c = std::cos(kPiF / 6), sn = std::sin(kPiF / 6);
    SetPoints(s, {{1, 2, 3}, {4, 2, 3}, {1, 2 + 2 * c, 3 + 2 * sn}, {3, 2 + c, 3 + sn}});
    PlaneFrame(s, 1);
    float zPlane = 0;
    for (int i = 1; i <= 4; ++i) {
        float x = s.rec.PointX[i], y = s.rec.PointY[i], z = s.rec.PointZ[i];
        ToPlane(s, x, y, z);
        if (i == 1) zPlane = z;
        EXPECT_NEAR(z, zPlane, 1e-5) << i;  // every point at one height
        FromPlane(s, x, y, z);
        EXPECT_NEAR(x, s.rec.PointX[i], 1e-5);
        EXPECT_NEAR(y, s.rec.PointY[i], 1e-5);
        EXPECT_NEAR(z, s.rec.PointZ[i], 1e-5);
    }
    // The frame keeps distances within the plane.
    float x1 = 1, y1 = 2, z1 = 3, x2 = 4, y2 = 2, z2 = 3;
    ToPlane(s, x1, y1, z1);
    ToPlane(s, x2, y2, z2);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 3, 1e-5);

    // A flat drawing keeps its coordinates.
    SetPoints(s, {{0, 0, 5}, {300, 0, 5}, {0, 300, 5}});
    PlaneFrame(s, 1);
    float x = 7, y = 8, z = 5;
    ToPlane(s, x, y, z);
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(y, 8);
    EXPECT_FLOAT_EQ(z, 5);
}

TEST(IsConvexTest, OneWayTurnsOnly) {
    // Slot 0 unused.
    const float sqX[] = {0, 0, 4, 4, 0, 0}, sqY[] = {0, 0, 0, 4, 4, 0};
    EXPECT_TRUE(IsConvex(5, sqX, sqY));
    const float dartX[] = {0, 0, 4, 1, 0, 0}, dartY[] = {0, 0, 0, 1, 4, 0};
    EXPECT_FALSE(IsConvex(5, dartX, dartY));
    const float bowX[] = {0, 0, 4, 0, 4, 0}, bowY[] = {0, 0, 0, 4, 4, 0};
    EXPECT_FALSE(IsConvex(5, bowX, bowY));
    EXPECT_TRUE(IsConvex(2, sqX, sqY));
}

struct HandlerFixture : ::testing::Test {
    TestSession t;
    Session& s = *t;
    void SetUp() override {
        EmittedCalls().clear();
        SetEmitterOverride(s, &test::kEmitRecorder);
        s.Status = 0;
    }
    const std::vector<test::Emitted>& calls() const { return EmittedCalls(); }
};

void ExpectPoint(const Pt& p, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

using DrawPolylineTest = HandlerFixture;

TEST_F(DrawPolylineTest, OnePointIsDoubledNoPointDrawsNothing) {
    SetPoints(s, {{2, 3, 4}});
    DrawPolyline(s);
    ASSERT_EQ(calls().size(), 1u);
    ASSERT_EQ(calls()[0].points.size(), 2u);
    ExpectPoint(calls()[0].points[1], 2, 3, 4);
    s.rec.PointCount = 0;
    DrawPolyline(s);
    EXPECT_EQ(calls().size(), 1u);
}

using ArrowTest = HandlerFixture;

TEST_F(ArrowTest, FourPointsDrawShaftAndOpenHead) {
    // Shaft (0,0)-(10,0); the last two points are 2 apart: the mark size.
    SetPoints(s, {{0, 0, 1}, {10, 0, 1}, {50, 50, 0}, {50, 52, 0}});
    s.rec.LineType = 1;
    s.rec.LineWidth = 0.5f;
    EmitArrowLine(s);
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(s.rec.LineType, 1);
    EXPECT_EQ(s.rec.LineWidth, 0.5f);
    ASSERT_EQ(calls().size(), 2u);
    ASSERT_EQ(calls()[0].points.size(), 2u);
    EXPECT_EQ(calls()[0].lineType, 0);
    EXPECT_EQ(calls()[0].lineWidth, 0.0f);
    ASSERT_EQ(calls()[1].points.size(), 3u);
    ExpectPoint(calls()[1].points[0], 8, 0.4f, 1);
    ExpectPoint(calls()[1].points[1], 10, 0, 1);
    ExpectPoint(calls()[1].points[2], 8, -0.4f, 1);
}

TEST_F(ArrowTest, MarkKinds) {
    struct Case {
        int16_t mark;
        char what;
        std::vector<Pt> mark_points;
    };
    const Case cases[] = {
        {2, 'L', {{11, 1, 0}, {9, -1, 0}}},                  // slash
        {3, 'A', {{10, 0, 0}, {9.5f, 0, 0}, {9.5f, 0, 0}}},  // circle, radius S/4
        {4, 'L', {{8, 0.4f, 0}, {10, 0, 0}, {8, -0.4f, 0}, {8, 0.4f, 0}}},
        {5, 'L', {{7, 0.3f, 0}, {10, 0, 0}, {7, -0.3f, 0}, {7, 0.3f, 0}}},
    };
    for (const Case& c : cases) {
        EmittedCalls().clear();
        SetPoints(s, {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {2, 0, 0}});
        s.rec.LineType = c.mark;
        EmitArrowLine(s);
        EXPECT_EQ(s.Status, 0);
        ASSERT_EQ(calls().size(), 2u) << c.mark;
        EXPECT_EQ(calls()[1].what, c.what);
        ASSERT_EQ(calls()[1].points.size(), c.mark_points.size()) << c.mark;
        for (size_t i = 0; i < c.mark_points.size(); ++i) {
            const Pt& p = c.mark_points[i];
            ExpectPoint(calls()[1].points[i], p.x, p.y, p.z);
        }
    }
    // Kind 6 draws the remaining points as a circle; other kinds only the shaft.
    for (const int16_t mark : {6, 0, 9}) {
        EmittedCalls().clear();
        SetPoints(s, {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {0, 0, 0}, {2, 0, 0}});
        s.rec.LineType = mark;
        EmitArrowLine(s);
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].what, mark == 6 ? 'A' : 'L');
        EXPECT_EQ(calls()[0].points.size(), 3u);
        EXPECT_EQ(s.rec.LineType, mark);
    }
}

TEST_F(ArrowTest, MalformedArrowsEndTheExport) {
    SetPoints(s, {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}});  // too few points
    s.rec.LineType = 1;
    EmitArrowLine(s);
    EXPECT_EQ(s.Status, 27);
    // A last shaft segment of 0.01 or less gives no direction for the mark.
    s.Status = 0;
    SetPoints(s, {{0, 0, 0}, {0.01f, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    s.rec.LineType = 1;
    EmitArrowLine(s);
    EXPECT_EQ(s.Status, 27);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(s.rec.LineType, 1);
}

using CurveTest = HandlerFixture;

// The points of all pieces, each piece starting where the previous one ended.
std::vector<Pt> Joined(const std::vector<test::Emitted>& calls) {
    std::vector<Pt> all;
    for (const auto& c : calls) {
        EXPECT_EQ(c.what, 'L');
        EXPECT_LE(c.points.size(), 200u);
        if (!all.empty()) {
            EXPECT_EQ(all.back().x, c.points.front().x);
            EXPECT_EQ(all.back().y, c.points.front().y);
        }
        all.insert(all.end(), c.points.begin() + (all.empty() ? 0 : 1), c.points.end());
    }
    return all;
}

TEST_F(CurveTest, TwoPointsBecomeThreeAndTheCurvePassesThroughItsPoints) {
    SetPoints(s, {{0, 0, 0}, {10, 0, 0}});
    EmitCurve(s);
    std::vector<Pt> pts = Joined(calls());
    // Second point doubled: two spans of twelve chords (the doubled span 0.1 long).
    ASSERT_EQ(pts.size(), 25u);
    ExpectPoint(pts[12], 10, 0, 0);
    ExpectPoint(pts[24], 10, 0, 0);

    EmittedCalls().clear();
    SetPoints(s, {{0, 0, 0}, {10, 10, 1}, {20, 0, 2}, {30, 10, 3}});
    EmitCurve(s);
    pts = Joined(calls());
    ASSERT_EQ(pts.size(), 37u);
    ExpectPoint(pts[12], 10, 10, 1, 1e-4f);
    ExpectPoint(pts[24], 20, 0, 2, 1e-4f);
    ExpectPoint(pts[36], 30, 10, 3);
    EXPECT_GT(pts[6].y, 5.0f);  // bulges between the points, not a straight chord
}

TEST_F(CurveTest, ClosedCurveRunsSmoothlyThroughItsStart) {
    SetPoints(s, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}, {10, 0, 0}});
    EmitCurve(s);
    const std::vector<Pt> pts = Joined(calls());
    ASSERT_EQ(pts.size(), 49u);  // four spans, the added ends are not drawn
    ExpectPoint(pts.front(), 10, 0, 0);
    ExpectPoint(pts.back(), 10, 0, 0);
    // Leaving and entering the start point both run vertically, as on a circle.
    EXPECT_GT(pts[1].y, 0.0f);
    EXPECT_NEAR(pts[1].x, pts[47].x, 1e-3);
    EXPECT_NEAR(pts[1].y, -pts[47].y, 1e-3);
}

TEST_F(CurveTest, LongCurvesAreDrawnInPiecesAnd199PointsAreNotClosed) {
    struct Case {
        int points;
        size_t drawn;
    };
    // 198 points with equal ends: closed, 197 spans; 199: no room for the added ends.
    for (const Case c : {Case{198, 197 * 12 + 1}, Case{199, 198 * 12 + 1}}) {
        EmittedCalls().clear();
        s.rec.PointCount = static_cast<int16_t>(c.points);
        for (int i = 1; i < c.points; ++i) {
            const float a = 2 * kPiF * (i - 1) / (c.points - 1);
            s.rec.PointX[i] = 100 * std::cos(a);
            s.rec.PointY[i] = 100 * std::sin(a);
            s.rec.PointZ[i] = 0;
        }
        s.rec.PointX[c.points] = s.rec.PointX[1];
        s.rec.PointY[c.points] = s.rec.PointY[1];
        s.rec.PointZ[c.points] = s.rec.PointZ[1];
        EmitCurve(s);
        EXPECT_GT(calls().size(), 10u);
        EXPECT_EQ(Joined(calls()).size(), c.drawn) << c.points;
    }
}

using ConicTest = HandlerFixture;

TEST_F(ConicTest, CirclesGoToTheCircleRouter) {
    struct Case {
        int16_t kind;
        std::vector<Pt> in;
        std::vector<Pt> out;  // centre, start, end
    };
    const Case cases[] = {
        // Centre and a point: a full circle.
        {kind::Circle, {{1, 1, 2}, {3, 1, 2}}, {{1, 1, 2}, {3, 1, 2}, {3, 1, 2}}},
        // Only a centre: radius 0.01.
        {kind::Circle, {{1, 1, 2}}, {{1, 1, 2}, {1, 1.01f, 2}, {1, 1.01f, 2}}},
        // Clockwise arc: start and end exchanged.
        {kind::Arc, {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}, {{0, 0, 0}, {0, 5, 0}, {5, 0, 0}}},
        {kind::ArcCcw, {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}, {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}},
        // A half circle: its end lies across the centre on the circle.
        {kind::ArcCcw, {{0, 0, 0}, {10, 0, 0}, {-10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}, {-10, 0, 0}}},
        // An ellipse whose axes differ by less than 1 % is a circle.
        {kind::Circle, {{0, 0, 0}, {10, 0, 0}, {0, 9.95f, 0}}, {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
        // Axis points given: the minor axis end is point 7.
        {kind::ArcCcw,
         {{0, 0, 0}, {10, 0, 0}, {-10, 0, 0}, {}, {}, {10, 0, 0}, {0, 10.05f, 0}},
         {{0, 0, 0}, {10, 0, 0}, {-10, 0, 0}}},
    };
    for (const Case& c : cases) {
        EmittedCalls().clear();
        s.rec.EntityType = c.kind;
        s.rec.PointCount = 0;
        for (const Pt& p : c.in) {
            ++s.rec.PointCount;
            s.rec.PointX[s.rec.PointCount] = p.x;
            s.rec.PointY[s.rec.PointCount] = p.y;
            s.rec.PointZ[s.rec.PointCount] = p.z;
        }
        EmitConic(s);
        EXPECT_EQ(s.Status, 0);
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].what, 'A');
        ASSERT_EQ(calls()[0].points.size(), 3u);
        for (int i = 0; i < 3; ++i)
            ExpectPoint(calls()[0].points[i], c.out[i].x, c.out[i].y, c.out[i].z);
    }
}

TEST_F(ConicTest, EllipsesBecomePolylines) {
    // A tilted ellipse, a = 10, b = 5, major axis at 30 degrees, centre (1, 2, 3).
    const float c = std::cos(kPiF / 6), sn = std::sin(kPiF / 6);
    auto onEllipse = [&](float t) {
        const float u = 10 * std::cos(t), v = 5 * std::sin(t);
        return Pt{1 + u * c - v * sn, 2 + u * sn + v * c, 3};
    };
    const Pt p2 = onEllipse(0), p3 = onEllipse(1.0f);
    s.rec.EntityType = kind::Circle;
    SetPoints(s, {{1, 2, 3}, p2, p3});
    EmitConic(s);
    EXPECT_EQ(s.Status, 0);
    ASSERT_EQ(calls().size(), 1u);
    const std::vector<Pt>& full = calls()[0].points;
    ASSERT_EQ(full.size(), 41u);  // a full turn from the angle of point 3
    for (size_t i = 0; i < full.size(); ++i) {
        const Pt want = onEllipse(1.0f + 2 * kPiF * i / 40);
        ExpectPoint(full[i], want.x, want.y, want.z, 1e-3f);
    }

    // Clockwise from the major axis end to the angle of point 3: 2 pi - 1 of the turn.
    EmittedCalls().clear();
    s.rec.EntityType = kind::Arc;
    SetPoints(s, {{1, 2, 3}, p2, p3});
    EmitConic(s);
    ASSERT_EQ(calls().size(), 1u);
    const std::vector<Pt>& cw = calls()[0].points;
    ExpectPoint(cw.front(), p2.x, p2.y, 3, 1e-3f);
    ExpectPoint(cw.back(), p3.x, p3.y, 3, 1e-3f);
    const Pt second = onEllipse(-2 * kPiF / 40);
    ExpectPoint(cw[1], second.x, second.y, 3, 1e-3f);
    EXPECT_EQ(cw.size(), 35u);  // ceil((2 pi - 1) / 9 degrees) chords
}

TEST_F(ConicTest, MalformedConics) {
    struct Case {
        int16_t kind;
        std::vector<Pt> in;
    };
    const Case cases[] = {
        {kind::Circle, {}},
        {kind::Arc, {{0, 0, 0}, {5, 0, 0}}},                 // no end point
        {kind::ArcCcw, {{0, 0, 0}, {5, 0, 0}, {5, 0, 7}}},   // end equal to start
        {kind::Circle, {{0, 0, 0}, {5, 0, 0}, {-6, 0, 0}}},  // on the axis, beyond it
        {kind::Circle, {{0, 0, 0}, {5, 0, 0}, {20, 1, 0}}},  // outside the axis length
    };
    for (const Case& c : cases) {
        s.Status = 0;
        s.rec.EntityType = c.kind;
        s.rec.PointCount = 0;
        for (const Pt& p : c.in) {
            ++s.rec.PointCount;
            s.rec.PointX[s.rec.PointCount] = p.x;
            s.rec.PointY[s.rec.PointCount] = p.y;
            s.rec.PointZ[s.rec.PointCount] = p.z;
        }
        EmitConic(s);
        EXPECT_EQ(s.Status, 27) << c.in.size();
    }
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace orfiles
