// "orfiles convert --from dxf" and "--from dxf3d" end to end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "import/dxf_test_support.h"
#include "native/native_test_support.h"

namespace orfiles {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

int Convert(const std::string& arguments, const std::string& errors) {
    const std::string command = std::string(ORFILES_BINARY) + " convert " + arguments +
                                " </dev/null >/dev/null 2>" + errors;
    return std::system(command.c_str());
}

TEST(DxfReadConvert, TwoAndThreeDimensionalDrawings) {
    TempDir dir;
    const std::string in = dir / "part.dxf";
    WriteFile(in, test::EntitiesFile(test::Dxf({{0, "3DLINE"},
                                                {8, "0"},
                                                {10, "0"},
                                                {20, "0"},
                                                {30, "1"},
                                                {11, "1"},
                                                {21, "1"},
                                                {31, "2"}})));
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "dxf3d" : "dxf");
        const std::string out = dir / (threeD ? "part.qf3" : "part.qf2");
        const std::string errors = dir / "errors.txt";
        ASSERT_EQ(Convert(std::string(threeD ? "--from dxf3d --to qf3 " : "--from dxf --to qf2 ") +
                              in + " -o " + out,
                          errors),
                  0)
            << ReadFile(errors);
        EXPECT_NE(ReadFile(errors).find("The translation was successful."), std::string::npos);
        test::TestSession s;
        test::ReadNative(*s, ReadFile(out));
        ASSERT_EQ(s->store.EntityCount, 1);
        float x, y, z;
        GetPoint(*s, 1, x, y, z);
        EXPECT_EQ(x, 1.0f);
        EXPECT_EQ(y, 1.0f);
        // A 3-D drawing has every z turned round; a 2-D one keeps none.
        EXPECT_EQ(z, threeD ? -2.0f : 0.0f);
    }
}

TEST(DxfReadConvert, FixturesTranslate) {
    for (const char* name : {"layers.dxf", "blocks.dxf", "polylines.dxf", "entities.dxf"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string errors = dir / "errors.txt";
        EXPECT_EQ(Convert("--from dxf --to odw " + std::string(ORFILES_TEST_FIXTURES) + "/dxf/" +
                              name + " -o " + (dir / "out.odw"),
                          errors),
                  0)
            << ReadFile(errors);
    }
}

}  // namespace
}  // namespace orfiles
