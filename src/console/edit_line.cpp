// The one-line editor: the text after its prompt, grown and shrunk at its end until one of
// the keys that end an edit.
#include <algorithm>
#include <array>

#include "console/dialog_keys.h"
#include "console/prompts.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr std::array<int16_t, 9> kTerminators{
    keys::F1,    keys::F2, keys::F3,  keys::F4,    keys::Down,
    keys::Right, keys::Up, keys::Esc, keys::Enter,
};

constexpr int16_t kFirstPrintable = 32;

bool EndsEdit(int16_t key) {
    return std::find(kTerminators.begin(), kTerminators.end(), key) != kTerminators.end();
}

}  // namespace

void EditLine(Session& s, std::string_view prompt, std::string& text, int maxLength, int16_t& key,
              uint8_t attr) {
    if (s.startup.MousePresent == 1) {
        // Movement made before the prompt must not end it at once.
        int16_t dx = 0, dy = 0, dz = 0, buttons = 0;
        MouseMotion(s.console, dx, dy, dz, buttons);
    }
    PutText(s.console, prompt, 0, attr);
    PutText(s.console, text, 0, attr);
    for (;;) {
        key = ReadKeyOrMouse(s, kVerticalPointer);
        // The click codes are also "}" and "~": only a click is Esc or Enter.
        if (key == kMouseRight && s.dialogs.KeyFromMouse) key = keys::Esc;
        if (key == kMouseLeft && s.dialogs.KeyFromMouse) key = keys::Enter;
        if (EndsEdit(key)) return;
        if (key == keys::Backspace || key == keys::Left) {
            if (!text.empty()) {
                text.pop_back();
                PutText(s.console, "\b", 0, attr);
            }
        } else if (key >= kFirstPrintable && std::ssize(text) < maxLength) {
            const char ch = static_cast<char>(key);
            text.push_back(ch);
            PutText(s.console, std::string_view(&ch, 1), 0, attr);
        }
    }
}

}  // namespace orfiles
