#include "export/rib/rib_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "control/formats.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

using test::TempDir;
using test::TestSession;
using P3 = std::array<float, 3>;

const std::string kPrologue =
    "##RenderMan RIB-Structure 1.0\n"
    "##Scene C:\\DRAWINGS\\BOX.QF3\n"
    "##Creator: Quillform File Translator\n"
    "##Creation Date: 03-07-94, 09:05:02\n"
    "version 3.03\n"
    "Display \"RenderMan\" \"framebuffer\" \"rgb\"\n"
    "Format 256 192 1\n"
    "LightSource \"distantlight\" 1\n"
    "Projection \"perspective\" \"fov\" [30]\n"
    "Translate 0.0 0.0 2000.0\n"
    "Rotate -15.0 1.0 0.0 0.0\n"
    "Rotate 30.0 0.0 1.0 0.0\n"
    "WorldBegin\n";

class RibTest : public ::testing::Test {
  protected:
    TestSession t;
    Session& s = *t;
    TempDir dir;

    void SetUp() override {
        ResetStore(s);
        s.translation.OutputFormat = format::RenderMan;
        s.exportState.emitters = EmittersFor(format::RenderMan);
        s.translation.InputName = "C:\\DRAWINGS\\BOX.QF3";
        t.console.clock = ClockReading{1994, 3, 7, 9, 5, 2, 50};
    }
    void Store(int16_t kindCode, std::vector<P3> points, int16_t colour = 1) {
        EntityRecord& r = s.rec;
        r.Color = colour;
        r.PointCount = static_cast<int16_t>(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            r.PointX[i + 1] = points[i][0];
            r.PointY[i + 1] = points[i][1];
            r.PointZ[i + 1] = points[i][2];
        }
        StoreEntity(s, kindCode);
    }
    void Group(int16_t members, int16_t colour) {
        s.rec.Color = colour;
        s.rec.PointCount = members;
        StoreEntity(s, kind::GroupHeader);
    }
    // The file with CR LF as LF; a bare LF would show as "<LF>".
    std::string Write() {
        const std::string path = dir / "out.rib";
        int16_t error = 0;
        CreateFile(s.files, path, 0, s.translation.OutputHandle, error);
        EXPECT_EQ(error, 0);
        WriteRib(s);
        CloseFile(s.files, s.translation.OutputHandle);
        std::string out;
        const std::string bytes = test::ReadFile(path);
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += "<LF>";
            out += bytes[i];
        }
        return out;
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(RibTest, ADrawingWithoutSurfacesIsTheSceneAlone) {
    Store(kind::Line, {{0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(Write(), kPrologue + "WorldEnd\n");
}

TEST_F(RibTest, FacesKeepTheirSignsAndUnits) {
    Store(kind::Face, {{1, -2, 0.5f}, {3, 0, 0}, {0, 4.25f, -1}}, 4);
    Store(kind::Face, {{0, 0, 0}, {1, 1, 1}}, 2);  // no surface: nothing
    Store(kind::Face, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 2, 0}}, 99);  // concave
    EXPECT_EQ(Write(), kPrologue +
                           "Color [0.0 0.0 1.0]\n"
                           "Polygon \"P\" [\n"
                           "1.0000 -2.0000 0.5000\n"
                           "3.0000 0.0000 0.0000\n"
                           "0.0000 4.2500 -1.0000\n"
                           "]\n"
                           "Color [0.0 1.0 0.0]\n"  // 99 is past the table: 99 mod 16 = 3
                           "Polygon \"P\" [\n"
                           "0.0000 0.0000 0.0000\n"
                           "2.0000 0.0000 0.0000\n"
                           "1.0000 1.0000 0.0000\n"
                           "2.0000 2.0000 0.0000\n"
                           "0.0000 2.0000 0.0000\n"
                           "]\n"
                           "WorldEnd\n");
}

TEST_F(RibTest, MeshCellsBetweenRows) {
    Group(3, 2);
    for (int row = 0; row < 3; ++row) {
        std::vector<P3> points;
        for (int k = 0; k < 4; ++k) points.push_back({float(k), float(row), 0.5f * row});
        Store(kind::GroupMember, points, 7);
    }
    const std::string out = Write();
    EXPECT_EQ(Count(out, "Color ["), 1u);
    EXPECT_NE(out.find("Color [1.0 0.0 0.0]"), std::string::npos);
    EXPECT_EQ(Count(out, "Polygon \"P\" ["), 6u);
    // The first cell: current[1], current[2], previous[2], previous[1].
    EXPECT_NE(out.find("Polygon \"P\" [\n0.00000 1.00000 0.50000\n1.00000 1.00000 0.50000\n"
                       "1.00000 0.00000 0.00000\n0.00000 0.00000 0.00000\n]\n"),
              std::string::npos)
        << out;
}

TEST_F(RibTest, MeshesOfUnevenShortOrCutGroups) {
    const struct {
        const char* name;
        std::vector<int> rows;  // points of each member
        int16_t count;          // the header's member count
        size_t cells;
    } cases[] = {
        {"rows of 4, 2 and 5", {4, 2, 5}, 3, 1 + 1},
        {"one row", {6}, 1, 0},
        {"no row", {}, 0, 0},
        {"count past the drawing", {3, 3}, 9, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStore(s);
        Group(c.count, 1);
        for (size_t m = 0; m < c.rows.size(); ++m) {
            std::vector<P3> points;
            for (int k = 0; k < c.rows[m]; ++k) points.push_back({float(k), float(m), 0});
            Store(kind::GroupMember, points);
        }
        const std::string out = Write();
        EXPECT_EQ(Count(out, "Polygon"), c.cells);
        EXPECT_EQ(out.substr(out.size() - 9), "WorldEnd\n");
    }
}

TEST(RibNames, ControlCharactersLeaveTheSceneLine) {
    EXPECT_EQ(RibSceneName("a\r\nWorldEnd\x1b[2J.qf3"), "a  WorldEnd [2J.qf3");
    EXPECT_EQ(RibSceneName("C:\\DRAWINGS\\H\x82USER.QF3"), "C:\\DRAWINGS\\H\x82USER.QF3");
    EXPECT_EQ(RibColorLine(16), "Color [0.0 0.0 0.0]");
    EXPECT_EQ(RibColorLine(17), "Color [1.0 1.0 1.0]");
    EXPECT_EQ(RibColorLine(-1), "Color [0.5 1.0 1.0]");
}

// ---- a whole 3-D drawing, tokenised by an independent reader and compared with ezdxf ----

TEST(RibDrawing, PolygonsAreTheFacesOfTheDxfOfTheSameDrawing) {
    if (!test::PythonImports("ezdxf"))
        GTEST_SKIP() << "ezdxf is missing";
    const std::string source = std::string(ORFILES_TEST_FIXTURES) + "/../..";
    TempDir dir;
    const std::string in = dir / "surfaces.qf3";
    test::WriteFile(in,
                    test::ReadFile(std::string(ORFILES_TEST_FIXTURES) + "/native/surfaces.qf3"));
    for (const char* to : {"rib", "dxf"}) {
        const test::Outcome o = test::RunOrfiles({"convert", "--from", "qf3", "--to", to, in});
        ASSERT_EQ(o.status, 0) << o.err;
    }
    const std::string command = "/usr/bin/python3 '" + source + "/tests/export/rib_check.py' '" +
                                (dir / "surfaces.rib") + "' '" + (dir / "surfaces.dxf") + "' 2>&1";
    int status = 0;
    const std::string out = test::CommandOutput(command, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "ok 2 faces 6 cells\n");
}

}  // namespace
}  // namespace orfiles
