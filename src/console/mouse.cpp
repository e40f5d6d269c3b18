// Mouse operations over the driver state: positions in cells, clicks, motion steps.
#include <algorithm>
#include <limits>

#include "console/screen.h"

namespace orfiles {

namespace {

constexpr int kCellPixels = 8;
constexpr int kPixelWidth = kScreenCols * kCellPixels;   // 640
constexpr int kPixelHeight = kScreenRows * kCellPixels;  // 200
constexpr int16_t kButtonBits = 7;                       // left, right, middle

// The driver's state, or nullptr when no driver is loaded.
MouseDriver* Driver(Console& c) {
    if (c.backend == nullptr) return nullptr;
    MouseDriver* m = c.backend->Mouse();
    return m != nullptr && m->installed ? m : nullptr;
}

int16_t ToPixel(long long value) {
    return static_cast<int16_t>(std::clamp<long long>(value, std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
}

// One motion axis: the count joins the remainder, whole steps of the divisor go out and the
// rest (signed like the sum) waits for the next call.
int16_t MotionStep(int16_t count, int16_t& remainder, int divisor) {
    const int sum = count + remainder;
    remainder = static_cast<int16_t>(sum % divisor);
    return static_cast<int16_t>(sum / divisor);
}

}  // namespace

void MouseReset(Console& c, int16_t& buttons, int16_t& present) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) {  // a zero interrupt vector: the driver is not called at all
        present = 0;
        return;
    }
    present = m->present ? 1 : 0;
    buttons = m->buttonCount;
    if (!m->present) return;
    // The driver's reset hides the pointer and forgets counts and the exclusion area.
    m->hideCount = 1;
    m->excluding = false;
    m->pressCount.fill(0);
    m->mickeysX = 0;
    m->mickeysY = 0;
}

void MouseShow(Console& c) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) return;
    if (m->hideCount > 0) --m->hideCount;
    m->excluding = false;  // showing the pointer ends an exclusion area
}

void MouseHide(Console& c) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) return;
    if (m->hideCount < std::numeric_limits<int16_t>::max()) ++m->hideCount;
}

void MouseTextPointer(Console& c) {
    // Screen mask FFFFh, pointer mask 7700h: the character stays, its attribute is XORed.
    if (MouseDriver* m = Driver(c)) m->textPointer = true;
}

void MouseCell(Console& c, int16_t& column, int16_t& row, int16_t& buttons) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) {
        column = row = buttons = 0;
        return;
    }
    column = static_cast<int16_t>(m->x / kCellPixels);
    row = static_cast<int16_t>(m->y / kCellPixels);
    // A change of the buttons is reported once; a button held down reads as 0.
    const int16_t state = static_cast<int16_t>(m->buttons & kButtonBits);
    if (state == c.lastButtons) {
        buttons = 0;
    } else {
        buttons = state;
        c.lastButtons = state;
    }
}

void MouseMoveTo(Console& c, int column, int row) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) return;
    // The driver keeps the pointer on the screen.
    m->x = ToPixel(std::clamp<long long>(static_cast<long long>(column) * kCellPixels + 4, 0,
                                         kPixelWidth - 1));
    m->y = ToPixel(
        std::clamp<long long>(static_cast<long long>(row) * kCellPixels + 4, 0, kPixelHeight - 1));
}

void MouseExclude(Console& c, int left, int top, int right, int bottom) {
    MouseDriver* m = Driver(c);
    if (m == nullptr) return;
    m->excluding = true;
    m->excludeLeft = ToPixel(static_cast<long long>(left) * kCellPixels);
    m->excludeTop = ToPixel(static_cast<long long>(top) * kCellPixels);
    m->excludeRight = ToPixel(static_cast<long long>(right) * kCellPixels + kCellPixels - 1);
    m->excludeBottom = ToPixel(static_cast<long long>(bottom) * kCellPixels + kCellPixels - 1);
}

void MouseClicked(Console& c, int button, int16_t& clicked) {
    clicked = 0;
    MouseDriver* m = Driver(c);
    if (m == nullptr || button < 0 || button >= static_cast<int>(m->pressCount.size())) return;
    int16_t& count = m->pressCount[static_cast<size_t>(button)];
    const int16_t presses = count;
    count = 0;  // the query resets the driver's count
    clicked = presses != 0 && (m->buttons & kButtonBits) != 0 ? 1 : 0;
}

void MouseMotion(Console& c, int16_t& dx, int16_t& dy, int16_t& dz, int16_t& buttons) {
    dx = dy = dz = buttons = 0;
    MouseDriver* m = Driver(c);
    if (m == nullptr) return;
    buttons = static_cast<int16_t>(m->buttons & kButtonBits);
    const int divisor = c.motionDivisor > 0 ? c.motionDivisor : 1;
    dx = MotionStep(m->mickeysX, c.motionRemainder[0], divisor);
    dy = MotionStep(m->mickeysY, c.motionRemainder[1], divisor);
    dz = MotionStep(0, c.motionRemainder[2], divisor);  // the driver has no third axis
    m->mickeysX = 0;
    m->mickeysY = 0;
}

}  // namespace orfiles
