// The translations of the terminal back end: glyphs, keys, colours and mouse reports.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstring>
#include <set>

#include "console/backends.h"
#include "console/curses_api.h"
#include "console/screen.h"
#include "console/terminal_mapping.h"

namespace orfiles {
namespace {

// ---- glyphs

TEST(TerminalGlyphs, BytesShowAsTheirPcGlyphs) {
    struct Case {
        uint8_t byte;
        char32_t glyph;
    };
    constexpr std::array<Case, 18> kCases{{
        {0x00, U' '},
        {0x01, U'\u263A'},
        {0x03, U'\u2665'},
        {0x10, U'\u25BA'},
        {0x1F, U'\u25BC'},
        {'A', U'A'},
        {'~', U'~'},
        {0x7F, U'\u2302'},
        {0x84, U'\u00E4'},
        {0x9A, U'\u00DC'},
        {0xB3, U'\u2502'},
        {0xC4, U'\u2500'},
        {0xC9, U'\u2554'},
        {0xDA, U'\u250C'},
        {0xDB, U'\u2588'},
        {0xF1, U'\u00B1'},
        {0xF8, U'\u00B0'},
        {0xFF, U'\u00A0'},
    }};
    for (const Case& c : kCases) {
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
    }
}

TEST(TerminalGlyphs, UpperHalfAgreesWithTheSystemsCodePage) {
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter here";
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in = static_cast<char>(byte);
        std::array<char, 8> out{};
        char* inPtr = &in;
        char* outPtr = out.data();
        size_t inLeft = 1, outLeft = out.size();
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
        uint32_t expected = 0;
        std::memcpy(&expected, out.data(), sizeof expected);
        EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(static_cast<uint8_t>(byte))), expected)
            << "byte " << byte;
    }
    iconv_close(cd);
}

TEST(TerminalGlyphs, EveryByteHasItsOwnGlyphAndTypedOnesComeBack) {
    std::set<char32_t> seen;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<uint8_t>(byte))).second)
            << "byte " << byte << " shares its glyph";
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
    }
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // the euro sign came later
    EXPECT_EQ(UnicodeToCp437(U'A'), std::nullopt);       // ASCII is typed as keys
}

TEST(TerminalGlyphs, AsciiStandInsArePrintable) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const char ch = AsciiStandIn(static_cast<uint8_t>(byte));
        EXPECT_TRUE(ch >= ' ' && ch <= '~') << "byte " << byte;
    }
    EXPECT_EQ(AsciiStandIn(0xC9), '+');  // double corner
    EXPECT_EQ(AsciiStandIn(0xCD), '=');
    EXPECT_EQ(AsciiStandIn(0xB3), '|');
    EXPECT_EQ(AsciiStandIn(0x84), 'a');
    EXPECT_EQ(AsciiStandIn('x'), 'x');
}

// ---- keys

TEST(TerminalKeys, FunctionAndCursorKeysGiveTheDialogCodes) {
    struct Case {
        int curses;
        uint8_t scan;
        uint8_t code;  // what TranslateKey makes of the pair
    };
    const std::array<Case, 22> kCases{{
        {KEY_F(1), 0x3B, 187},   {KEY_F(2), 0x3C, 188},   {KEY_F(3), 0x3D, 189},
        {KEY_F(4), 0x3E, 190},   {KEY_F(10), 0x44, 196},  {KEY_F(11), 0x85, 0x85},
        {KEY_F(12), 0x86, 0x86}, {KEY_F(13), 0x54, 0xD4}, {KEY_F(25), 0x5E, 0xDE},
        {KEY_F(49), 0x68, 0xE8}, {KEY_F(60), 0x8C, 0x8C}, {KEY_UP, 0x48, 200},
        {KEY_DOWN, 0x50, 208},   {KEY_LEFT, 0x4B, 203},   {KEY_RIGHT, 0x4D, 205},
        {KEY_PPAGE, 0x49, 201},  {KEY_NPAGE, 0x51, 209},  {KEY_HOME, 0x47, 199},
        {KEY_END, 0x4F, 207},    {KEY_IC, 0x52, 210},     {KEY_DC, 0x53, 211},
        {KEY_SLEFT, 0x4B, 203},
    }};
    for (const Case& c : kCases) {
        const auto key = KeyFromCursesCode(c.curses);
        ASSERT_TRUE(key.has_value()) << keyname(c.curses);
        EXPECT_EQ(key->scan, c.scan) << keyname(c.curses);
        EXPECT_EQ(key->ch, 0) << keyname(c.curses);
        EXPECT_EQ(TranslateKey(*key), c.code) << keyname(c.curses);
    }
    EXPECT_EQ(TranslateKey(*KeyFromCursesCode(KEY_BACKSPACE)), 8);
    EXPECT_EQ(TranslateKey(*KeyFromCursesCode(KEY_ENTER)), 13);
    EXPECT_EQ(KeyFromCursesCode(KEY_F(37)), std::nullopt);  // Ctrl+Shift+F1: no PC key
    EXPECT_EQ(KeyFromCursesCode(KEY_PRINT), std::nullopt);
}

TEST(TerminalKeys, ModifiedCursorKeysByTheirTerminfoNames) {
    struct Case {
        const char* name;
        int code;  // -1: no key
    };
    constexpr std::array<Case, 9> kCases{{
        {"kLFT5", 243},  // Ctrl+Left
        {"kRIT5", 244},
        {"kPRV5", 132},   // Ctrl+PgUp, the same code as a with diaeresis
        {"kDC6", 147},    // Ctrl+Shift+Del counts as Ctrl+Del
        {"kRIT3", 0x9D},  // Alt+Right
        {"kUP2", 200},    // Shift does not change the cursor keys
        {"kLFT7", -1},
        {"kFOO5", -1},
        {"", -1},
    }};
    for (const Case& c : kCases) {
        const auto key = KeyFromExtendedName(c.name);
        if (c.code < 0) {
            EXPECT_EQ(key, std::nullopt) << c.name;
        } else {
            ASSERT_TRUE(key.has_value()) << c.name;
            EXPECT_EQ(TranslateKey(*key), c.code) << c.name;
        }
    }
}

TEST(TerminalKeys, TypedCharactersAsBiosPairs) {
    struct Case {
        char32_t typed;
        uint8_t scan, ch;
    };
    constexpr std::array<Case, 14> kCases{{
        {U'a', 0x1E, 'a'},
        {U'Z', 0x2C, 'Z'},
        {U'1', 0x02, '1'},
        {U' ', 0x39, ' '},
        {27, 0x01, 27},
        {U'\r', 0x1C, 13},
        {U'\n', 0x1C, 13},
        {127, 0x0E, 8},
        {8, 0x0E, 8},
        {9, 0x0F, 9},
        {1, 0x1E, 1},         // Ctrl+A
        {26, 0x2C, 26},       // Ctrl+Z
        {U'\u00E4', 0, 132},  // a with diaeresis
        {U'\u00DF', 0, 0xE1},
    }};
    for (const Case& c : kCases) {
        const auto key = KeyFromChar(c.typed);
        ASSERT_TRUE(key.has_value()) << static_cast<uint32_t>(c.typed);
        EXPECT_EQ(key->scan, c.scan) << static_cast<uint32_t>(c.typed);
        EXPECT_EQ(key->ch, c.ch) << static_cast<uint32_t>(c.typed);
    }
    EXPECT_EQ(KeyFromChar(U'\u20AC'), std::nullopt);
    EXPECT_EQ(KeyFromChar(U'\u263A'), std::nullopt);
    // Typed alpha (code E0h) stays a character, not a grey cursor key.
    EXPECT_EQ(TranslateKey(*KeyFromChar(U'\u03B1')), 0xE0);
}

// ---- colours

TEST(TerminalColours, AttributesInEachColourDepth) {
    struct Case {
        uint8_t attr;
        ColourDepth depth;
        CellStyle style;
    };
    const std::array<Case, 12> kCases{{
        {0x07, ColourDepth::k16, {COLOR_WHITE, COLOR_BLACK, false, false}},
        {0x1E, ColourDepth::k16, {COLOR_YELLOW + 8, COLOR_BLUE, false, false}},
        {0x4F, ColourDepth::k16, {COLOR_WHITE + 8, COLOR_RED, false, false}},
        {0x31, ColourDepth::k16, {COLOR_BLUE, COLOR_CYAN, false, false}},
        {0x6C, ColourDepth::k16, {COLOR_RED + 8, COLOR_YELLOW, false, false}},
        {0x9A, ColourDepth::k16, {COLOR_GREEN + 8, COLOR_BLUE + 8, false, false}},
        {0x1E, ColourDepth::k8, {COLOR_YELLOW, COLOR_BLUE, true, false}},
        {0x9A, ColourDepth::k8, {COLOR_GREEN, COLOR_BLUE, true, false}},
        {0x70, ColourDepth::kNone, {7, 0, false, true}},
        {0x71, ColourDepth::kNone, {7, 0, false, true}},
        {0x1F, ColourDepth::kNone, {7, 0, true, false}},
        {0x07, ColourDepth::kNone, {7, 0, false, false}},
    }};
    for (const Case& c : kCases) {
        EXPECT_EQ(StyleOfAttr(c.attr, c.depth), c.style)
            << "attribute " << int(c.attr) << " depth " << int(c.depth);
    }
}

// ---- mouse

TEST(TerminalMouse, CursesButtonsInTheDriversOrder) {
    const MouseReport right = ReportFromCurses(3, 4, BUTTON3_PRESSED);
    EXPECT_EQ(right.column, 3);
    EXPECT_EQ(right.row, 4);
    EXPECT_EQ(right.buttons[1], ButtonChange::kPressed);
    EXPECT_EQ(right.buttons[0], ButtonChange::kNone);
    EXPECT_EQ(ReportFromCurses(0, 0, BUTTON2_RELEASED).buttons[2], ButtonChange::kReleased);
    EXPECT_EQ(ReportFromCurses(0, 0, BUTTON1_DOUBLE_CLICKED).buttons[0],
              ButtonChange::kDoubleClicked);
    for (const mmask_t nothing : {mmask_t{REPORT_MOUSE_POSITION}, mmask_t{BUTTON4_PRESSED}}) {
        const MouseReport report = ReportFromCurses(0, 0, nothing);
        for (const ButtonChange change : report.buttons) EXPECT_EQ(change, ButtonChange::kNone);
    }
}

struct TerminalMouseReports : ::testing::Test {
    MouseDriver driver;
    MouseTracker tracker;
    void Report(int column, int row, ButtonChange left = ButtonChange::kNone,
                ButtonChange right = ButtonChange::kNone) {
        ApplyMouseReport({column, row, {left, right, ButtonChange::kNone}}, tracker, driver);
    }
};

TEST_F(TerminalMouseReports, PositionAndMotionFromCells) {
    Report(10, 5);  // the first report places the pointer without motion
    EXPECT_EQ(driver.x, 84);
    EXPECT_EQ(driver.y, 44);
    EXPECT_EQ(driver.mickeysX, 0);
    EXPECT_EQ(driver.mickeysY, 0);
    Report(12, 4);
    EXPECT_EQ(driver.mickeysX, 16);
    EXPECT_EQ(driver.mickeysY, -16);
    // Beyond the 80 x 25 screen the pointer stops at its edge, and so does the motion.
    Report(120, 40);
    EXPECT_EQ(driver.x, 79 * 8 + 4);
    EXPECT_EQ(driver.y, 24 * 8 + 4);
    EXPECT_EQ(driver.mickeysX, 16 + 67 * 8);
    EXPECT_EQ(driver.mickeysY, -16 + 20 * 16);
    Report(0, 24);
    driver.mickeysX = 32760;
    Report(79, 24);
    EXPECT_EQ(driver.mickeysX, 32767);  // the counter saturates
}

TEST_F(TerminalMouseReports, ButtonsAndPressCounts) {
    Report(1, 1, ButtonChange::kPressed);
    EXPECT_EQ(driver.buttons, 1);
    Report(2, 1, ButtonChange::kPressed);  // a drag repeats the press
    EXPECT_EQ(driver.pressCount[0], 1);
    Report(3, 1, ButtonChange::kNone, ButtonChange::kPressed);
    EXPECT_EQ(driver.buttons, 3);
    Report(3, 1, ButtonChange::kReleased);
    EXPECT_EQ(driver.buttons, 2);
    Report(3, 1, ButtonChange::kNone, ButtonChange::kReleased);
    EXPECT_EQ(driver.buttons, 0);
    Report(3, 1, ButtonChange::kDoubleClicked);
    EXPECT_EQ(driver.buttons, 0);
    EXPECT_EQ(driver.pressCount[0], 3);
    EXPECT_EQ(driver.pressCount[1], 1);
    ApplyMouseReport({3, 1, {ButtonChange::kNone, ButtonChange::kNone, ButtonChange::kPressed}},
                     tracker, driver);
    EXPECT_EQ(driver.buttons, 4);
    EXPECT_EQ(driver.pressCount[2], 1);
}

TEST_F(TerminalMouseReports, TheMouseOperationsReadTheCellsBack) {
    ScriptedBackend backend;
    Console console;
    console.backend = &backend;
    backend.mouse.installed = backend.mouse.present = true;
    MouseTracker t;
    ApplyMouseReport({33, 7, {}}, t, backend.mouse);
    int16_t column = 0, row = 0, buttons = 0;
    MouseCell(console, column, row, buttons);
    EXPECT_EQ(column, 33);
    EXPECT_EQ(row, 7);
    // One row down is 16 mickeys: 4 steps of the divisor, which the key reader turns into one
    // arrow key.
    ApplyMouseReport({33, 8, {}}, t, backend.mouse);
    int16_t dx = 0, dy = 0, dz = 0;
    MouseMotion(console, dx, dy, dz, buttons);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 4);
}

}  // namespace
}  // namespace orfiles

namespace orfiles {
namespace {

// Alt+letter as the keyboard BIOS reports it: the letter's scan code without a character.
TEST(TerminalKeys, AltWithALetterIsItsScanCode) {
    EXPECT_EQ(TranslateKey(*AltKeyFromChar('f')), 0x21 + 128);
    EXPECT_EQ(TranslateKey(*AltKeyFromChar('F')), 0x21 + 128);
    EXPECT_EQ(TranslateKey(*AltKeyFromChar('x')), 0x2D + 128);
    EXPECT_FALSE(AltKeyFromChar(' ').has_value());
}

}  // namespace
}  // namespace orfiles

namespace orfiles {
namespace {

// ---- the screen's place on the terminal

Screen ScreenWithRows(std::initializer_list<int> rowsWithText) {
    Screen s;
    s.cursorShown = false;
    for (int row : rowsWithText) s.at(row, 3).ch = 'x';
    return s;
}

TEST(TerminalLayoutTest, LargerTerminalsShowTheScreenCentred) {
    const Screen s = ScreenWithRows({});
    EXPECT_EQ(LayoutFor(25, 80, s, -1), (TerminalLayout{0, 0, -1}));
    const TerminalLayout big = LayoutFor(31, 101, s, -1);
    EXPECT_EQ(big, (TerminalLayout{3, 10, -1}));
    EXPECT_EQ(TerminalRowOf(big, 0), 3);
    EXPECT_EQ(TerminalRowOf(big, 24), 27);
    int row = 0, column = 0;
    ScreenCellOf(big, 3 + 7, 10 + 40, row, column);  // a click on screen cell (7, 40)
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 40);
    ScreenCellOf(big, 0, 100, row, column);  // in the margin: the nearest screen cell
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 79);
}

// On 24 rows the row left out is one with nothing on it; only a screen full from top to bottom
// loses a row, the one away from the cursor.
TEST(TerminalLayoutTest, TwentyFourRowsLeaveOutARowWithNothingOnIt) {
    struct Case {
        const char* what;
        Screen screen;
        int previous;
        int hidden;
    };
    Screen highlighted = ScreenWithRows({24});
    for (int c = 0; c < kScreenCols; ++c) highlighted.at(23, c).attr = 0x70;
    Screen cursorOnBlankRow = ScreenWithRows({});
    cursorOnBlankRow.cursorShown = true;
    cursorOnBlankRow.row = 24;
    Screen full = ScreenWithRows({});
    for (int r = 0; r < kScreenRows; ++r) full.at(r, 0).ch = 'x';
    Screen fullCursorAtBottom = full;
    fullCursorAtBottom.cursorShown = true;
    fullCursorAtBottom.row = 24;
    Screen fullCursorHidden = fullCursorAtBottom;
    fullCursorHidden.cursorShown = false;
    // The selector's list with a message at the bottom: its only blank row is row 1.
    Screen list = ScreenWithRows({0});
    for (int r = 2; r < kScreenRows; ++r) list.at(r, 0).ch = 'x';
    const Case cases[] = {
        {"a menu: the bottom row is blank", ScreenWithRows({1, 3, 5, 19, 22}), -1, 24},
        {"a message on the bottom row", list, 24, 1},
        {"a row blank before stays left out", ScreenWithRows({1, 22}), 10, 10},
        {"until something is written there", ScreenWithRows({1, 10, 22}), 10, 24},
        {"a highlighted empty row is not blank", highlighted, -1, 22},
        {"the cursor's row is not left out", cursorOnBlankRow, -1, 23},
        {"a full screen loses its bottom row", full, 3, 24},
        {"unless the cursor is there", fullCursorAtBottom, -1, 0},
        {"a hidden cursor does not count", fullCursorHidden, -1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TerminalLayout layout = LayoutFor(24, 80, c.screen, c.previous);
        EXPECT_EQ(layout.hidden, c.hidden);
        EXPECT_EQ(layout.top, 0);
    }
}

TEST(TerminalLayoutTest, RowsAroundTheLeftOutOneMapBothWays) {
    const TerminalLayout layout{0, 0, 7};
    std::set<int> used;
    for (int row = 0; row < kScreenRows; ++row) {
        const int t = TerminalRowOf(layout, row);
        if (row == 7) {
            EXPECT_EQ(t, -1);
            continue;
        }
        EXPECT_TRUE(t >= 0 && t < 24) << row;
        EXPECT_TRUE(used.insert(t).second) << row;
        int back = 0, column = 0;
        ScreenCellOf(layout, t, 5, back, column);  // a click there finds the same row
        EXPECT_EQ(back, row);
        EXPECT_EQ(column, 5);
    }
    EXPECT_EQ(TerminalRowOf(layout, 8), 7);
    EXPECT_EQ(TerminalRowOf(layout, 24), 23);
}

}  // namespace
}  // namespace orfiles
