// What the terminal back end translates: code page 437 to Unicode and back, terminal keys to
// keyboard BIOS pairs, attribute bytes to terminal colours, and mouse reports to the state of
// the mouse driver. Kept free of terminal calls so that each mapping can be checked alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/terminal_backend.h"

namespace orfiles {

// A plain ASCII stand-in for a code page 437 byte, for terminals that cannot show Unicode.
char AsciiStandIn(uint8_t ch);

// Keys: a terminal function key (KEY_UP, KEY_F(1), ...), an extended key by its terminfo
// name ("kLFT5" is Ctrl+Left), or a typed character. Nothing for keys the PC keyboard lacks.
std::optional<BiosKey> KeyFromCursesCode(int code);
std::optional<BiosKey> KeyFromExtendedName(std::string_view name);
// Alt with a character key, which terminals send as Esc followed by the character: the key's
// scan code and no character, as the keyboard BIOS gives it.
std::optional<BiosKey> AltKeyFromChar(char32_t ch);
std::optional<BiosKey> KeyFromChar(char32_t ch);

// How the terminal shows an attribute byte (background high, foreground low, CGA colours).
enum class ColourDepth { kNone, k8, k16 };
struct CellStyle {
    short fg = 7, bg = 0;  // curses colour numbers (not used without colours)
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
CellStyle StyleOfAttr(uint8_t attr, ColourDepth depth);

// One mouse report of the terminal: the cell and what each button did, in the driver's order
// (left, right, middle).
enum class ButtonChange { kNone, kPressed, kReleased, kClicked, kDoubleClicked, kTripleClicked };
struct MouseReport {
    int column = 0, row = 0;
    std::array<ButtonChange, 3> buttons{};
};
MouseReport ReportFromCurses(int column, int row, uint32_t bstate);

// The cell the terminal last reported, to turn the next report into motion counts.
struct MouseTracker {
    bool known = false;
    int column = 0, row = 0;
};
void ApplyMouseReport(const MouseReport& report, MouseTracker& tracker, MouseDriver& driver);

// Where the 80 x 25 screen sits on the terminal. A larger terminal shows it centred. A
// terminal of 24 rows, the default of most, leaves one row out: a row that is blank at the
// time (so nothing is lost), else the bottom or top row, whichever the cursor is not on.
constexpr int kMinTerminalRows = kScreenRows - 1;
struct TerminalLayout {
    int top = 0, left = 0;  // terminal cell of screen row 0, column 0
    int hidden = -1;        // the screen row left out, -1 when all rows are shown
    friend bool operator==(const TerminalLayout&, const TerminalLayout&) = default;
};
// previousHidden keeps the row left out where it was while it stays blank, so that the
// screen does not jump with every message.
TerminalLayout LayoutFor(int rows, int columns, const Screen& s, int previousHidden);
// The terminal row of a screen row; -1 for the row left out.
int TerminalRowOf(const TerminalLayout& layout, int row);
// The screen cell under a terminal cell (a mouse report), kept on the screen.
void ScreenCellOf(const TerminalLayout& layout, int terminalRow, int terminalColumn, int& row,
                  int& column);

}  // namespace orfiles
