// The output-name dialog of a single translation: a name proposed from the input file,
// checked, and a question before an existing file is used again.
#include <string>

#include "console/dialog_keys.h"
#include "console/prompts.h"
#include "control/dialogs.h"
#include "control/file_dialog_names.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr std::string_view kIndent = "          ";
constexpr int kNameLength = 20;  // the longest name the user can type
constexpr int kQuestionColumn = 10;
constexpr int16_t kExists = 1;
constexpr int16_t kFirstPrintable = 32;
constexpr int16_t kLastPrintable = 126;

// The input file's name without its directories and extension, with the output's extension.
// Host names may hold several points: the extension is what follows the last one, as in a
// batch, so "my.plan.odw" becomes "my.plan" and its extension, not "my" and its extension.
std::string ProposedName(std::string_view remembered, std::string_view extension) {
    const size_t separator = remembered.find_last_of("\\/:");
    std::string_view base =
        separator == std::string_view::npos ? remembered : remembered.substr(separator + 1);
    if (const size_t dot = base.rfind('.'); dot != std::string_view::npos && dot > 0) {
        base = base.substr(0, dot);
    }
    std::string name(base);
    if (!extension.empty() && extension.front() != '.') name += '.';
    return name += extension;
}

}  // namespace

void ChooseOutputName(Session& s, std::string_view defaultExtension, std::string& name) {
    s.Status = 0;
    std::string typed;
    // A name refused with its reason: the user types another; false after Esc.
    auto askAgain = [&](const std::string& reason) {
        NewLine(s.console);
        const std::string prompt = std::string(kIndent) + typed + reason + " - Try again: ";
        typed.clear();
        int16_t key = 0;
        EditLine(s, prompt, typed, kNameLength, key, s.attrs.NormalAttr);
        if (key != keys::Esc) return true;
        s.Status = keys::Esc;
        return false;
    };
    for (;;) {
        if (typed.empty()) {
            typed = ProposedName(s.dialogs.RememberedPath, defaultExtension);
        } else {
            AddExtension(typed, defaultExtension);
        }
        int16_t result = 0;
        CheckFileName(s, typed, result);
        int16_t key = 0;
        // An invalid name, or one whose directory cannot be searched.
        if (result < 0) {
            if (!askAgain(" is invalid")) return;
            continue;
        }
        if (result != kExists) break;
        // Writing the output would destroy the drawing before it is read.
        if (SameFile(typed, s.translation.InputName)) {
            if (!askAgain(" is the input file")) return;
            continue;
        }
        TabTo(s.console, kQuestionColumn);
        PutText(s.console, typed + " already exists. Do you want to re-use it? ", 0,
                s.attrs.NormalAttr);
        int16_t answer = 0;
        AskYesNo(s, key, answer);
        if (key == keys::Esc) {
            s.Status = keys::Esc;
            return;
        }
        if (key >= kFirstPrintable && key <= kLastPrintable) {
            const char ch = static_cast<char>(key);
            PutText(s.console, std::string_view(&ch, 1), 0, s.attrs.NormalAttr);
        }
        NewLine(s.console);
        NewLine(s.console);
        if (answer == 'Y') break;
        typed.clear();
        EditLine(s, std::string(kIndent) + "Enter the output drawing name: ", typed, kNameLength,
                 key, s.attrs.NormalAttr);
        if (key == keys::Esc) {
            s.Status = keys::Esc;
            return;
        }
    }
    name = typed;
    s.Status = 0;
}

}  // namespace orfiles
