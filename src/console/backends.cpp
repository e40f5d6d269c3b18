// The scripted back end of the tests, and reading a screen row back as text.
#include "console/backends.h"

#include <algorithm>

namespace orfiles {

namespace {

constexpr uint8_t kBackspaceCode = 8;
constexpr uint8_t kEnterCode = 13;
constexpr uint8_t kEscCode = 27;

// The scan codes the keyboard gives with these characters.
uint8_t ScanOfChar(uint8_t ch) {
    switch (ch) {
        case kEscCode:
            return 0x01;
        case kEnterCode:
            return 0x1C;
        case kBackspaceCode:
            return 0x0E;
        default:
            return 0;
    }
}

}  // namespace

void ScriptedBackend::PushCode(uint8_t code) {
    if (code >= 128) {
        PushKey({static_cast<uint8_t>(code - 128), 0});
    } else {
        PushKey({ScanOfChar(code), code});
    }
}

void ScriptedBackend::PushText(std::string_view text) {
    for (char raw : text) {
        const auto ch = static_cast<uint8_t>(raw);
        // A typed character keeps its own code, also above 127.
        if (ch >= 128) {
            PushChar(ch);
        } else {
            PushCode(ch);
        }
    }
}

bool ScriptedBackend::KeyWaiting() {
    if (!script_.empty() && script_.front().mouse) {
        const MouseStep step = std::move(script_.front().mouse);
        script_.pop_front();
        step(mouse);
        return false;
    }
    return !script_.empty();
}

BiosKey ScriptedBackend::TakeKey() {
    // Waiting for a key lets the mouse steps before it happen.
    while (!script_.empty() && script_.front().mouse) {
        const MouseStep step = std::move(script_.front().mouse);
        script_.pop_front();
        step(mouse);
    }
    if (script_.empty()) return {1, kEscCode};
    const BiosKey key = script_.front().key;
    script_.pop_front();
    return key;
}

size_t ScriptedBackend::KeysLeft() const {
    return static_cast<size_t>(
        std::count_if(script_.begin(), script_.end(), [](const Step& s) { return !s.mouse; }));
}

std::string RowText(const Screen& s, int row) {
    std::string text(kScreenCols, ' ');
    if (row < 0 || row >= kScreenRows) return text;
    for (int column = 0; column < kScreenCols; ++column) {
        text[static_cast<size_t>(column)] = static_cast<char>(s.at(row, column).ch);
    }
    return text;
}

}  // namespace orfiles
