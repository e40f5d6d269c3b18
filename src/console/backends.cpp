// The scripted back end of the tests, and reading a screen row back as text.
#include "console/backends.h"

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
        keys_.push_back({static_cast<uint8_t>(code - 128), 0});
    } else {
        keys_.push_back({ScanOfChar(code), code});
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

BiosKey ScriptedBackend::TakeKey() {
    if (keys_.empty()) return {1, kEscCode};
    const BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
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
