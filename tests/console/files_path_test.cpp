#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/files.h"
#include "files_test_support.h"

namespace orfiles {
namespace {

using testing::ChangeDirectory;
using testing::TempDir;
using testing::Upper;

class DosPathTest : public ::testing::Test {
  protected:
    void SetUp() override { tmp.Write("Draw/Sub/Plan.ODW", "x"); }
    TempDir tmp;
};

TEST_F(DosPathTest, AbsoluteNamesResolveCaseInsensitivelyPerComponent) {
    struct Case {
        std::string dos, host;
    };
    const std::vector<Case> cases = {
        {tmp.Dos("Draw\\Sub\\Plan.ODW"), tmp.Host("Draw/Sub/Plan.ODW")},
        {Upper(tmp.Dos("Draw\\Sub\\Plan.ODW")), tmp.Host("Draw/Sub/Plan.ODW")},
        {"c:" + tmp.Host("draw/sub/plan.odw"), tmp.Host("Draw/Sub/Plan.ODW")},
        {tmp.Dos("DRAW\\SUB\\"), tmp.Host("Draw/Sub/")},
        // A name that is not there yet keeps its spelling, in the directory that is.
        {tmp.Dos("DRAW\\NEW.DXF"), tmp.Host("Draw/NEW.DXF")},
        {tmp.Dos("NoDir\\Sub\\x.odw"), tmp.Host("NoDir/Sub/x.odw")},
        {"C:\\", "/"},
        {"C:/", "/"},
    };
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(HostPath(c.dos, host)) << c.dos;
        EXPECT_EQ(host, c.host) << c.dos;
    }
}

TEST_F(DosPathTest, RelativeNamesStayRelativeToTheCurrentDirectory) {
    ChangeDirectory cd(tmp.Host());
    struct Case {
        std::string dos, host;
    };
    const std::vector<Case> cases = {
        {"draw\\SUB\\plan.odw", "Draw/Sub/Plan.ODW"}, {"C:draw\\sub", "Draw/Sub"}, {"C:", "."},
        {"Draw\\..\\DRAW\\Sub", "Draw/../Draw/Sub"},  {"new.txt", "new.txt"},
    };
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(HostPath(c.dos, host)) << c.dos;
        EXPECT_EQ(host, c.host) << c.dos;
    }
}

TEST_F(DosPathTest, AnExactSpellingWinsOverOtherCases) {
    tmp.Write("Draw/Sub/plan.odw", "y");
    std::string host;
    ASSERT_TRUE(HostPath(tmp.Dos("Draw\\Sub\\plan.odw"), host));
    EXPECT_EQ(host, tmp.Host("Draw/Sub/plan.odw"));
    ASSERT_TRUE(HostPath(tmp.Dos("Draw\\Sub\\Plan.ODW"), host));
    EXPECT_EQ(host, tmp.Host("Draw/Sub/Plan.ODW"));
}

TEST_F(DosPathTest, OtherDrivesDoNotExist) {
    FileServices f;
    for (std::string name : {"A:\\PLAN.ODW", "d:plan.odw", "Z:"}) {
        std::string host = "unchanged";
        EXPECT_FALSE(HostPath(name, host)) << name;
        int16_t handle = 1, error = 0;
        OpenFile(f, name, 0, handle, error);
        EXPECT_EQ(error, 15) << name;
        EXPECT_EQ(handle, 0);
        CreateFile(f, name, 0, handle, error);
        EXPECT_EQ(error, 15) << name;
        int16_t exists = 0;
        FileExists(f, name, exists);
        EXPECT_EQ(exists, -1) << name;
        EXPECT_EQ(DiskFreeAt(f, name), -1) << name;
    }
}

TEST_F(DosPathTest, CreatesANewFileInAMixedCaseDirectory) {
    FileServices f;
    int16_t handle = 0, error = -1;
    CreateFile(f, Upper(tmp.Dos("Draw\\Sub\\Out.dxf")), 0, handle, error);
    ASSERT_EQ(error, 0);
    WriteLine(f, "0", handle, error);
    CloseFile(f, handle);
    EXPECT_EQ(tmp.Read("Draw/Sub/OUT.DXF"), "0\r\n");

    // Opened again under another spelling, it is the same file.
    OpenFile(f, tmp.Dos("draw\\sub\\out.DXF"), 0, handle, error);
    ASSERT_EQ(error, 0);
    std::string text;
    int16_t status = -1;
    ReadLine(f, 255, text, handle, status);
    EXPECT_EQ(text, "0");
    CloseFile(f, handle);
}

TEST_F(DosPathTest, LongPathsAreNotCut) {
    std::string deep = "Draw/" + std::string(200, 'd') + "/" + std::string(120, 'f') + ".ODW";
    tmp.Write(deep, "long\r\n");
    std::string dos = Upper(tmp.Dos(deep));
    ASSERT_GT(dos.size(), 320u);
    FileServices f;
    int16_t handle = 0, error = -1, status = -1;
    OpenFile(f, dos, 0, handle, error);
    ASSERT_EQ(error, 0);
    std::string text;
    ReadLine(f, 255, text, handle, status);
    EXPECT_EQ(text, "long");
    CloseFile(f, handle);
}

}  // namespace
}  // namespace orfiles
