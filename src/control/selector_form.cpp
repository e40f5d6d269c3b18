// The selector's form: drive and path, file filter and (for a batch) the output
// directory, edited field by field and checked before anything is listed.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "control/dialogs.h"
#include "control/selector_parts.h"
#include "session/session.h"

namespace orfiles::selector {

namespace {

constexpr int kTitleColumn = 27;
constexpr int kValueColumn = 32;
constexpr int kPathField = 1, kFilterField = 2, kOutputField = 3;

struct FieldPlace {
    int row;
    int width;
};
constexpr std::array<FieldPlace, 4> kFields{{{0, 0}, {8, 40}, {9, 12}, {11, 40}}};

// The Cancel and Accept boxes.
constexpr int kBoxTop = 13, kBoxBottom = 16;
constexpr int kCancelLeft = 9, kCancelRight = 18;
constexpr int kAcceptLeft = 29, kAcceptRight = 38;

constexpr int16_t kFileModeBit = 0x1000;  // the listing's file mode
constexpr int16_t kInvalidName = -2;
constexpr uint8_t kLastTypable = 126;
constexpr uint8_t kTypable255 = 255;

constexpr std::string_view kBadOutput =
    "Invalid output drive or path name.  Press any key to continue...";
constexpr std::string_view kBadFilter =
    "Invalid input file specifi"
    "cation.  Press any key to continue...";
constexpr std::string_view kBadPath =
    "Invalid input drive or path name.  Press any key to continue...";

int LastField(const Dialog& d) {
    return d.mode == kSelectBatch ? kOutputField : kFilterField;
}

std::string& FieldText(Dialog& d, int field) {
    if (field == kPathField) return d.path;
    if (field == kFilterField) return d.filter;
    return d.output;
}

void PutAt(Session& s, int row, int column, std::string_view text, uint8_t attr) {
    GotoCell(s.console, row, column);
    PutText(s.console, text, 0, attr);
}

void DrawForm(Session& s, const Dialog& d) {
    const ScreenAttributes& a = s.attrs;
    ClearArea(s.console, 0, 0, kScreenRows - 1, kScreenCols - 1, a.NormalAttr);
    const std::string_view title = s.translation.TranslationTitle;
    PutAt(s, 0, kTitleColumn, title.substr(0, kScreenCols - kTitleColumn), a.TitleAttr);
    PutAt(s, 8, 1, "Drive and Path for Input File:", a.TitleAttr);
    PutAt(s, 9, 7, "Filespec for Input file:", a.TitleAttr);
    if (d.mode == kSelectBatch) PutAt(s, 11, 0, "Drive and Path for Output File:", a.TitleAttr);
    DrawBox(s.console, kBoxTop, kCancelLeft, kBoxBottom, kCancelRight, 2, a.NormalAttr);
    DrawBox(s.console, kBoxTop, kAcceptLeft, kBoxBottom, kAcceptRight, 2, a.NormalAttr);
    PutAt(s, 14, 11, "Cancel", a.NormalAttr);
    PutAt(s, 15, 11, "<ESC>", a.NormalAttr);
    PutAt(s, 14, 31, "Accept", a.NormalAttr);
    PutAt(s, 15, 32, "<F1>", a.NormalAttr);
    if (d.mouse) {
        // The pointer stays out of the way of the fields being typed.
        MouseExclude(s.console, kValueColumn, 8, kScreenCols - 1, 11);
        MouseTextPointer(s.console);
        int16_t clicked = 0;
        MouseClicked(s.console, 0, clicked);
        MouseClicked(s.console, 1, clicked);
        MouseShow(s.console);
    }
}

// A field shows at most its width; what it holds is never cut.
void DrawFields(Session& s, Dialog& d, int current) {
    for (int field = kPathField; field <= LastField(d); ++field) {
        const FieldPlace place = kFields[static_cast<size_t>(field)];
        const std::string_view text = FieldText(d, field);
        GotoCell(s.console, place.row, kValueColumn);
        PutText(s.console, text.substr(0, static_cast<size_t>(place.width)), place.width,
                field == current ? s.attrs.SelectAttr : s.attrs.TitleAttr);
    }
}

void SetDefaults(Session& s, Dialog& d) {
    const SelectorState& st = s.selector;
    d.path = st.rememberedPath;
    CompleteFormPath(d.path);
    // A filter that was only the mask of the last input format gives way to this format's.
    d.filter = st.rememberedSpec == st.rememberedMask ? std::string() : st.rememberedSpec;
    AppendMaskIfBare(d.filter, s.translation.InputMask);
    if (d.mode == kSelectBatch) {
        d.output = st.rememberedOutput;
        CompleteFormPath(d.output);
    }
}

// A filter is matched whatever its case and is shown upper-cased, as DOS did. Paths keep the
// case they were typed in: the host tells names apart by case, and an upper-cased path could
// name another directory.
void CleanFilter(std::string& text) {
    TrimBlanks(text);
    UpCaseNameLetters(text);
}

void CleanPath(std::string& text) {
    TrimBlanks(text);
}

void FormMessage(Session& s, std::string_view text) {
    ShowMessage(s, kFormMessageRow, text, s.attrs.TitleAttr, s.attrs.TitleAttr);
}

// 0 when the form is good and the list has been built; else the field to go back to.
int CheckForm(Session& s, Dialog& d) {
    CleanPath(d.path);
    CleanFilter(d.filter);
    AppendMaskIfBare(d.filter, s.translation.InputMask);
    if (d.mode == kSelectBatch) {
        CleanPath(d.output);
        CompleteCheckedPath(d.output);
        // A search for a name nobody has shows whether the directory is there.
        std::vector<DirEntry> probe;
        int16_t kind = kFileModeBit | 1;
        int32_t free = 0;
        ListDirectory(s.files, d.output + "2.1", probe, kind, free);
        if (kind < 0) {
            FormMessage(s, kBadOutput);
            return kOutputField;
        }
    }
    CompleteCheckedPath(d.path);
    int16_t result = 0;
    CheckFileName(s, TestNameOf(d.filter), result);
    if (result == kInvalidName) {
        FormMessage(s, kBadFilter);
        return kFilterField;
    }
    if (BuildList(s, d) == ListBuild::BadPath) {
        FormMessage(s, kBadPath);
        return kPathField;
    }
    if (d.mode == kSelectBatch) s.selector.SelectedFiles[0] = d.output;
    return 0;
}

bool Inside(int row, int column, int top, int left, int bottom, int right) {
    return row >= top && row <= bottom && column >= left && column <= right;
}

// The field on a screen row, or 0.
int FieldAtRow(const Dialog& d, int row) {
    for (int field = kPathField; field <= LastField(d); ++field) {
        if (kFields[static_cast<size_t>(field)].row == row) return field;
    }
    return 0;
}

// What a mouse event stands for on the form: a key, or 0 (moving onto a field makes it
// current).
int16_t MouseAction(Session& s, const Dialog& d, int16_t key, int& field) {
    if (key == kMouseRight) return kEscKey;
    int16_t column = 0, row = 0, buttons = 0;
    MouseCell(s.console, column, row, buttons);
    const int onField = FieldAtRow(d, row);
    if (key == kMouseMoved) {
        if (onField != 0) field = onField;
        return 0;
    }
    if (key != kMouseLeft) return 0;
    if (onField != 0) {
        field = onField;
        return kEnterKey;
    }
    if (Inside(row, column, kBoxTop, kCancelLeft, kBoxBottom, kCancelRight)) return kEscKey;
    if (Inside(row, column, kBoxTop, kAcceptLeft, kBoxBottom, kAcceptRight)) return kF1Key;
    return 0;
}

// The field after this one when it has been entered: 0 means the form is accepted.
int NextOnEnter(const Dialog& d, int field) {
    return field == LastField(d) ? 0 : field + 1;
}

// Edits the field, the key being the first character typed. Returns the field that is current
// afterwards, 0 to accept the form.
int EditField(Session& s, Dialog& d, int field, int16_t first) {
    const FieldPlace place = kFields[static_cast<size_t>(field)];
    GotoCell(s.console, place.row, kValueColumn);
    PutText(s.console, "", place.width, s.attrs.SelectAttr);
    GotoCell(s.console, place.row, kValueColumn);
    std::string text(1, static_cast<char>(first));
    int16_t end = 0;
    EditLine(s, "", text, place.width, end, s.attrs.SelectAttr);
    if (end == kEscKey) return field;
    FieldText(d, field) = text;
    return NextOnEnter(d, field);
}

}  // namespace

bool RunForm(Session& s, Dialog& d, std::string_view message) {
    DrawForm(s, d);
    bool messageShown = !message.empty();
    if (messageShown) {
        GotoCell(s.console, kFormMessageRow, 0);
        PutText(s.console, message.substr(0, kScreenCols), 0, s.attrs.TitleAttr);
    }
    SetDefaults(s, d);
    int field = kPathField;
    for (;;) {
        DrawFields(s, d, field);
        int16_t key = ReadKeyOrMouse(s, kAnyMovement);
        const bool fromMouse = s.dialogs.KeyFromMouse;
        if (messageShown && !(fromMouse && key == kMouseMoved)) {
            // The caller's message stays until the user answers it.
            GotoCell(s.console, kFormMessageRow, 0);
            PutText(s.console, "", kScreenCols, s.attrs.NormalAttr);
            messageShown = false;
        }
        if (fromMouse) key = MouseAction(s, d, key, field);
        int next = field;
        if (key == kEscKey) {
            return false;
        } else if (key == kF1Key) {
            next = 0;
        } else if (key == kUpKey) {
            next = field == kPathField ? LastField(d) : field - 1;
        } else if (key == kDownKey) {
            next = field == LastField(d) ? kPathField : field + 1;
        } else if (key == kEnterKey) {
            next = NextOnEnter(d, field);
        } else if ((key >= ' ' && key <= kLastTypable) || key == kTypable255) {
            next = EditField(s, d, field, key);
        }
        if (next == 0) {
            next = CheckForm(s, d);
            if (next == 0) return true;
        }
        field = next;
    }
}

}  // namespace orfiles::selector
