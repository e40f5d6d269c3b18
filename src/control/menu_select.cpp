// The numbered menu: items in a double frame, chosen with the arrow keys, the mouse, or
// their label.
#include <algorithm>
#include <string>
#include <vector>

#include "console/dialog_keys.h"
#include "console/prompts.h"
#include "control/dialogs.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr std::string_view kProgramTitle = "Orrery Draw File Translator";
constexpr std::string_view kHint =
    "Use ARROW keys to select and Press \"ENTER\" to issue the command.";
constexpr size_t kSlotLength = 41;
constexpr int kTextWidth = 40;
constexpr int kMaxDigitLabels = 9;
constexpr int kFirstRow = 5;

struct MenuLayout {
    std::vector<std::string> texts;  // the slots as shown
    std::vector<int> slotOfItem;     // item k (from 1) is on slot slotOfItem[k] (from 1)
    int widest = 0;                  // the longest slot
    int column = 0;                  // the left edge of the frame
    bool letters = false;
    int Items() const { return static_cast<int>(slotOfItem.size()) - 1; }
};

MenuLayout Layout(const std::vector<std::string>& slots) {
    MenuLayout m;
    m.slotOfItem.push_back(0);
    for (size_t i = 0; i < slots.size(); ++i) {
        m.texts.push_back(slots[i].substr(0, kSlotLength));
        if (m.texts.back().empty()) continue;
        m.slotOfItem.push_back(static_cast<int>(i) + 1);
        m.widest = std::max(m.widest, static_cast<int>(m.texts.back().size()));
    }
    m.column = (kScreenCols - m.widest - 10) / 2;
    m.letters = m.Items() > kMaxDigitLabels;
    return m;
}

void DrawItem(Session& s, const MenuLayout& m, int item, bool current) {
    if (item < 1 || item > m.Items()) return;
    const int slot = m.slotOfItem[static_cast<size_t>(item)];
    const uint8_t attr = current ? s.attrs.SelectAttr : s.attrs.NormalAttr;
    const char label = static_cast<char>(m.letters ? 'a' + item - 1 : '0' + item);
    GotoCell(s.console, kFirstRow + slot, m.column + 4);
    PutText(s.console, std::string{label, '.', ' '}, 0, attr);
    GotoCell(s.console, kFirstRow + slot, m.column + 7);
    // The highlight stops short of the frame's right edge, which a full 40-cell pad would
    // blank for short items.
    const int room = m.widest + m.column + 10 - (m.column + 7);
    PutText(s.console, m.texts[static_cast<size_t>(slot - 1)], std::min(kTextWidth, room), attr);
}

// The item drawn under the mouse pointer, or 0 when the pointer is not on one.
int ItemUnderPointer(Session& s, const MenuLayout& m) {
    int16_t column = 0, row = 0, buttons = 0;
    MouseCell(s.console, column, row, buttons);
    if (column < m.column || column > m.widest + m.column + 10) return 0;
    for (int item = 1; item <= m.Items(); ++item) {
        if (kFirstRow + m.slotOfItem[static_cast<size_t>(item)] == row) return item;
    }
    return 0;
}

// The item a character key names, or -1 for keys that name none.
int ItemOfKey(int16_t key) {
    if (key >= '0' && key <= '9') return key - '0';
    if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
    if (key >= 'a' && key <= 'z') return key - 'a' + 1;
    return -1;
}

}  // namespace

void MenuSelect(Session& s, std::string_view title, const std::vector<std::string>& slots,
                int16_t& selection) {
    ClearScreen(s.console);
    ClearArea(s.console, 0, 0, kScreenRows - 1, kScreenCols - 1, s.attrs.NormalAttr);
    PutCentred(s, kProgramTitle, 1, s.attrs.NormalAttr);
    PutCentred(s, title, 3, s.attrs.TitleAttr);
    const MenuLayout m = Layout(slots);
    const int n = m.Items();
    if (n == 0) {
        s.Status = 0;
        selection = 0;
        return;
    }
    const int slotCount = static_cast<int>(slots.size());
    DrawBox(s.console, kFirstRow, m.column, slotCount + 6, m.widest + m.column + 10, 2,
            s.attrs.MessageAttr);
    PutCentred(s, kHint, slotCount + 9, s.attrs.MessageAttr);
    ShowCursor(s.console, false);

    int current = 1;
    for (int item = 1; item <= n; ++item) DrawItem(s, m, item, item == current);
    for (;;) {
        const int16_t key = ReadKeyOrMouse(s, kVerticalPointer);
        if (key == keys::Esc) {
            s.Status = keys::Esc;
            selection = 0;
            break;
        }
        if (key == kMouseLeft && s.dialogs.KeyFromMouse) {
            // A click on an item chooses that item; elsewhere it confirms the current one, as
            // when the pointer is moved by motion alone.
            if (const int under = ItemUnderPointer(s, m); under != 0 && under != current) {
                DrawItem(s, m, current, false);
                DrawItem(s, m, under, true);
                current = under;
            }
        }
        if (key == keys::Enter || (key == kMouseLeft && s.dialogs.KeyFromMouse)) {
            s.Status = 0;
            selection = static_cast<int16_t>(current);
            break;
        }
        int next = current;
        if (key == keys::Up) {
            // With no item current (after the digit 0) Up acts as on the first item.
            if (current > 1) {
                next = current - 1;
            } else if (s.dialogs.KeyFromMouse) {
                continue;  // the mouse stops at the first item
            } else {
                next = n;
            }
        } else if (key == keys::Down) {
            if (current < n) {
                next = current + 1;
            } else if (s.dialogs.KeyFromMouse) {
                continue;  // and at the last one
            } else {
                next = 1;
            }
        } else {
            next = ItemOfKey(key);
            if (next < 0 || next > n) continue;
        }
        if (next == current) continue;
        DrawItem(s, m, current, false);
        DrawItem(s, m, next, true);
        current = next;
    }
    ShowCursor(s.console, true);
}

}  // namespace orfiles
