// Whether a text is a DOS file name: an optional drive, directories separated by single
// backslashes, a name with at most one extension, no wildcards.
#include <algorithm>
#include <array>

#include "control/prompts.h"
#include "control/session.h"

namespace orfiles {

namespace {

enum CharClass { kNameChar, kPoint, kSeparator, kColon, kWildcard, kOther, kClassCount };

constexpr int kStates = 6;
constexpr int16_t kInvalidName = -2;

// Next state by class and state (states 1..6 in columns 0..5); 0 rejects the name.
constexpr std::array<std::array<int, kStates>, kClassCount> kNextState{{
    {2, 4, 4, 4, 4, 6},  // name character
    {0, 6, 0, 6, 0, 0},  // "."
    {5, 5, 5, 5, 0, 0},  // "\"
    {0, 3, 0, 0, 0, 0},  // ":"
    {0, 0, 0, 0, 0, 0},  // "?" or "*"
    {0, 0, 0, 0, 0, 0},  // anything else
}};

// A name ends well after a drive with a name, a directory separator or an extension.
constexpr std::array<bool, kStates + 1> kAccepting{false, false, true, false, true, true, true};

CharClass ClassOf(char ch) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
        ch == '-' || ch == '_') {
        return kNameChar;
    }
    switch (ch) {
        case '.':
            return kPoint;
        case '\\':
        case '/':  // the host's separator, which the file services take as well
            return kSeparator;
        case ':':
            return kColon;
        case '?':
        case '*':
            return kWildcard;
        default:
            return kOther;
    }
}

bool IsFileName(std::string_view name) {
    int state = 1;
    for (char ch : name) {
        state = kNextState[ClassOf(ch)][static_cast<size_t>(state - 1)];
        if (state == 0) return false;
    }
    return kAccepting[static_cast<size_t>(state)];
}

}  // namespace

void CheckFileName(Session& s, std::string_view name, int16_t& result) {
    if (!IsFileName(name)) {
        result = kInvalidName;
        return;
    }
    FileExists(s.files, name, result);
}

void RemoveBlanks(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

}  // namespace orfiles
