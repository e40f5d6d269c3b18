// Subfigure instances through the block expansion the readers share: copies of arcs keep the
// side they run on whatever turns them over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/circle_arc.h"
#include "import/iges_test_support.h"
#include "store/entity_record.h"

namespace orfiles::test {
namespace {

// The point halfway along the drawn arc.
std::array<double, 3> MidPoint(const StoredEntity& e) {
    EntityRecord r;
    r.PointCount = static_cast<int16_t>(e.points.size());
    for (size_t i = 0; i < e.points.size(); ++i) {
        r.PointX[i + 1] = e.points[i][0];
        r.PointY[i + 1] = e.points[i][1];
        r.PointZ[i + 1] = e.points[i][2];
    }
    CircleArcShape a;
    EXPECT_TRUE(ReadCircleArc(r, a));
    const double t = a.start + CircleArcSweep(a) / 2;
    const double u = a.radius * std::cos(t), v = a.radius * std::sin(t);
    return {a.centre[0] + u * a.axisX[0] + v * a.axisY[0],
            a.centre[1] + u * a.axisX[1] + v * a.axisY[1],
            a.centre[2] + u * a.axisX[2] + v * a.axisY[2]};
}

struct PlacedArc {
    const char* what;
    const char* matrix;  // the instance's 124 parameters, empty for none
    std::array<double, 3> mid;
};

TEST(IgesSubfigures, CopiedArcsRunOnTheSideTheirInstancePutsThem) {
    const double h = std::sqrt(0.5);
    const PlacedArc cases[] = {
        {"as defined", "", {h, h, 0}},
        {"turned over about x", "124,1.,0.,0.,0.,0.,-1.,0.,0.,0.,0.,-1.,0.;", {h, -h, 0}},
        {"turned over about y", "124,-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,-1.,0.;", {-h, h, 0}},
        {"a quarter turn, moved", "124,0.,-1.,0.,100.,1.,0.,0.,0.,0.,0.,1.,0.;", {100 - h, h, 0}},
        {"tilted up about x", "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;", {h, 0, h}},
        // Matrices that mirror: no turn gives these.
        {"mirrored in x", "124,-1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.;", {5 - h, h, 0}},
        {"mirrored in y", "124,1.,0.,0.,0.,0.,-1.,0.,0.,0.,0.,1.,0.;", {h, -h, 0}},
        {"mirrored across y = x", "124,0.,1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.;", {h, h, 0}},
    };
    for (const PlacedArc& c : cases) {
        SCOPED_TRACE(c.what);
        IgesBuilder b;
        // A quarter of the unit circle from (1, 0) to (0, 1).
        const int arc =
            b.Add(IgesDirectory{100, 0, 0, 0, 0, 0, "00020000"}, "100,0.,0.,0.,1.,0.,0.,1.;");
        const int def = b.Add(308, "308,0,1HA,1," + std::to_string(arc) + ";");
        IgesDirectory placed{408};
        if (*c.matrix != '\0') placed.matrix = b.Add(124, c.matrix);
        b.Add(placed, "408," + std::to_string(def) + ",0.,0.,0.,1.;");
        TestSession t;
        const auto e = ReadIgesKept(*t, b.Text());
        ASSERT_EQ(e.size(), 1u);
        ASSERT_EQ(e[0].kind, kind::CircleArc);
        const auto mid = MidPoint(e[0]);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-4) << "axis " << i;
    }
}

}  // namespace
}  // namespace orfiles::test
