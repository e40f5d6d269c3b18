// The input-file dialog of a single translation: the file selector, asked again until it
// names a file that exists.
#include <string>

#include "console/dialog_keys.h"
#include "console/prompts.h"
#include "control/dialogs.h"
#include "control/file_dialog_names.h"
#include "control/file_selector.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr std::string_view kIndent = "          ";
constexpr int16_t kExists = 1;
constexpr int16_t kMissing = 0;

}  // namespace

void ChooseInputFile(Session& s, int16_t selectorMode, std::string_view defaultExtension,
                     std::string& name) {
    s.Status = 0;
    std::string message;
    for (;;) {
        int16_t mode = selectorMode;
        std::string chosen;
        FileSelector(s, mode, chosen, message);
        if (s.Status == keys::Esc) return;
        std::string full = chosen;
        AddExtension(full, defaultExtension);
        int16_t result = 0;
        CheckFileName(s, full, result);
        if (result == kExists) {
            s.dialogs.RememberedPath = chosen;
            name = full;
            s.Status = 0;
            return;
        }
        if (result == kMissing) {
            message = std::string(kIndent) + chosen + " was not found. Try again: ";
        } else {
            message = std::string(kIndent) + "Invalid name - Try again: ";
        }
    }
}

}  // namespace orfiles
