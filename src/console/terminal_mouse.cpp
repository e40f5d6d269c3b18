// Mouse reports of the terminal as the mouse driver's state: the pointer at the middle of the
// reported cell, button bits and press counts, and the motion in mickeys.
#include <algorithm>
#include <limits>

#include "console/curses_api.h"
#include "console/terminal_mapping.h"

namespace orfiles {

namespace {

static_assert(sizeof(mmask_t) <= sizeof(uint32_t));

constexpr int kCellPixels = 8;
// The driver's default ratio in text mode: 8 mickeys per 8 pixels across, 16 per 8 pixels
// down.
constexpr int kMickeysPerColumn = 8;
constexpr int kMickeysPerRow = 16;

struct CursesButton {
    mmask_t pressed, released, clicked, doubleClicked, tripleClicked;
};
// In the driver's order: left, right, middle (curses: 1 left, 2 middle, 3 right).
constexpr std::array<CursesButton, 3> kCursesButtons{{
    {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED,
     BUTTON1_TRIPLE_CLICKED},
    {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, BUTTON3_DOUBLE_CLICKED,
     BUTTON3_TRIPLE_CLICKED},
    {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, BUTTON2_DOUBLE_CLICKED,
     BUTTON2_TRIPLE_CLICKED},
}};

constexpr std::array<int16_t, 3> kButtonBits{1, 2, 4};

int16_t Saturated(long value) {
    return static_cast<int16_t>(std::clamp<long>(value, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

}  // namespace

MouseReport ReportFromCurses(int column, int row, uint32_t bstate) {
    MouseReport report{column, row, {}};
    for (size_t i = 0; i < kCursesButtons.size(); ++i) {
        const CursesButton& b = kCursesButtons[i];
        ButtonChange& change = report.buttons[i];
        if ((bstate & b.pressed) != 0) {
            change = ButtonChange::kPressed;
        } else if ((bstate & b.released) != 0) {
            change = ButtonChange::kReleased;
        } else if ((bstate & b.clicked) != 0) {
            change = ButtonChange::kClicked;
        } else if ((bstate & b.doubleClicked) != 0) {
            change = ButtonChange::kDoubleClicked;
        } else if ((bstate & b.tripleClicked) != 0) {
            change = ButtonChange::kTripleClicked;
        }
    }
    return report;
}

void ApplyMouseReport(const MouseReport& report, MouseTracker& tracker, MouseDriver& driver) {
    // The driver keeps the pointer on the 80 x 25 screen, however large the terminal is.
    const int column = std::clamp(report.column, 0, kScreenCols - 1);
    const int row = std::clamp(report.row, 0, kScreenRows - 1);
    if (tracker.known) {
        driver.mickeysX = Saturated(driver.mickeysX +
                                    static_cast<long>(column - tracker.column) * kMickeysPerColumn);
        driver.mickeysY =
            Saturated(driver.mickeysY + static_cast<long>(row - tracker.row) * kMickeysPerRow);
    }
    tracker = {true, column, row};
    driver.x = static_cast<int16_t>(column * kCellPixels + kCellPixels / 2);
    driver.y = static_cast<int16_t>(row * kCellPixels + kCellPixels / 2);

    for (size_t i = 0; i < report.buttons.size(); ++i) {
        const int16_t bit = kButtonBits[i];
        int16_t& count = driver.pressCount[i];
        int presses = 0;
        switch (report.buttons[i]) {
            case ButtonChange::kNone:
                break;
            case ButtonChange::kPressed:
                // A button already down cannot be pressed again (drags may repeat the press).
                if ((driver.buttons & bit) == 0) presses = 1;
                driver.buttons = static_cast<int16_t>(driver.buttons | bit);
                break;
            case ButtonChange::kReleased:
                driver.buttons = static_cast<int16_t>(driver.buttons & ~bit);
                break;
            case ButtonChange::kClicked:
            case ButtonChange::kDoubleClicked:
            case ButtonChange::kTripleClicked:
                // Whole clicks: their presses count, the button is up again.
                presses = 1 + static_cast<int>(report.buttons[i]) -
                          static_cast<int>(ButtonChange::kClicked);
                driver.buttons = static_cast<int16_t>(driver.buttons & ~bit);
                break;
        }
        count = Saturated(static_cast<long>(count) + presses);
    }
}

}  // namespace orfiles
