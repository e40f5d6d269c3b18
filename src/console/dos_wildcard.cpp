// DOS wildcard matching: the name and the extension (after the last ".") are matched apart;
// "*" matches the rest of its part, "?" one character or nothing at the end of a part;
// letters match in either case.
#include <string_view>

#include "console/files.h"

namespace orfiles {

namespace {

bool MatchPart(std::string_view pattern, std::string_view name) {
    size_t at = 0;
    for (char c : pattern) {
        if (c == '*') return true;  // DOS ignores what follows "*" in the same part
        if (c == '?') {
            if (at < name.size()) ++at;
            continue;
        }
        if (at >= name.size() || FoldCase(c) != FoldCase(name[at])) return false;
        ++at;
    }
    return at == name.size();
}

struct Parts {
    std::string_view name, extension;
};

Parts SplitAtLastDot(std::string_view text) {
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

bool MatchDosWildcard(std::string_view pattern, std::string_view name) {
    Parts p = SplitAtLastDot(pattern);
    // Without a "." a pattern ending in "*" ("*", "DRAW*") takes any extension.
    if (pattern.find('.') == std::string_view::npos && !pattern.empty() && pattern.back() == '*') {
        p.extension = "*";
    }
    Parts n = SplitAtLastDot(name);
    return MatchPart(p.name, n.name) && MatchPart(p.extension, n.extension);
}

}  // namespace orfiles
