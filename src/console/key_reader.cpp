// The key reader: keys from the keyboard, and from the mouse its buttons and its movement
// turned into key codes, as the mode asks.
#include <chrono>
#include <thread>

#include "console/dialog_keys.h"
#include "console/prompts.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int16_t kStep = 16;  // movement that makes one arrow key
constexpr int16_t kLeftButton = 1;
constexpr int16_t kRightButton = 2;
constexpr auto kPollPause = std::chrono::milliseconds(10);

// The accumulators are 16-bit cells: they wrap rather than overflow.
int16_t Add16(int16_t a, int b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a + b));
}

// One accumulator: a whole step either way gives its key and is taken off; 0 otherwise.
int16_t StepKey(int16_t& accumulated, int16_t movement, int16_t forward, int16_t backward) {
    accumulated = Add16(accumulated, movement);
    if (accumulated >= kStep) {
        accumulated = Add16(accumulated, -kStep);
        return forward;
    }
    if (accumulated <= -kStep) {
        accumulated = Add16(accumulated, kStep);
        return backward;
    }
    return 0;
}

// One look at the mouse: the key it makes in this mode, or 0.
int16_t MouseKey(Session& s, int mode) {
    DialogState& d = s.dialogs;
    int16_t dx = 0, dy = 0, dz = 0, buttons = 0;
    MouseMotion(s.console, dx, dy, dz, buttons);
    const bool pressed = buttons != d.lastButtons;
    if (pressed) d.lastButtons = buttons;
    int16_t key = 0;
    if (mode == kAnyMovement) {
        if (dx != 0 || dy != 0) key = kMouseMoved;
    } else {
        if (mode == kFullPointer) {
            key = StepKey(d.accumulatedX, dx, keys::Right, keys::Left);
        }
        if (mode == kVerticalPointer || mode == kFullPointer) {
            const int16_t vertical = StepKey(d.accumulatedY, dy, keys::Down, keys::Up);
            if (vertical != 0) key = vertical;
        }
    }
    // A new press wins over movement.
    if (pressed && buttons == kLeftButton) key = kMouseLeft;
    if (pressed && buttons == kRightButton) key = kMouseRight;
    return key;
}

}  // namespace

int16_t ReadKeyOrMouse(Session& s, int mode) {
    s.dialogs.KeyFromMouse = false;
    const bool mouse = mode >= kKeysAndButtons && s.startup.MousePresent == 1;
    for (;;) {
        const uint8_t key = KeyIfReady(s.console);
        if (key != 0) return key;
        // Without the mouse there is nothing to poll for: wait for the keyboard.
        if (!mouse) return WaitKey(s.console);
        if (const int16_t fromMouse = MouseKey(s, mode); fromMouse != 0) {
            s.dialogs.KeyFromMouse = true;
            return fromMouse;
        }
        if (s.console.backend == nullptr || s.console.backend->InputExhausted()) {
            return keys::Esc;
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

}  // namespace orfiles
