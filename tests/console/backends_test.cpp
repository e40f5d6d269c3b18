#include "console/backends.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/screen.h"

namespace orfiles {
namespace {

TEST(ScriptedBackend, CodesComeBackAsTheSameCodes) {
    ScriptedBackend b;
    struct Case {
        uint8_t code;
        BiosKey key;
    };
    for (const Case& t :
         {Case{27, {1, 27}}, Case{13, {0x1C, 13}}, Case{8, {0x0E, 8}}, Case{'x', {0, 'x'}},
          Case{187, {0x3B, 0}}, Case{132, {0x04, 0}}, Case{247, {0x77, 0}}}) {
        b.PushCode(t.code);
        const BiosKey key = b.TakeKey();
        EXPECT_EQ(key.scan, t.key.scan) << int(t.code);
        EXPECT_EQ(key.ch, t.key.ch) << int(t.code);
        EXPECT_EQ(TranslateKey(key), t.code);
    }
    b.PushText("a\r\x84");
    EXPECT_EQ(b.KeysLeft(), 3u);
    EXPECT_EQ(TranslateKey(b.TakeKey()), 'a');
    EXPECT_EQ(b.TakeKey().scan, 0x1C);
    EXPECT_EQ(TranslateKey(b.TakeKey()), 0x84);
    EXPECT_EQ(b.TakeKey().ch, 27);  // empty: Esc, never a hang
}

TEST(ScriptedBackend, RowTextIsTheWholeRow) {
    ScriptedBackend b;
    Console c;
    c.backend = &b;
    ClearScreen(c);
    GotoCell(c, 3, 78);
    PutText(c, "\xC9Z", 0, 7);
    EXPECT_EQ(RowText(c.screen, 3), std::string(78, ' ') + "\xC9Z");
    EXPECT_EQ(RowText(c.screen, 25), std::string(80, ' '));
}

// Collects what a headless back end writes.
class HeadlessTest : public ::testing::Test {
  protected:
    HeadlessTest() : out(open_memstream(&buffer, &size)), b(out) { c.backend = &b; }
    ~HeadlessTest() override {
        std::fclose(out);
        std::free(buffer);
    }
    std::string Written() {
        std::fflush(out);
        return std::string(buffer, size);
    }
    void Show(int row, int column, std::string_view text) {
        GotoCell(c, row, column);
        PutText(c, text, 0, 7);
    }
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out;
    HeadlessBackend b;
    Console c;
};

TEST_F(HeadlessTest, ProgressCountersPrintOnceAtTheWait) {
    ClearScreen(c);
    Show(2, 10, "Translating A.DXF to A.QF2");
    for (int i = 1; i <= 500; ++i) {
        Show(10, 20, "Entities read: " + std::to_string(i));
        EXPECT_EQ(KeyIfReady(c), 0);  // the reader polls for Esc between entities
    }
    Show(12, 10, "The translation was successful.  Press any key to continue...");
    EXPECT_EQ(WaitKey(c), 27);
    const std::string expected =
        "Translating A.DXF to A.QF2\n"
        "Entities read: 500\n"
        "The translation was successful.\n";
    EXPECT_EQ(Written(), expected);
    b.Flush(c.screen);  // nothing changed: nothing more
    EXPECT_EQ(Written(), expected);
}

TEST_F(HeadlessTest, ARepeatedMessagePrintsAgainOnlyAfterAClear) {
    ClearScreen(c);
    Show(20, 0, "File not found.");
    b.Flush(c.screen);
    ClearArea(c, 20, 0, 20, 79, 7);
    Show(20, 0, "File not found.");
    b.Flush(c.screen);
    EXPECT_EQ(Written(), "File not found.\n");
    ClearScreen(c);
    Show(20, 0, "File not found.");
    b.Flush(c.screen);
    EXPECT_EQ(Written(), "File not found.\nFile not found.\n");
}

TEST_F(HeadlessTest, ThePromptAloneIsNotPrinted) {
    ClearScreen(c);
    Show(24, 25, "Press any key to continue...");
    Show(23, 0, "Press any key to continue.");
    Show(5, 2, "  Done \xB3 ");
    WaitKey(c);
    EXPECT_EQ(Written(), "Done \xB3\n");
}

TEST_F(HeadlessTest, ScrolledRowsAreNotPrintedAgain) {
    ClearScreen(c);
    GotoCell(c, 23, 0);
    PutText(c, "first", 0, 7);
    NewLine(c);
    PutText(c, "second", 0, 7);
    NewLine(c);  // scrolls: first and second move up a row
    PutText(c, "third", 0, 7);
    b.Flush(c.screen);
    EXPECT_EQ(Written(), "first\nsecond\nthird\n");
}

}  // namespace
}  // namespace orfiles
