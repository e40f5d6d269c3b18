// Host names in UTF-8 and the program's names in code page 437: converted both ways, and
// every file of a listing found again by the name the listing gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/files.h"
#include "files_test_support.h"

namespace orfiles {
namespace {

using testing::ChangeDirectory;
using testing::TempDir;

TEST(HostNames, ConvertToCodePage437WhereItCanSpellThem) {
    struct Case {
        std::string host, dos;
    };
    const std::vector<Case> cases = {
        {"plan.odw", "plan.odw"},
        {"caf\xC3\xA9.odw", "caf\x82.odw"},                  // café
        {"pl\xC3\xA4n", "pl\x84n"},                          // plän
        {"\xC3\x84rger \xC2\xBD.dxf", "\x8Erger \xAB.dxf"},  // Ärger ½
        {"\xE2\x95\x94"
         "box",
         "\xC9"
         "box"},  // a double-line corner
        // Code page 437 cannot spell these: they stay in their own bytes.
        {"\xE6\x97\xA5\xE6\x9C\xAC.odw", "\xE6\x97\xA5\xE6\x9C\xAC.odw"},  // Japanese
        {"caf\xE9.odw", "caf\xE9.odw"},                                    // Latin-1, not UTF-8
        {"\xC0\xAF.odw", "\xC0\xAF.odw"},                                  // an overlong "/"
        {"\xED\xA0\x80x", "\xED\xA0\x80x"},                                // a surrogate
        {"cut\xC3", "cut\xC3"},                                            // cut short
        // Each directory of a path on its own.
        {"/home/jos\xC3\xA9/\xE6\x97\xA5/plan.odw", "/home/jos\x82/\xE6\x97\xA5/plan.odw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(HostNameToDos(c.host), c.dos);
        // What the program holds names the same file when it is created.
        EXPECT_EQ(DosNameToHost(HostNameToDos(c.host)),
                  IsUtf8Text(c.host) ? c.host : Cp437ToUtf8(c.host));
    }
    // Typed names are code page 437; a name that is UTF-8 already (given on the command line)
    // is left alone.
    EXPECT_EQ(DosNameToHost("C:\\work\\pl\x84n.QF2"), "C:\\work\\pl\xC3\xA4n.QF2");
    EXPECT_EQ(DosNameToHost("caf\xC3\xA9.QF2"), "caf\xC3\xA9.QF2");
    EXPECT_EQ(Cp437ToUtf8("\x01\x82\xFF"), "\x01\xC3\xA9\xC2\xA0");
}

TEST(HostNames, EveryByteOfTheUpperHalfComesBack) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string dos = "n" + std::string(1, static_cast<char>(byte));
        const std::string host = Cp437ToUtf8(dos);
        EXPECT_TRUE(IsUtf8Text(host)) << byte;
        EXPECT_EQ(HostNameToDos(host), dos) << byte;
    }
}

// A directory of names in several spellings: each is listed once, in code page 437 where it
// can be, and the listed name opens that file and no other.
TEST(HostNames, ListedNamesOpenTheirOwnFiles) {
    TempDir tmp;
    const std::vector<std::string> hostNames = {
        "caf\xC3\xA9.odw",                  // café
        "caf\xE9.odw",                      // café in Latin-1
        "\xE6\x97\xA5\xE6\x9C\xAC.odw",     // Japanese
        "caf\xE2\x94\x9C\xE2\x8C\x90.odw",  // what café looks like read as code page 437
    };
    for (const std::string& n : hostNames) tmp.Write("d\xC3\xA9p\xC3\xB4t/" + n, n);
    FileServices f;
    std::vector<DirEntry> table;
    int16_t kind = 0x1000 | 20;
    int32_t free = -1;
    const std::string directory = tmp.Dos("d\xC3\xA9p\xC3\xB4t");
    ListDirectory(f, HostNameToDos(directory) + "\\*.odw", table, kind, free);
    ASSERT_EQ(kind, 4);
    std::vector<std::string> listed;
    for (const DirEntry& e : table) listed.push_back(e.name);
    for (const char* want :
         {"caf\x82.odw", "caf\xE9.odw", "\xE6\x97\xA5\xE6\x9C\xAC.odw", "caf\xC3\xA9.odw"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), want), listed.end()) << want;
    }
    for (const DirEntry& e : table) {
        SCOPED_TRACE(e.name);
        std::string host;
        ASSERT_TRUE(HostPath(HostNameToDos(directory) + "\\" + e.name, host));
        EXPECT_EQ(
            tmp.Read("d\xC3\xA9p\xC3\xB4t/" + std::filesystem::path(host).filename().string()),
            std::filesystem::path(host).filename().string());
        int16_t handle = 0, error = 0;
        OpenFile(f, HostNameToDos(directory) + "\\" + e.name, 0, handle, error);
        ASSERT_EQ(error, 0);
        std::string text;
        int16_t status = 0;
        ReadLine(f, 255, text, handle, status);
        CloseFile(f, handle);
        EXPECT_EQ(HostNameToDos(text), e.name);  // each file holds its own host name
    }
}

TEST(HostNames, TypedNamesCreateUtf8FilesAndTheDirectoryReadsBack) {
    TempDir tmp;
    tmp.MakeDir("caf\xC3\xA9");
    ChangeDirectory cd(tmp.Host("caf\xC3\xA9"));
    std::string here;
    int16_t error = 0;
    CurrentDirectory(here, 0, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(here.substr(here.size() - 5), "\\caf\x82");
    FileServices f;
    int16_t handle = 0;
    CreateFile(f, "C:\\" + here + "\\PL\x84N.QF2", 0, handle, error);
    ASSERT_EQ(error, 0);
    CloseFile(f, handle);
    EXPECT_TRUE(std::filesystem::exists(tmp.Host("caf\xC3\xA9/PL\xC3\xA4N.QF2")));
    // Found again whatever the case of its ASCII letters.
    int16_t result = 0;
    FileExists(f, "pl\x84n.qf2", result);
    EXPECT_EQ(result, 1);
    FileExists(f, "pl\x84n.*", result);
    EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace orfiles
