// The counters the plain-text imports show while they read.
#pragma once

#include <cstdint>
#include <string>

#include "session/session.h"

namespace orfiles {

inline void ShowLabel(Session& s, int row, const char* text) {
    GotoCell(s.console, row, 10);
    PutText(s.console, text, 0, s.attrs.NormalAttr);
}

inline void ShowCount(Session& s, int row, int64_t value) {
    const std::string number = std::to_string(value);
    GotoCell(s.console, row, 35);
    PutText(s.console, std::string(number.size() < 10 ? 10 - number.size() : 0, ' ') + number, 0,
            s.attrs.MessageAttr);
}

// Esc between lines abandons the import; the keyboard is asked every few lines only.
inline bool EscPressed(Session& s, int64_t line) {
    if (line % 64 != 0) return false;
    const uint8_t key = KeyIfReady(s.console);
    if (key != 0) s.LastKey = key;
    return key == 27;
}

}  // namespace orfiles
