#include <gtest/gtest.h>

#include "console/backends.h"
#include "console/screen.h"

namespace orfiles {
namespace {

class MouseTest : public ::testing::Test {
  protected:
    MouseTest() {
        c.backend = &b;
        b.mouse.installed = true;
        b.mouse.present = true;
    }
    ScriptedBackend b;
    Console c;
};

TEST_F(MouseTest, ResetReportsTheDriver) {
    struct Case {
        bool installed, present;
        int16_t buttonCount;
        int16_t wantPresent, wantButtons;
    };
    for (const Case& t :
         {Case{false, true, 3, 0, -1}, Case{true, false, 3, 0, 3}, Case{true, true, 3, 1, 3}}) {
        b.mouse.installed = t.installed;
        b.mouse.present = t.present;
        b.mouse.buttonCount = t.buttonCount;
        int16_t buttons = -1, present = -1;
        MouseReset(c, buttons, present);
        EXPECT_EQ(present, t.wantPresent);
        if (t.wantPresent == 1) {
            EXPECT_EQ(buttons, t.wantButtons);
        }
    }
    ScriptedBackend noMouse;
    Console none;
    none.backend = &noMouse;
    int16_t buttons = 0, present = -1;
    MouseReset(none, buttons, present);
    EXPECT_EQ(present, 0);
}

TEST_F(MouseTest, CellReportsAButtonChangeOnce) {
    b.mouse.x = 8 * 33 + 7;
    b.mouse.y = 8 * 12;
    b.mouse.buttons = 1;
    int16_t column = 0, row = 0, buttons = 0;
    MouseCell(c, column, row, buttons);
    EXPECT_EQ(column, 33);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(buttons, 1);
    MouseCell(c, column, row, buttons);
    EXPECT_EQ(buttons, 0);   // still held
    b.mouse.buttons = 0x0B;  // left and right, plus a bit the driver does not use
    MouseCell(c, column, row, buttons);
    EXPECT_EQ(buttons, 3);
    b.mouse.buttons = 0;
    MouseCell(c, column, row, buttons);
    EXPECT_EQ(buttons, 0);  // the release is the change back to 0 ...
    b.mouse.buttons = 1;
    MouseCell(c, column, row, buttons);
    EXPECT_EQ(buttons, 1);  // ... so the next press is news again
}

TEST_F(MouseTest, ClickedNeedsAPressAndAButtonDown) {
    struct Case {
        int16_t presses, down, button;
        int16_t clicked;
    };
    for (const Case& t : {Case{1, 1, 0, 1}, Case{2, 2, 1, 1}, Case{1, 0, 0, 0}, Case{0, 1, 0, 0},
                          Case{1, 4, 0, 1}, Case{1, 1, 5, 0}}) {
        b.mouse.pressCount = {};
        if (t.button >= 0 && t.button < 3)
            b.mouse.pressCount[static_cast<size_t>(t.button)] = t.presses;
        b.mouse.buttons = t.down;
        int16_t clicked = -1;
        MouseClicked(c, t.button, clicked);
        EXPECT_EQ(clicked, t.clicked) << t.presses << " " << t.down << " " << t.button;
    }
    b.mouse.pressCount = {1, 0, 0};
    b.mouse.buttons = 1;
    int16_t clicked = 0;
    MouseClicked(c, 0, clicked);
    MouseClicked(c, 0, clicked);
    EXPECT_EQ(clicked, 0);  // the first query reset the count
}

TEST_F(MouseTest, MotionAccumulatesSlowMovement) {
    struct Step {
        int16_t mickeysX, mickeysY;
        int16_t dx, dy;
    };
    // 3 then 3 gives 0 then 1 (remainder 2); negative sums keep a negative remainder.
    const Step steps[] = {{3, -3, 0, 0}, {3, -3, 1, -1}, {2, 1, 1, 0}, {-9, -2, -2, 0}};
    for (const Step& s : steps) {
        b.mouse.mickeysX = s.mickeysX;
        b.mouse.mickeysY = s.mickeysY;
        b.mouse.buttons = 2;
        int16_t dx = 9, dy = 9, dz = 9, buttons = 0;
        MouseMotion(c, dx, dy, dz, buttons);
        EXPECT_EQ(dx, s.dx);
        EXPECT_EQ(dy, s.dy);
        EXPECT_EQ(dz, 0);
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(b.mouse.mickeysX, 0);  // the counters were read and reset
    }
    EXPECT_EQ(c.motionRemainder[0], -1);  // -9 is -2 steps of 4 and -1 left over
    EXPECT_EQ(c.motionRemainder[1], -3);
}

TEST_F(MouseTest, PointerPlacementExclusionAndHiding) {
    MouseMoveTo(c, 10, 3);
    EXPECT_EQ(b.mouse.x, 84);
    EXPECT_EQ(b.mouse.y, 28);
    MouseMoveTo(c, 200, -1);  // the driver keeps the pointer on the screen
    EXPECT_EQ(b.mouse.x, 639);
    EXPECT_EQ(b.mouse.y, 0);

    MouseExclude(c, 2, 1, 5, 3);
    EXPECT_TRUE(b.mouse.excluding);
    EXPECT_EQ(b.mouse.excludeLeft, 16);
    EXPECT_EQ(b.mouse.excludeTop, 8);
    EXPECT_EQ(b.mouse.excludeRight, 47);
    EXPECT_EQ(b.mouse.excludeBottom, 31);

    b.mouse.hideCount = 1;
    MouseShow(c);
    EXPECT_EQ(b.mouse.hideCount, 0);
    EXPECT_FALSE(b.mouse.excluding);  // showing ends the exclusion
    MouseShow(c);
    EXPECT_EQ(b.mouse.hideCount, 0);
    MouseHide(c);
    MouseHide(c);
    MouseShow(c);
    EXPECT_EQ(b.mouse.hideCount, 1);  // nested hides need as many shows

    MouseTextPointer(c);
    EXPECT_TRUE(b.mouse.textPointer);
}

}  // namespace
}  // namespace orfiles
