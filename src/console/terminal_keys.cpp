// Terminal keys as the keyboard BIOS reports them: (scan code, character code) pairs of a US
// keyboard, so that the key codes the dialogs test come out of TranslateKey.
#include <array>
#include <string_view>

#include "console/curses_api.h"
#include "console/terminal_mapping.h"

namespace orfiles {

namespace {

constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
constexpr BiosKey kBackspaceKey{0x0E, kBackspace};
constexpr BiosKey kEnterKey{0x1C, kEnter};

// Scan codes of the printable ASCII characters 0x20..0x7E on a US keyboard.
constexpr std::array<uint8_t, 95> kAsciiScans{
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D,  // space !"#$%&'()*+
    0x33, 0x0C, 0x34, 0x35, 0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // ,-./01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03,                    // 89:;<=>?@
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,  // A..L
    0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D,  // M..X
    0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29,                          // YZ[\]^_`
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,  // a..l
    0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D,  // m..x
    0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,                                      // yz{|}~
};

// The cursor block in the order Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del: the
// scan codes alone (Shift does not change them), with Ctrl and with Alt.
constexpr std::array<uint8_t, 10> kCursorScans{0x48, 0x50, 0x4B, 0x4D, 0x47,
                                               0x4F, 0x49, 0x51, 0x52, 0x53};
constexpr std::array<uint8_t, 10> kCtrlCursorScans{0x8D, 0x91, 0x73, 0x74, 0x77,
                                                   0x75, 0x84, 0x76, 0x92, 0x93};
constexpr std::array<uint8_t, 10> kAltCursorScans{0x98, 0xA0, 0x9B, 0x9D, 0x97,
                                                  0x9F, 0x99, 0xA1, 0xA2, 0xA3};
// terminfo names of the same keys with modifiers, as in "kLFT5".
constexpr std::array<std::string_view, 10> kCursorNames{"kUP",  "kDN",  "kLFT", "kRIT", "kHOM",
                                                        "kEND", "kPRV", "kNXT", "kIC",  "kDC"};

struct CursesCursorKey {
    int code;
    uint8_t scan;
};
constexpr std::array<CursesCursorKey, 27> kCursesCursorKeys{{
    {KEY_UP, 0x48},
    {KEY_DOWN, 0x50},
    {KEY_LEFT, 0x4B},
    {KEY_RIGHT, 0x4D},
    {KEY_HOME, 0x47},
    {KEY_END, 0x4F},
    {KEY_PPAGE, 0x49},
    {KEY_NPAGE, 0x51},
    {KEY_IC, 0x52},
    {KEY_DC, 0x53},
    // the keypad when it sends its own sequences
    {KEY_A1, 0x47},
    {KEY_A3, 0x49},
    {KEY_C1, 0x4F},
    {KEY_C3, 0x51},
    // VT220-style Find and Select stand where the PC has Home and End
    {KEY_FIND, 0x47},
    {KEY_SELECT, 0x4F},
    // with Shift
    {KEY_SR, 0x48},
    {KEY_SF, 0x50},
    {KEY_SLEFT, 0x4B},
    {KEY_SRIGHT, 0x4D},
    {KEY_SHOME, 0x47},
    {KEY_SEND, 0x4F},
    {KEY_SPREVIOUS, 0x49},
    {KEY_SNEXT, 0x51},
    {KEY_SIC, 0x52},
    {KEY_SDC, 0x53},
    {KEY_BTAB, 0x0F},  // Shift+Tab: scan code of Tab, no character
}};

// Function keys: the terminal numbers F1..F12, then the same with Shift (F13..F24), Ctrl
// (F25..F36), Ctrl+Shift (F37..F48, unknown to the PC) and Alt (F49..F60).
uint8_t FunctionKeyScan(int n) {
    const int group = (n - 1) / 12;
    const int key = (n - 1) % 12;  // 0..11
    constexpr std::array<uint8_t, 5> kFirstScan{0x3B, 0x54, 0x5E, 0, 0x68};
    constexpr std::array<uint8_t, 5> kF11Scan{0x85, 0x87, 0x89, 0, 0x8B};
    if (group < 0 || group >= 5 || kFirstScan[static_cast<size_t>(group)] == 0) return 0;
    if (key < 10) return static_cast<uint8_t>(kFirstScan[static_cast<size_t>(group)] + key);
    return static_cast<uint8_t>(kF11Scan[static_cast<size_t>(group)] + key - 10);
}

}  // namespace

std::optional<BiosKey> KeyFromCursesCode(int code) {
    if (code == KEY_BACKSPACE) return kBackspaceKey;
    if (code == KEY_ENTER) return kEnterKey;
    if (code > KEY_F0 && code <= KEY_F(60)) {
        const uint8_t scan = FunctionKeyScan(code - KEY_F0);
        if (scan == 0) return std::nullopt;
        return BiosKey{scan, 0};
    }
    for (const CursesCursorKey& key : kCursesCursorKeys) {
        if (key.code == code) return BiosKey{key.scan, 0};
    }
    return std::nullopt;
}

std::optional<BiosKey> KeyFromExtendedName(std::string_view name) {
    // The name is the key's and a digit for the modifiers: 2 Shift, 3 Alt, 4 Shift+Alt,
    // 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt, 8 all three.
    if (name.size() < 2) return std::nullopt;
    const char modifier = name.back();
    name.remove_suffix(1);
    for (size_t i = 0; i < kCursorNames.size(); ++i) {
        if (kCursorNames[i] != name) continue;
        switch (modifier) {
            case '2':
                return BiosKey{kCursorScans[i], 0};
            case '3':
            case '4':
                return BiosKey{kAltCursorScans[i], 0};
            case '5':
            case '6':
                return BiosKey{kCtrlCursorScans[i], 0};
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<BiosKey> AltKeyFromChar(char32_t ch) {
    if (ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
    if (ch > ' ' && ch <= '~') return BiosKey{kAsciiScans[ch - ' '], 0};
    return std::nullopt;
}

std::optional<BiosKey> KeyFromChar(char32_t ch) {
    switch (ch) {
        case 8:
        case 127:  // most terminals send DEL for the Backspace key
            return kBackspaceKey;
        case '\n':
        case '\r':
            return kEnterKey;
        case kEsc:
            return BiosKey{0x01, kEsc};
        case kTab:
            return BiosKey{0x0F, kTab};
        case 0:  // Ctrl+@ (Ctrl+2 on the PC)
            return BiosKey{0x03, 0};
        case 28:
            return BiosKey{0x2B, 28};  // Ctrl+backslash
        case 29:
            return BiosKey{0x1B, 29};  // Ctrl+]
        case 30:
            return BiosKey{0x07, 30};  // Ctrl+6
        case 31:
            return BiosKey{0x0C, 31};  // Ctrl+-
        default:
            break;
    }
    if (ch >= 1 && ch <= 26) {  // Ctrl+letter: the letter's key and its control code
        return BiosKey{kAsciiScans[ch - 1 + 'A' - ' '], static_cast<uint8_t>(ch)};
    }
    if (ch >= ' ' && ch <= '~') return BiosKey{kAsciiScans[ch - ' '], static_cast<uint8_t>(ch)};
    if (const auto pc = UnicodeToCp437(ch)) return BiosKey{0, *pc};
    return std::nullopt;
}

}  // namespace orfiles
