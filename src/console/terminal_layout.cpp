// The place of the program's screen on the terminal: centred on a large one, one row short
// on a terminal of 24 rows.
#include <algorithm>

#include "console/terminal_mapping.h"

namespace orfiles {

namespace {

bool IsBlankGlyph(uint8_t ch) {
    return ch == ' ' || ch == 0 || ch == 0xFF;
}

// Nothing to see on the row: blank glyphs on the paper of the screen (a highlighted empty
// field is not blank), and not the row the cursor stands on.
bool RowIsBlank(const Screen& s, int row) {
    if (s.cursorShown && s.row == row) return false;
    const uint8_t paper = s.at(0, 0).attr & 0xF0;
    for (int column = 0; column < kScreenCols; ++column) {
        const Cell& cell = s.at(row, column);
        if (!IsBlankGlyph(cell.ch) || (cell.attr & 0xF0) != paper) return false;
    }
    return true;
}

int HiddenRow(const Screen& s, int previous) {
    if (previous >= 0 && previous < kScreenRows && RowIsBlank(s, previous)) return previous;
    // From the bottom up, so that as much as possible stays in its place.
    for (int row = kScreenRows - 1; row >= 0; --row) {
        if (RowIsBlank(s, row)) return row;
    }
    // Every row holds something: the view follows the cursor.
    return s.cursorShown && s.row == kScreenRows - 1 ? 0 : kScreenRows - 1;
}

}  // namespace

TerminalLayout LayoutFor(int rows, int columns, const Screen& s, int previousHidden) {
    TerminalLayout layout;
    layout.left = std::max(0, (columns - kScreenCols) / 2);
    if (rows >= kScreenRows) {
        layout.top = (rows - kScreenRows) / 2;
    } else {
        layout.hidden = HiddenRow(s, previousHidden);
    }
    return layout;
}

int TerminalRowOf(const TerminalLayout& layout, int row) {
    if (layout.hidden < 0) return layout.top + row;
    if (row == layout.hidden) return -1;
    return layout.top + (row > layout.hidden ? row - 1 : row);
}

void ScreenCellOf(const TerminalLayout& layout, int terminalRow, int terminalColumn, int& row,
                  int& column) {
    column = std::clamp(terminalColumn - layout.left, 0, kScreenCols - 1);
    int shown = terminalRow - layout.top;
    if (layout.hidden >= 0 && shown >= layout.hidden) ++shown;
    row = std::clamp(shown, 0, kScreenRows - 1);
}

}  // namespace orfiles
