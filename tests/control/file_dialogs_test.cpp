// The file-name check and the output-name dialog, in a scratch directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "console/prompts.h"
#include "control/dialogs.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

constexpr int16_t kEsc = 27;

// The DOS name of a host path: drive C: is the host root.
std::string DosName(std::string host) {
    for (char& ch : host) {
        if (ch == '/') ch = '\\';
    }
    return "C:" + host;
}

class FileDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(old_); }
    test::TempDir dir_;
    std::filesystem::path old_;
    test::TestSession ts;
    Session& s = *ts;
};

TEST_F(FileDialogs, CheckFileNameFollowsTheDosNameRules) {
    struct Case {
        std::string_view name;
        bool valid;
    };
    const Case cases[] = {
        {"C:\\WORK\\PLAN.DXF", true},
        {"C:\\", true},
        {"PLAN", true},
        {"PLAN.", true},
        {"\\WORK\\PLAN.DXF", true},
        {"C:PLAN.DXF", true},
        {"1:X", true},
        {"a-b_c.d-e", true},
        {"C:\\WORK\\", true},
        {"C:/WORK/PLAN.DXF", true},  // the host separator counts as a backslash
        {"", false},
        {"C:", false},
        {"PLAN..DXF", false},
        {"C:\\\\WORK\\PLAN.DXF", false},
        {"CD:\\PLAN.DXF", false},
        {"PL*N.DXF", false},
        {"PLAN.D?F", false},
        // Host names: several points, points in directories, blanks, bytes above 127.
        {"plan.v2.dxf", true},
        {"my.dir\\house.odw", true},
        {"my drawings/house.odw", true},
        {"\x84X", true},
        {"WORK\\.", false},
        {".QF2", false},
        {"C:\\.hidden\\plan.odw", true},
        {":X", false},
        {"C:X:", false},
        {"A\x01B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t result = 5;
        CheckFileName(s, c.name, result);
        if (c.valid) {
            EXPECT_NE(result, -2);
            EXPECT_NE(result, 5);
        } else {
            EXPECT_EQ(result, -2);
        }
    }
}

TEST_F(FileDialogs, CheckFileNameAsksWhetherTheFileExists) {
    test::WriteFile(dir_ / "PLAN.DXF", "0\r\nEOF\r\n");
    int16_t result = 5;
    CheckFileName(s, "PLAN.DXF", result);
    EXPECT_EQ(result, 1);
    CheckFileName(s, DosName(dir_ / "PLAN.DXF"), result);
    EXPECT_EQ(result, 1);
    CheckFileName(s, "OTHER.DXF", result);
    EXPECT_EQ(result, 0);
}

TEST(RemoveBlanks, DeletesEveryBlank) {
    std::string text = " C: \\WORK  \\PLAN .DXF ";
    RemoveBlanks(text);
    EXPECT_EQ(text, "C:\\WORK\\PLAN.DXF");
}

TEST_F(FileDialogs, OutputNameIsProposedFromTheInputFile) {
    struct Case {
        std::string_view remembered, extension, want;
    };
    const Case cases[] = {
        {"C:\\WORK\\PLAN.DXF", ".QF2", "PLAN.QF2"},
        {"C:/home/work/plan.dxf", ".QF2", "plan.QF2"},
        {"PLAN", ".ODW", "PLAN.ODW"},
        {"C:\\WORK\\PLAN.DXF", "", "PLAN"},
        {"C:\\WORK\\PLAN.DXF", "EPS", "PLAN.EPS"},
        // Host names with several points lose only their last extension, as in a batch.
        {"C:/home/my.plan.odw", ".QF2", "my.plan.QF2"},
        {"C:\\WORK\\v1.2\\site.plan", ".DXF", "site.DXF"},
        {"C:my.plan.odw", "", "my.plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        s.dialogs.RememberedPath = c.remembered;
        std::string name = "old";
        ChooseOutputName(s, c.extension, name);
        EXPECT_EQ(s.Status, 0);
        EXPECT_EQ(name, c.want);
        EXPECT_EQ(ts.console.waits, 0);  // nothing was asked
    }
}

TEST_F(FileDialogs, AnInvalidNameIsAskedForAgain) {
    s.dialogs.RememberedPath = "";  // proposes ".QF2", which is no name
    ts.console.PushText("A*B\r");
    ts.console.PushText("abcdefghijklmnopqrstuvwxyz\r");
    std::string name;
    ChooseOutputName(s, ".QF2", name);
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(name, "abcdefghijklmnopqrst.QF2");  // 20 characters typed at most
    const std::string screen = ts.Screen();
    EXPECT_NE(screen.find("\n          .QF2 is invalid - Try again: A*B\n"), std::string::npos);
    EXPECT_NE(screen.find("\n          A*B.QF2 is invalid - Try again: abcdefghijklmnopqrst\n"),
              std::string::npos);

    ts.console.PushText("\x1b");
    name = "old";
    ChooseOutputName(s, ".QF2", name);
    EXPECT_EQ(s.Status, kEsc);
    EXPECT_EQ(name, "old");
}

// The input itself is never offered for re-use: writing it would destroy it unread.
TEST_F(FileDialogs, TheInputIsNoOutputWhateverItsCase) {
    test::WriteFile(dir_ / "cube.qf3", "drawing");
    s.dialogs.RememberedPath = "C:\\WORK\\CUBE.QF2";
    s.translation.InputName = "CUBE.QF3";
    ts.console.PushText("other\r");
    std::string name;
    ChooseOutputName(s, ".QF3", name);
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(name, "other.QF3");
    EXPECT_NE(ts.Screen().find("CUBE.QF3 is the input file - Try again: other"), std::string::npos)
        << ts.Screen();
    EXPECT_EQ(ts.Screen().find("re-use"), std::string::npos);
}

TEST_F(FileDialogs, AnExistingFileIsReusedOnlyWhenTheAnswerIsYes) {
    test::WriteFile(dir_ / "PLAN.QF2", "");
    s.dialogs.RememberedPath = "C:\\WORK\\PLAN.DXF";
    const std::string question = "PLAN.QF2 already exists. Do you want to re-use it? ";
    struct Case {
        std::string_view typed;
        int16_t status;
        std::string_view name;
    };
    const Case cases[] = {
        {"y", 0, "PLAN.QF2"},     {"qY", 0, "PLAN.QF2"},  {"NNEW\r", 0, "NEW.QF2"},
        {"\r\rY", 0, "PLAN.QF2"},  // an empty name proposes the same file again
        {"\x1b", kEsc, "old"},    {"n\x1b", kEsc, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ClearScreen(s.console);
        ts.console.PushText(c.typed);
        std::string name = "old";
        ChooseOutputName(s, ".QF2", name);
        EXPECT_EQ(s.Status, c.status);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(RowText(s.console.screen, 0).substr(0, 10 + question.size()),
                  "          " + question);
        EXPECT_EQ(ts.console.KeysLeft(), 0u);
    }
    // The answer is echoed after the question, the new name asked two rows below.
    ClearScreen(s.console);
    ts.console.PushText("nNEW\r");
    std::string name;
    ChooseOutputName(s, ".QF2", name);
    EXPECT_EQ(RowText(s.console.screen, 0).substr(10 + question.size(), 2), "N ");
    EXPECT_EQ(RowText(s.console.screen, 2).substr(0, 44),
              "          Enter the output drawing name: NEW");
}

// The input file is chosen in the file selector, which starts in the scratch directory.
class InputFileDialog : public FileDialogs {
  protected:
    void SetUp() override {
        FileDialogs::SetUp();
        dos_ = DosName(std::filesystem::current_path().string()) + "\\";
        s.translation.InputMask = "*.DXF";
    }
    void Push(std::initializer_list<uint8_t> codes) {
        for (uint8_t code : codes) ts.console.PushCode(code);
    }
    // What row 20 shows when the selector first waits for a key.
    void CaptureMessageRow(std::vector<std::string>& rows) {
        ts.console.PushMouse(
            [this, &rows](MouseDriver&) { rows.push_back(RowText(s.console.screen, 20)); });
    }
    std::string dos_;  // the scratch directory as the selector names it
};

constexpr uint8_t kF1 = 187, kInsert = 210, kDown = 208, kEnter = 13;

TEST_F(InputFileDialog, ATypedNameThatExistsIsChosenAndRemembered) {
    test::WriteFile(dir_ / "PLAN.DXF", "");
    Push({kF1, kInsert});
    ts.console.PushText("plan.dxf\r");
    std::string name = "old";
    ChooseInputFile(s, kSelectOne, ".DXF", name);
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(name, dos_ + "PLAN.DXF");
    EXPECT_EQ(s.dialogs.RememberedPath, name);
}

TEST_F(InputFileDialog, ANameWithoutExtensionGetsTheFormatsOne) {
    test::WriteFile(dir_ / "PLAN", "");
    test::WriteFile(dir_ / "PLAN.DXF", "");
    s.translation.InputMask = "*";
    Push({kF1, kDown, kEnter});  // the entry after [..]
    std::string name;
    ChooseInputFile(s, kSelectOne, ".DXF", name);
    EXPECT_EQ(s.Status, 0);
    EXPECT_EQ(name, dos_ + "PLAN.DXF");
    EXPECT_EQ(s.dialogs.RememberedPath, dos_ + "PLAN");  // as the selector gave it
}

TEST_F(InputFileDialog, AMissingFileOpensTheSelectorAgainWithItsName) {
    test::WriteFile(dir_ / "PLAN", "");  // but no PLAN.DXF
    s.translation.InputMask = "*";
    std::vector<std::string> rows;
    Push({kF1, kDown, kEnter});
    CaptureMessageRow(rows);
    std::string name = "old";
    ChooseInputFile(s, kSelectOne, ".DXF", name);
    EXPECT_EQ(s.Status, kEsc);
    EXPECT_EQ(name, "old");
    ASSERT_EQ(rows.size(), 1u);
    const std::string message = "          " + dos_ + "PLAN was not found. Try again: ";
    const size_t shown = std::min<size_t>(message.size(), 80);
    EXPECT_EQ(rows[0].substr(0, shown), message.substr(0, shown));
}

TEST_F(InputFileDialog, AnInvalidNameOpensTheSelectorAgainUntilEsc) {
    test::WriteFile(dir_ / "A..B.DXF", "");  // a file no name check lets through
    std::vector<std::string> rows;
    Push({kF1, kDown, kEnter});
    CaptureMessageRow(rows);
    std::string name = "old";
    ChooseInputFile(s, kSelectOne, ".DXF", name);
    EXPECT_EQ(s.Status, kEsc);
    EXPECT_EQ(name, "old");
    EXPECT_EQ(s.dialogs.RememberedPath, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "          Invalid name - Try again: " + std::string(44, ' '));
}

}  // namespace
}  // namespace orfiles
