// Cell addressing shared by the screen operations. A cell is numbered row * 80 + column, so a
// run of cells that passes column 79 goes on at column 0 of the next row, as the BIOS's
// repeated write does. Nothing here ever touches a cell outside the screen.
#pragma once

#include <algorithm>

#include "console/screen.h"

namespace orfiles::screen_cells {

constexpr int kScreenCells = kScreenRows * kScreenCols;

inline int ClampRow(int row) {
    return std::clamp(row, 0, kScreenRows - 1);
}
inline int ClampColumn(int column) {
    return std::clamp(column, 0, kScreenCols - 1);
}

// The cursor's cell number; a cursor set off the screen by hand is pulled back onto it.
inline int CursorCell(const Screen& s) {
    return ClampRow(s.row) * kScreenCols + ClampColumn(s.col);
}

// Puts the cursor on a cell number, wrapping past the last cell to the first (the screen
// never scrolls for this).
inline void SetCursorCell(Screen& s, long long cell) {
    long long wrapped = cell % kScreenCells;
    if (wrapped < 0) wrapped += kScreenCells;
    s.row = static_cast<int16_t>(wrapped / kScreenCols);
    s.col = static_cast<int16_t>(wrapped % kScreenCols);
}

// Writes count copies of one cell from a cell number on, stopping at the end of the screen.
inline void FillCells(Screen& s, int first, long long count, Cell cell) {
    if (first < 0 || first >= kScreenCells || count <= 0) return;
    const long long last = std::min<long long>(first + count, kScreenCells);
    std::fill(s.cells.begin() + first, s.cells.begin() + last, cell);
}

}  // namespace orfiles::screen_cells
