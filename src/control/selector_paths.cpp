// DOS paths and names as the file selector completes, checks and shows them.
#include <string>
#include <string_view>

#include "console/files.h"
#include "console/screen.h"
#include "control/selector_parts.h"

namespace orfiles::selector {

namespace {

constexpr size_t kShortFilter = 9;  // a shorter filter without "." gets the mask
constexpr int kNameLetters = 8;
constexpr int kExtensionLetters = 3;

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

}  // namespace

char CurrentDriveLetter() {
    return static_cast<char>('A' + CurrentDrive());
}

std::string DriveDirectory(char drive) {
    std::string path{drive, ':', '\\'};
    const uint8_t letter = UpCaseChar(static_cast<uint8_t>(drive));
    if (letter < 'A' || letter > 'Z') return path;
    std::string directory;
    int16_t error = 0;
    CurrentDirectory(directory, static_cast<int16_t>(letter - 'A' + 1), error);
    if (error == kFileOk && !directory.empty()) path += directory + "\\";
    return path;
}

void CompleteFormPath(std::string& path) {
    if (path.empty()) {
        path = DriveDirectory(CurrentDriveLetter());
    } else if (!HasDrive(path) && path.size() >= 2) {
        path = std::string{CurrentDriveLetter(), ':'} + path;
    }
}

void CompleteCheckedPath(std::string& path) {
    if (path.empty() || (path.back() != ':' && path.back() != '\\')) path += '\\';
    if (!HasDrive(path)) path = std::string{CurrentDriveLetter(), ':'} + path;
    if (path.back() == ':') {
        // "X:" alone stands for the current directory of drive X.
        std::string directory = DriveDirectory(path[0]);
        path += directory.substr(2);
    }
}

void AppendMaskIfBare(std::string& filter, std::string_view mask) {
    if (filter.find('.') == std::string::npos && filter.size() < kShortFilter) filter += mask;
}

std::string TestNameOf(std::string_view filter) {
    std::string name;
    bool extension = false;
    int letters = 0;  // in the part being built
    for (char ch : filter) {
        if (ch == '.') {
            extension = true;
            letters = 0;
            name += ch;
        } else if (ch == '*') {
            const int limit = extension ? kExtensionLetters : kNameLetters;
            for (; letters < limit; ++letters) name += 'A';
        } else {
            name += ch == '?' ? 'A' : ch;
            ++letters;
        }
    }
    return name;
}

std::string ParentPath(std::string_view path) {
    std::string_view trimmed = path;
    if (!trimmed.empty() && trimmed.back() == '\\') trimmed.remove_suffix(1);
    const size_t start = HasDrive(trimmed) ? 2 : 0;
    const size_t cut = trimmed.rfind('\\');
    const size_t from = (cut == std::string_view::npos || cut < start) ? start : cut + 1;
    const std::string_view last = trimmed.substr(from);
    // Nothing to take away, or a relative step: go up by adding one.
    if (last.empty() || last == "." || last == "..") return std::string(path) + "..\\";
    return std::string(trimmed.substr(0, from));
}

std::string FittedName(std::string_view name, int cells) {
    if (cells <= 0) return {};
    if (name.size() <= static_cast<size_t>(cells)) return std::string(name);
    const size_t tail = static_cast<size_t>(cells - 1) / 2;
    const size_t head = static_cast<size_t>(cells - 1) - tail;
    return std::string(name.substr(0, head)) + "~" + std::string(name.substr(name.size() - tail));
}

std::string EntryText(const SelectorEntry& e) {
    return e.directory ? "[" + e.name + "]" : e.name;
}

std::string ShownName(const SelectorEntry& e) {
    if (!e.directory) return FittedName(e.name, kEntryCells);
    return "[" + FittedName(e.name, kEntryCells - 2) + "]";
}

void UpCaseNameLetters(std::string& text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
}

std::string MaskExtension(std::string_view mask) {
    if (!mask.empty() && mask.front() == '*') mask.remove_prefix(1);
    return std::string(mask);
}

}  // namespace orfiles::selector
