// Whether a text names a file: an optional drive, directories separated by single
// backslashes (or slashes), no wildcards. DOS allowed letters, digits, "-" and "_" and one
// extension only; host names hold blanks, points and more, in directories and in the name, so
// only what no file name can hold is refused.
#include <algorithm>
#include <array>

#include "console/prompts.h"
#include "control/dialogs.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int16_t kInvalidName = -2;

bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

bool IsFileName(std::string_view name) {
    if (name.empty()) return false;
    for (char ch : name) {
        if (ch == '?' || ch == '*' || static_cast<unsigned char>(ch) < 32) return false;
    }
    size_t start = 0;
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = name[0];
        const bool letterOrDigit = (drive >= 'A' && drive <= 'Z') ||
                                   (drive >= 'a' && drive <= 'z') || (drive >= '0' && drive <= '9');
        if (!letterOrDigit || name.size() == 2) return false;  // no name after a drive alone
        start = 2;
    }
    const std::string_view rest = name.substr(start);
    if (rest.find(':') != std::string_view::npos) return false;
    // Directories separated by single separators; a leading or closing one is fine.
    for (size_t i = 1; i < rest.size(); ++i)
        if (IsSeparator(rest[i]) && IsSeparator(rest[i - 1])) return false;
    size_t last = rest.size();
    while (last > 0 && !IsSeparator(rest[last - 1])) --last;
    const std::string_view file = rest.substr(last);
    // The name itself starts with a name character: ".QF2" is an extension without a name.
    if (!file.empty() && file[0] == '.') return false;
    if (file.find("..") != std::string_view::npos) return false;
    return true;
}

}  // namespace

void CheckFileName(Session& s, std::string_view name, int16_t& result) {
    if (!IsFileName(name)) {
        result = kInvalidName;
        return;
    }
    FileExists(s.files, name, result);
}

}  // namespace orfiles
