// Our EPS files as Ghostscript reads them, and beside the DXF of the same drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "support/test_support.h"

namespace orfiles {
namespace {

using test::TempDir;

const std::string kSourceDir = std::string(ORFILES_TEST_FIXTURES) + "/../..";

bool Have(const char* command) {
    return std::system((std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Capture(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    if (pclose(p) != 0) out += "\nexit status not 0";
    return out;
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool ParseBox(const std::string& text, const char* label, Box& b) {
    std::smatch m;
    const std::regex re(std::string(label) + " *([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)");
    if (!std::regex_search(text, m, re)) return false;
    b = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
    return true;
}

std::string Convert(const TempDir& dir, const std::string& from, const std::string& input,
                    const std::string& to) {
    const std::string out = dir / ("out." + to);
    const test::Outcome o = test::RunOrfiles({"convert", "--from", from, "--to", to, input, "-o", out});
    EXPECT_EQ(o.status, 0) << o.err;
    return out;
}

// Ghostscript draws the file without an error, and its ink lies within the box we declared.
void ExpectInkInsideTheBox(const std::string& eps) {
    const std::string gs = Capture("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox " + eps);
    Box ink, declared;
    ASSERT_TRUE(ParseBox(gs, "%%HiResBoundingBox:", ink)) << gs;
    ASSERT_EQ(gs.find("Error"), std::string::npos) << gs;
    ASSERT_EQ(gs.find("exit status"), std::string::npos) << gs;
    ASSERT_TRUE(ParseBox(test::ReadFile(eps), "%%BoundingBox:", declared));
    EXPECT_GE(ink.x0, declared.x0 - 1.0) << gs;
    EXPECT_GE(ink.y0, declared.y0 - 1.0) << gs;
    EXPECT_LE(ink.x1, declared.x1 + 1.0) << gs;
    EXPECT_LE(ink.y1, declared.y1 + 1.0) << gs;
    EXPECT_GT(ink.x1 - ink.x0, 100.0) << gs;  // something was drawn
}

TEST(PostScriptWithGhostscript, DrawingsAreDrawnInsideTheirBoundingBox) {
    if (!Have("gs --version")) GTEST_SKIP() << "Ghostscript is not installed";
    struct Case {
        const char* from;
        std::string input;
    };
    const Case cases[] = {
        {"odw", kSourceDir + "/tests/fixtures/native/figures.odw"},
        {"odw", kSourceDir + "/tests/fixtures/native/texts.odw"},
        {"qf3", kSourceDir + "/samples/cube.qf3"},
        {"odw", kSourceDir + "/tests/fixtures/native/dimensions.odw"},
        // A thick outline along the drawing's edges: its ink runs past the drawing.
        {"odw", kSourceDir + "/tests/fixtures/native/thick.odw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        ExpectInkInsideTheBox(Convert(dir, c.from, c.input, "eps"));
    }
}

TEST(PostScriptWithGhostscript, TheDrawingLooksAsItsDxfDoes) {
    if (!Have("gs --version")) GTEST_SKIP() << "Ghostscript is not installed";
    if (!test::PythonImports("ezdxf, numpy, PIL")) GTEST_SKIP() << "no ezdxf";
    for (const char* name : {"figures.odw", "dimensions.odw"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string input = kSourceDir + "/tests/fixtures/native/" + name;
        const std::string eps = Convert(dir, "odw", input, "eps");
        const std::string dxf = Convert(dir, "odw", input, "dxf");
        const std::string result = Capture("/usr/bin/python3 " + kSourceDir +
                                           "/tests/export/render_compare.py " + eps + " " + dxf);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(result, m, std::regex("distance ([0-9]+)"))) << result;
        EXPECT_LE(std::stoi(m[1]), 3) << result;
    }
}

}  // namespace
}  // namespace orfiles
