// An arc of a mirrored plane (extrusion (0, 0, -1)) runs clockwise in the x-y plane. The
// outputs that draw arcs counter-clockwise from a start angle to an end angle must swap the
// two, or they draw the rest of the circle instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/test_support.h"

namespace orfiles {
namespace {

using test::Outcome;
using test::ReadFile;
using test::RunOrfiles;
using test::TempDir;
using test::WriteFile;

// Centre (3, 4), radius 5, 20 to 110 degrees about -z: in the drawing's x-y plane the arc runs
// from 160 down to 70 degrees, so counter-clockwise it is 70 to 160.
std::string MirroredArc() {
    return "0\nSECTION\n2\nENTITIES\n0\nARC\n8\n0\n10\n-3\n20\n4\n30\n0\n40\n5\n50\n20\n51\n110\n"
           "210\n0\n220\n0\n230\n-1\n0\nLINE\n8\n0\n10\n-10\n20\n0\n11\n10\n21\n10\n"
           "0\nENDSEC\n0\nEOF\n";
}

TEST(MirroredArcs, RunCounterClockwiseFromTheirOtherEnd) {
    TempDir dir;
    WriteFile(dir / "arc.dxf", MirroredArc());
    for (const char* to : {"eps", "gem"}) {
        const Outcome o = RunOrfiles({"convert", "--from", "dxf", "--to", to, dir / "arc.dxf",
                                      "-o", dir / ("arc." + std::string(to))});
        ASSERT_EQ(o.status, 0) << o.err;
    }
    EXPECT_NE(ReadFile(dir / "arc.eps").find(" 70.0 160.0 arc"), std::string::npos)
        << ReadFile(dir / "arc.eps");
    // The GEM arc record (opcode 11, four points, two integers, sub-function 2) ends with the
    // start and end angles in tenths of a degree.
    const std::string gem = ReadFile(dir / "arc.gem");
    auto word = [&](size_t k) {
        return static_cast<int16_t>(static_cast<uint8_t>(gem[2 * k]) |
                                    static_cast<uint8_t>(gem[2 * k + 1]) << 8);
    };
    bool found = false;
    for (size_t k = 0; 2 * (k + 13) < gem.size(); ++k) {
        if (word(k) != 11 || word(k + 1) != 4 || word(k + 2) != 2 || word(k + 3) != 2) continue;
        found = true;
        EXPECT_NEAR(word(k + 12), 700, 2);
        EXPECT_NEAR(word(k + 13), 1600, 2);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace orfiles
