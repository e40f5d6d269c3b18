// The keys and mouse clicks of the selector's list: moving through the page, turning pages,
// searching by letter, changing directory, choosing and marking files, typing a name.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/prompts.h"
#include "console/screen.h"
#include "control/dialogs.h"
#include "control/selector_parts.h"
#include "session/session.h"

namespace orfiles::selector {

namespace {

constexpr int16_t kFirstSearchKey = 48;
constexpr int16_t kLastSearchKey = 122;
constexpr int16_t kInvalidName = -2;
constexpr int16_t kExists = 1;
constexpr int kNameColumn = 51;
constexpr int kNameLength = 17;  // as many as the "File Selected:" box shows
constexpr std::string_view kLastTry = ".PD1";

constexpr std::string_view kBadPath =
    "Invalid input drive or path name.  Press any key to continue...";
constexpr std::string_view kBadName = "Invalid file name.  Press any key to continue...";
constexpr std::string_view kNotFound = "File NOT found.  Press any key to continue...";

int EntryCount(const Session& s) {
    return static_cast<int>(s.selector.FileList.size());
}

// The message goes where a long current name is shown, which comes back after it.
void ListMessage(Session& s, const Dialog& d, std::string_view text) {
    ShowMessage(s, kListMessageRow, text, HighlightAttr(s), s.attrs.NormalAttr);
    DrawCurrentName(s, d);
}

// The entry an arrow key leads to on the current page.
int Moved(const Session& s, const Dialog& d, int16_t key) {
    const int first = d.page * kPageEntries;
    const int count = std::min(kPageEntries, EntryCount(s) - first);
    if (count <= 0) return d.current;
    const int at = d.current - first;
    const int row = at % kColumnRows;
    int column = at / kColumnRows;
    const int lastColumn = (count - 1) / kColumnRows;
    switch (key) {
        case kUpKey:
            return first + (at == 0 ? count - 1 : at - 1);
        case kDownKey:
            return first + (at == count - 1 ? 0 : at + 1);
        case kRightKey:
            ++column;
            if (column * kColumnRows + row >= count) column = 0;
            return first + column * kColumnRows + row;
        case kLeftKey:
            column = column == 0 ? lastColumn : column - 1;
            while (column > 0 && column * kColumnRows + row >= count) --column;
            return first + column * kColumnRows + row;
        default:
            return d.current;
    }
}

// The next file after the current entry whose name begins with the letter, from the start
// again after the end. Directory entries begin with their mark and never match.
int Searched(const Session& s, const Dialog& d, int16_t key) {
    const uint8_t letter = UpCaseChar(static_cast<uint8_t>(key));
    const int count = EntryCount(s);
    for (int step = 1; step <= count; ++step) {
        const int index = (d.current + step) % count;
        const SelectorEntry& e = s.selector.FileList[static_cast<size_t>(index)];
        if (!e.directory && !e.name.empty() &&
            UpCaseChar(static_cast<uint8_t>(e.name[0])) == letter) {
            return index;
        }
    }
    return d.current;
}

bool Inside(int row, int column, int top, int left, int bottom, int right) {
    return row >= top && row <= bottom && column >= left && column <= right;
}

// The key a left click stands for where it is; a click on an entry makes it current.
int16_t ClickedKey(Session& s, Dialog& d) {
    int16_t column = 0, row = 0, buttons = 0;
    MouseCell(s.console, column, row, buttons);
    if (Inside(row, column, 19, 0, 21, 15)) return kEscKey;
    if (d.mode == kSelectBatch && Inside(row, column, 19, 18, 21, 33)) return kF1Key;
    if (Inside(row, column, 19, 49, 21, 69)) return kInsertKey;
    if (Inside(row, column, 2, 72, 4, 79)) return kPgUpKey;
    if (Inside(row, column, 19, 72, 21, 79)) return kPgDnKey;
    if (!Inside(row, column, kFirstListRow, 0, kFirstListRow + kColumnRows - 1,
                kPageColumns * kColumnWidth - 1)) {
        return 0;
    }
    const int index =
        d.page * kPageEntries + column / kColumnWidth * kColumnRows + (row - kFirstListRow);
    if (index >= EntryCount(s)) return 0;
    SetCurrent(s, d, index);
    return kEnterKey;
}

// false when the list is left with nothing to show.
bool ChangeDirectory(Session& s, Dialog& d, const std::string& name) {
    const std::string before = d.path;
    d.path = name == ".." ? ParentPath(d.path) : d.path + name + "\\";
    const ListBuild built = BuildList(s, d);
    if (built == ListBuild::BadPath) {
        d.path = before;
        ListMessage(s, d, kBadPath);
        return true;
    }
    if (built == ListBuild::Empty) {
        ShowNoDrawings(s, kListMessageRow);
        return false;
    }
    DrawListScreen(s, d);
    return true;
}

void ToggleMark(Session& s, Dialog& d) {
    SelectorState& st = s.selector;
    const size_t at = static_cast<size_t>(d.current);
    const std::string full = d.path + st.FileList[at].name;
    if (st.FileMarks[at] != 0) {
        RemoveSelected(st, full);
        st.FileMarks[at] = 0;
    } else if (AddSelected(st, full)) {
        st.FileMarks[at] = 1;
    }
    DrawSelectedCount(s);
    DrawEntry(s, d, d.current);
    SetCurrent(s, d, Moved(s, d, kDownKey));
}

// The typed name as it exists: as typed when it has an extension, else with the extension
// of the input format, of the output format or ".PD1", the first that exists.
bool CompletedName(Session& s, const Dialog& d, std::string& name, int16_t asTyped) {
    if (name.find('.') != std::string::npos) return asTyped == kExists;
    const std::array<std::string, 3> tries{MaskExtension(s.translation.InputMask),
                                           MaskExtension(s.translation.OutputMask),
                                           std::string(kLastTry)};
    for (const std::string& extension : tries) {
        int16_t result = 0;
        CheckFileName(s, d.path + name + extension, result);
        if (result == kExists) {
            name += extension;
            return true;
        }
    }
    return false;
}

// The file of the list with this name, whatever its case; -1 when there is none.
int FindFile(const Session& s, std::string_view name) {
    const auto& list = s.selector.FileList;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string listed = list[i].name;
        UpCaseNameLetters(listed);
        if (!list[i].directory && listed == name) return static_cast<int>(i);
    }
    return -1;
}

// Insert: a name typed into the "File Selected:" box. True when it ends the selector.
bool EnterName(Session& s, Dialog& d) {
    GotoCell(s.console, 20, kNameColumn);
    PutText(s.console, "", kNameLength, s.attrs.SelectAttr);
    GotoCell(s.console, 20, kNameColumn);
    std::string name;
    int16_t end = 0;
    EditLine(s, "", name, kNameLength, end, s.attrs.SelectAttr);
    DrawCurrentName(s, d);
    if (end == kEscKey) return false;
    TrimBlanks(name);
    UpCaseNameLetters(name);
    if (name.empty()) return false;
    int16_t asTyped = 0;
    CheckFileName(s, d.path + name, asTyped);
    if (asTyped == kInvalidName) {
        ListMessage(s, d, kBadName);
        return false;
    }
    if (!CompletedName(s, d, name, asTyped)) {
        ListMessage(s, d, kNotFound);
        return false;
    }
    if (d.mode == kSelectOne) {
        d.result = d.path + name;
        s.Status = 0;
        return true;
    }
    SelectorState& st = s.selector;
    const int index = FindFile(s, name);
    // A file of the list goes in under its own name, so that it is marked as the list shows it.
    const std::string full =
        index >= 0 ? d.path + st.FileList[static_cast<size_t>(index)].name : d.path + name;
    if (!IsSelected(st, full) && AddSelected(st, full) && index >= 0) {
        st.FileMarks[static_cast<size_t>(index)] = 1;
        DrawEntry(s, d, index);
    }
    DrawSelectedCount(s);
    return false;
}

// Enter on the current entry. True when it ends the selector.
bool ChooseCurrent(Session& s, Dialog& d) {
    if (d.current >= EntryCount(s)) return false;
    const SelectorEntry e = s.selector.FileList[static_cast<size_t>(d.current)];
    if (e.directory) {
        if (ChangeDirectory(s, d, e.name)) return false;
        s.Status = kAbandoned;
        return true;
    }
    if (d.mode == kSelectOne) {
        d.result = d.path + e.name;
        s.Status = 0;
        return true;
    }
    ToggleMark(s, d);
    return false;
}

}  // namespace

void RunList(Session& s, Dialog& d) {
    DrawListScreen(s, d);
    for (;;) {
        int16_t key = ReadKeyOrMouse(s, kFullPointer);
        if (s.dialogs.KeyFromMouse) {
            if (key == kMouseRight) key = kEscKey;
            if (key == kMouseLeft) key = ClickedKey(s, d);
        }
        switch (key) {
            case kEscKey:
                s.Status = kAbandoned;
                s.selector.SelectedCount = 0;
                return;
            case kF1Key:
                s.Status = 0;
                return;
            case kUpKey:
            case kDownKey:
            case kLeftKey:
            case kRightKey:
                SetCurrent(s, d, Moved(s, d, key));
                break;
            case kPgUpKey:
                if (d.page > 0) SetCurrent(s, d, d.current - kPageEntries);
                break;
            case kPgDnKey:
                if ((d.page + 1) * kPageEntries < EntryCount(s)) {
                    SetCurrent(s, d, std::min(d.current + kPageEntries, EntryCount(s) - 1));
                }
                break;
            case kEnterKey:
                if (ChooseCurrent(s, d)) return;
                break;
            case kInsertKey:
                if (EnterName(s, d)) return;
                break;
            default:
                if (key >= kFirstSearchKey && key <= kLastSearchKey && EntryCount(s) > 0) {
                    SetCurrent(s, d, Searched(s, d, key));
                }
                break;
        }
    }
}

}  // namespace orfiles::selector
