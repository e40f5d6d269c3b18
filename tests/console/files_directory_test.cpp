#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "console/files.h"
#include "files_test_support.h"

namespace orfiles {
namespace {

using testing::TempDir;
using testing::Upper;

TEST(DosWildcardTest, MatchesNameAndExtensionApart) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const std::vector<Case> cases = {
        {"*.*", "PLAN.ODW", true},
        {"*.*", "Makefile", true},
        {"*", "plan.odw", true},
        {"*", "README", true},
        {"*.DXF", "a.dxf", true},
        {"*.DXF", "a.dxf.bak", false},
        {"*.DXF", "dxf", false},
        {"*.DXF", "my.plan.dxf", true},
        {"PLAN.ODW", "plan.odw", true},
        {"PLAN", "plan.odw", false},
        {"PLAN.", "plan", true},
        {"PLAN", "plan", true},
        {"P?AN.ODW", "PLAN.ODW", true},
        {"P?AN.ODW", "PAN.ODW", false},
        {"PLAN?.ODW", "PLAN.ODW", true},
        {"PLAN?.ODW", "PLAN1.ODW", true},
        {"PLAN?.ODW", "PLAN12.ODW", false},
        {"*.QF?", "a.qf", true},
        {"*.QF?", "a.qf3", true},
        {"????????.???", "ab.c", true},
        {"P*.ODW", "plan.odw", true},
        {"P*N.ODW", "pxx.odw", true},  // DOS ignores "N"
        {"P*", "plan.odw", true},
        {"Q*", "plan.odw", false},
        {"*.odw", "PLAN.QF2", false},
        {"", "plan", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchDosWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    }
}

TEST(DirEntryTextTest, CellsAreTwelveCharacters) {
    struct Case {
        const char* name;
        bool directory, directoryMode;
        const char* cell;
    };
    const std::vector<Case> cases = {
        {"A.DXF", false, false, "A.DXF       "},
        {"Sub", true, true, "\x01Sub        "},
        {"..", true, true, "\x01..         "},
        {"ABCDEFGH.IJK", true, true,
         "\x01"
         "ABCDEFGH.IJ"},
        {"Sub", true, false, "Sub         "},
        {"a_very_long_drawing.dxf", false, false, "a_very_long_"},
    };
    for (const Case& c : cases) {
        DirEntry e;
        e.name = c.name;
        e.directory = c.directory;
        EXPECT_EQ(DirEntryText(e, c.directoryMode), c.cell) << c.name;
    }
}

class ListDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"b.dxf", "A.DXF", "c.odw", ".hidden.dxf", "Sub/inner.dxf"}) {
            tmp.Write(name, "0123456789");
        }
        tmp.MakeDir("Zeta");
        tmp.MakeDir(".git");
        f.diskFreeOverride = 123456;
    }
    std::vector<std::string> List(const std::string& pattern, int16_t& kind, int32_t& free) {
        std::vector<DirEntry> table(3);  // whatever the table held before is replaced
        ListDirectory(f, pattern, table, kind, free);
        std::vector<std::string> names;
        for (const DirEntry& e : table) names.push_back(e.name);
        return names;
    }
    TempDir tmp;
    FileServices f;
};

TEST_F(ListDirectoryTest, FileAndDirectoryModes) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string pattern;
        int16_t kind;
        Names names;
    };
    const std::vector<Case> cases = {
        {tmp.Dos("*.*"), 0x1000 | 600, {"A.DXF", "b.dxf", "c.odw"}},
        {tmp.Dos("*.*"), 0, {"A.DXF", "b.dxf", "c.odw"}},  // neither bit: file mode, room 600
        {Upper(tmp.Dos("*.dxf")), 0x1000 | 600, {"A.DXF", "b.dxf"}},
        {tmp.Dos("*.*"), 0x1000 | 1, {"A.DXF"}},  // room for one of three
        {tmp.Dos(".H*.DXF"), 0x1000 | 600, {".hidden.dxf"}},
        {tmp.Dos("*.*"), 0x2000 | 600, {"..", "Sub", "Zeta"}},
        {tmp.Dos("SUB\\*.*"), 0x1000 | 600, {"inner.dxf"}},
        {tmp.Dos("*.QF3"), 0x1000 | 600, {}},
    };
    for (const Case& c : cases) {
        int16_t kind = c.kind;
        int32_t free = 20;
        EXPECT_EQ(List(c.pattern, kind, free), c.names) << c.pattern << " kind " << c.kind;
        EXPECT_EQ(kind, static_cast<int16_t>(c.names.size())) << c.pattern;
        EXPECT_EQ(free, 123456) << c.pattern;
    }
}

TEST_F(ListDirectoryTest, RelativePatternsAndTheRoot) {
    testing::ChangeDirectory cd(tmp.Host("Sub"));
    int16_t kind = 0x1000 | 600;
    int32_t free = 0;
    EXPECT_EQ(List("*.DXF", kind, free), std::vector<std::string>{"inner.dxf"});
    kind = 0x2000 | 600;
    EXPECT_EQ(List("..\\*.*", kind, free), (std::vector<std::string>{"..", "Sub", "Zeta"}));

    kind = 0x2000 | 600;
    std::vector<std::string> root = List("C:\\*.*", kind, free);
    EXPECT_GT(kind, 0);
    EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);  // the root has no parent
    EXPECT_EQ(std::count(root.begin(), root.end(), "tmp"), 1);
}

TEST_F(ListDirectoryTest, EntriesCarryDosDateTimeAndSize) {
    std::tm local{};
    local.tm_year = 94;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31;
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tmp.Host("c.odw").c_str(), times, 0), 0);

    std::vector<DirEntry> table;
    int16_t kind = 0x1000 | 600;
    int32_t free = 0;
    ListDirectory(f, tmp.Dos("C.ODW"), table, kind, free);
    ASSERT_EQ(kind, 1);
    EXPECT_EQ(table[0].name, "c.odw");
    EXPECT_FALSE(table[0].directory);
    EXPECT_EQ(table[0].size, 10u);
    EXPECT_EQ(table[0].date, (14 << 9) | (6 << 5) | 15);
    EXPECT_EQ(table[0].time, (13 << 11) | (45 << 5) | 15);
}

TEST_F(ListDirectoryTest, SearchErrors) {
    for (std::string pattern :
         {tmp.Dos("NoDir\\*.*"), tmp.Dos("c.odw\\*.*"), std::string("D:*.*")}) {
        int16_t kind = 0x1000 | 600;
        int32_t free = 20;
        std::vector<DirEntry> table(2);
        ListDirectory(f, pattern, table, kind, free);
        EXPECT_EQ(kind, -1) << pattern;
        EXPECT_EQ(free, -1) << pattern;
        EXPECT_TRUE(table.empty());
    }
}

TEST_F(ListDirectoryTest, FileExistsFindsFilesOnly) {
    struct Case {
        std::string name;
        int16_t result;
    };
    const std::vector<Case> cases = {
        {tmp.Dos("*.DXF"), 1},       {tmp.Dos("*.QF3"), 0},         {Upper(tmp.Dos("c.odw")), 1},
        {tmp.Dos("c.odw"), 1},       {tmp.Dos("C.OD?"), 1},         {tmp.Dos("c"), 0},
        {tmp.Dos("ZETA"), 0},        {tmp.Dos("Zeta\\*.*"), 0},     {tmp.Dos("sub\\INNER.DXF"), 1},
        {tmp.Dos("NoDir\\*.*"), -1}, {tmp.Dos("NoDir\\c.odw"), -1}, {"E:\\PLAN.ODW", -1},
    };
    for (const Case& c : cases) {
        int16_t result = 7;
        FileExists(f, c.name, result);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

}  // namespace
}  // namespace orfiles
