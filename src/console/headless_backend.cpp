// The back end of the convert command: no terminal, the screen goes to a stream as lines.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/backends.h"

namespace orfiles {

namespace {

// Nobody is there to press a key, so the prompt is left out of what is printed. The longer
// form goes first so that its dots do not stay behind.
constexpr std::array<std::string_view, 2> kKeyPrompts{
    "Press any key to continue...",
    "Press any key to continue.",
};

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\0';
}

// The row as a line: without the key prompt and without leading and trailing blanks.
std::string RowLine(const Screen& s, int row) {
    std::string text = RowText(s, row);
    for (std::string_view prompt : kKeyPrompts) {
        for (size_t at = text.find(prompt); at != std::string::npos; at = text.find(prompt, at)) {
            text.erase(at, prompt.size());
        }
    }
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A text that ran past the end of its row (a long path) goes on in the next one.
bool RunsOn(const Screen& s, int row) {
    return row + 1 < kScreenRows && !IsBlank(static_cast<char>(s.at(row, kScreenCols - 1).ch)) &&
           !IsBlank(static_cast<char>(s.at(row + 1, 0).ch));
}

}  // namespace

void HeadlessBackend::Flush(const Screen& s) {
    bool wrote = false;
    bool joining = false;  // the last row printed runs on into this one
    for (int row = 0; row < kScreenRows; ++row) {
        std::string line = RowLine(s, row);
        std::string& printed = printed_[static_cast<size_t>(row)];
        if (line.empty() || line == printed) {
            if (joining && out_ != nullptr) std::fputc('\n', out_);
            joining = false;
            continue;
        }
        const bool runsOn = RunsOn(s, row);
        if (out_ != nullptr) {
            std::fwrite(line.data(), 1, line.size(), out_);
            if (!runsOn) std::fputc('\n', out_);
            wrote = true;
        }
        joining = runsOn;
        printed = std::move(line);
    }
    if (joining && out_ != nullptr) std::fputc('\n', out_);
    if (wrote) std::fflush(out_);
}

void HeadlessBackend::BeforeClear(const Screen& s) {
    Flush(s);
    // The screen is about to go blank: the same message on the next screen is news again.
    for (std::string& printed : printed_) printed.clear();
}

void HeadlessBackend::BeforeScroll(const Screen& s) {
    Flush(s);
    std::move(printed_.begin() + 1, printed_.end(), printed_.begin());
    printed_.back().clear();
}

}  // namespace orfiles
