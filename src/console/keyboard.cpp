// Keys as single codes: the character, or the scan code + 128 for keys without one.
#include <algorithm>

#include "console/screen.h"

namespace orfiles {

namespace {

constexpr uint8_t kGreyKeyChar = 0xE0;  // enhanced keyboards mark the grey cursor block so
constexpr uint8_t kEscCode = 27;

// Scan codes of the grey Ins, Home, PgUp, Del, End, PgDn, Up, Left, Down, Right, alone and
// with Ctrl. Each answers the code of its keypad twin, the scan code with bit 7 set.
constexpr std::array<uint8_t, 20> kGreyKeyScans{
    0x52, 0x47, 0x49, 0x53, 0x4F, 0x51, 0x48, 0x4B, 0x50, 0x4D,
    0x92, 0x77, 0x84, 0x93, 0x75, 0x76, 0x8D, 0x73, 0x91, 0x74,
};

}  // namespace

uint8_t TranslateKey(BiosKey key) {
    const bool grey =
        key.ch == kGreyKeyChar &&
        std::find(kGreyKeyScans.begin(), kGreyKeyScans.end(), key.scan) != kGreyKeyScans.end();
    if (grey || key.ch == 0) return static_cast<uint8_t>(key.scan | 0x80);
    return key.ch;
}

uint8_t KeyIfReady(Console& c) {
    if (c.backend == nullptr) return 0;
    c.backend->Show(c.screen);
    if (!c.backend->KeyWaiting()) return 0;
    return TranslateKey(c.backend->TakeKey());
}

uint8_t WaitKey(Console& c) {
    if (c.backend == nullptr) return kEscCode;
    c.backend->BeforeWait(c.screen);
    return TranslateKey(c.backend->TakeKey());
}

uint8_t UpCaseChar(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    switch (ch) {
        case 132:
            return 142;  // a with diaeresis
        case 148:
            return 153;  // o with diaeresis
        case 129:
            return 154;  // u with diaeresis
        default:
            return ch;
    }
}

void UpCaseText(std::string& text) {
    for (char& ch : text) ch = static_cast<char>(UpCaseChar(static_cast<uint8_t>(ch)));
}

}  // namespace orfiles
