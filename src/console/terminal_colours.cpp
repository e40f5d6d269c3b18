// Attribute bytes as terminal colours. The PC numbers its colours blue = 1, green = 2,
// red = 4; curses has red = 1 and blue = 4, so the two low bits trade places.
#include <array>

#include "console/curses_api.h"
#include "console/terminal_mapping.h"

namespace orfiles {

namespace {

constexpr std::array<short, 8> kCursesOfPc{
    COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA,
    COLOR_YELLOW,  // brown: the dark yellow of the terminal
    COLOR_WHITE,   // light grey
};

// How light each of the 16 PC colours looks (0.3 R + 0.59 G + 0.11 B of the CGA palette), to
// tell on a terminal without colours which attributes are dark on light.
constexpr std::array<int, 16> kLightness{0,  19,  100, 119, 51,  70,  101, 170,
                                         85, 113, 185, 204, 136, 155, 236, 255};

constexpr int kBright = 8;

}  // namespace

CellStyle StyleOfAttr(uint8_t attr, ColourDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    const bool brightBg = (attr & 0x80) != 0;  // blinking on the PC; a bright background here
    CellStyle style;
    switch (depth) {
        case ColourDepth::k16:
            style.fg = static_cast<short>(kCursesOfPc[fg & 7] + (fg & kBright));
            style.bg = static_cast<short>(kCursesOfPc[bg] + (brightBg ? kBright : 0));
            break;
        case ColourDepth::k8:
            style.fg = kCursesOfPc[fg & 7];
            style.bg = kCursesOfPc[bg];
            style.bold = (fg & kBright) != 0;
            break;
        case ColourDepth::kNone:
            style.bold = (fg & kBright) != 0;
            style.reverse = kLightness[bg] > kLightness[fg];
            break;
    }
    return style;
}

}  // namespace orfiles
