// Pieces of the file selector shared by its form, its list and its key handling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/file_selector.h"

namespace orfiles {

struct Session;

namespace selector {

// Key codes the selector tests.
constexpr int16_t kEnterKey = 13;
constexpr int16_t kEscKey = 27;
constexpr int16_t kF1Key = 187;
constexpr int16_t kUpKey = 200;
constexpr int16_t kPgUpKey = 201;
constexpr int16_t kLeftKey = 203;
constexpr int16_t kRightKey = 205;
constexpr int16_t kDownKey = 208;
constexpr int16_t kPgDnKey = 209;
constexpr int16_t kInsertKey = 210;
constexpr int16_t kAbandoned = 27;  // Status of Esc

// The list page: 5 columns of 14 entries from row 5 on, 16 columns apart.
constexpr int kPageEntries = 70;
constexpr int kColumnRows = 14;
constexpr int kPageColumns = 5;
constexpr int kColumnWidth = 16;
constexpr int kFirstListRow = 5;
constexpr int kEntryCells = kColumnWidth - 1;  // a column's cells, a blank before the next

// Where the messages go: under the form's boxes, below the hints of the list.
constexpr int kFormMessageRow = 20;
constexpr int kListMessageRow = 24;
constexpr int kMessageColumn = 9;

// One call of the selector: what is being edited and where the list stands.
struct Dialog {
    int16_t mode = kSelectOne;
    std::string path, filter, output;  // drive and path, file filter, output directory
    int32_t freeBytes = -1;            // of the listed drive
    int current = 0;                   // index of the current entry in the list
    int page = 0;
    std::string result;  // the chosen path, single-file mode
    bool mouse = false;
};

// Paths and names.
char CurrentDriveLetter();
// "X:\" + the current directory of drive X and a closing "\" ("X:\" at its root).
std::string DriveDirectory(char drive);
// The path as the form shows it first: the current directory when empty, a drive in front.
void CompleteFormPath(std::string& path);
// The path as the check leaves it: a closing "\", a drive, the drive's directory after "X:".
void CompleteCheckedPath(std::string& path);
// A filter without "." shorter than 9 characters gets the mask behind it.
void AppendMaskIfBare(std::string& filter, std::string_view mask);
// The filter as a plain name: "?" and "*" become "A"s (8 before the point, 3 after).
std::string TestNameOf(std::string_view filter);
// The path one directory up.
std::string ParentPath(std::string_view path);
// A name in so many cells: whole when it fits, else its start and its end around a "~", so
// that numbered names and their extensions stay apart.
std::string FittedName(std::string_view name, int cells);
// The entry as it is listed: the whole name, directories in brackets.
std::string EntryText(const SelectorEntry& e);
// The entry as its list cell shows it: fitted to the column, the brackets kept.
std::string ShownName(const SelectorEntry& e);
// Names and filters are upper-cased in their ASCII letters only: the name layer matches those
// whatever their case, while an accented letter upper-cased would name another file.
void UpCaseNameLetters(std::string& text);
// The extension a mask stands for: ".DXF" for "*.DXF", "" for "*".
std::string MaskExtension(std::string_view mask);

// The form: true when it was accepted and the list built (list may be empty); false on Esc.
bool RunForm(Session& s, Dialog& d, std::string_view message);

// The list.
enum class ListBuild { Built, Empty, BadPath };
// Lists the subdirectories and the matching files of d.path; the list is left alone when the
// path cannot be listed.
ListBuild BuildList(Session& s, Dialog& d);
void DrawListScreen(Session& s, const Dialog& d);
void DrawPage(Session& s, const Dialog& d);
void DrawEntry(Session& s, const Dialog& d, int index);
void DrawCurrentName(Session& s, const Dialog& d);
void DrawSelectedCount(Session& s);
uint8_t HighlightAttr(const Session& s);
// Makes the entry current, turning the page when it lies on another one.
void SetCurrent(Session& s, Dialog& d, int index);
// Status 0 (chosen or accepted) or 27 (abandoned, or nothing to list).
void RunList(Session& s, Dialog& d);

// A message at column 9 that waits for a key and is then blanked in blankAttr.
void ShowMessage(Session& s, int row, std::string_view text, uint8_t attr, uint8_t blankAttr);
void ShowNoDrawings(Session& s, int row);

// The selection of a batch.
bool IsSelected(const SelectorState& st, std::string_view fullPath);
bool AddSelected(SelectorState& st, const std::string& fullPath);  // false when full
void RemoveSelected(SelectorState& st, std::string_view fullPath);

}  // namespace selector
}  // namespace orfiles
