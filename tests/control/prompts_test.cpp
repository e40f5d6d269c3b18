// The key reader, the line editor and the number and yes/no prompts on a scripted console.
#include "console/prompts.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"

namespace orfiles {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr uint8_t kF1 = 187, kF2 = 188, kF3 = 189, kF4 = 190;
constexpr uint8_t kHome = 199, kUp = 200, kLeft = 203, kRight = 205, kDown = 208;

// A session whose console has a mouse the start-up found.
class WithMouse : public ::testing::Test {
  protected:
    WithMouse() {
        ts.console.mouse.installed = true;
        ts.console.mouse.present = true;
        ts->startup.MousePresent = 1;
    }
    // Motion in steps of the motion layer (4 mickeys each), and the buttons then held.
    void Mouse(int dx, int dy, int16_t buttons) {
        ts.console.PushMouse([=](MouseDriver& m) {
            m.mickeysX = static_cast<int16_t>(m.mickeysX + 4 * dx);
            m.mickeysY = static_cast<int16_t>(m.mickeysY + 4 * dy);
            m.buttons = buttons;
        });
    }
    test::TestSession ts;
    Session& s = *ts;
};

TEST_F(WithMouse, ButtonPressIsReportedOnceAndMarkedAsMouse) {
    Mouse(0, 0, 1);  // left pressed
    Mouse(0, 0, 1);  // still held
    ts.console.PushChar('x');
    Mouse(0, 0, 0);  // released
    Mouse(0, 0, 2);  // right pressed
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kMouseLeft);
    EXPECT_TRUE(s.dialogs.KeyFromMouse);
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), 'x');
    EXPECT_FALSE(s.dialogs.KeyFromMouse);
    EXPECT_EQ(ReadKeyOrMouse(s, kKeysAndButtons), kMouseRight);
    EXPECT_TRUE(s.dialogs.KeyFromMouse);
    // Nothing more will come: the reader gives up with Esc instead of polling for ever.
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kEsc);
    EXPECT_FALSE(s.dialogs.KeyFromMouse);
}

TEST_F(WithMouse, MovementBecomesKeysByMode) {
    struct Step {
        int dx, dy;
        int16_t buttons;
    };
    struct Case {
        int mode;
        std::vector<Step> steps;
        int16_t want;  // Esc: no key came from the mouse
    };
    const Case cases[] = {
        {kVerticalPointer, {{0, 10, 0}, {0, 6, 0}}, kDown},  // 16 steps in two moves
        {kVerticalPointer, {{0, 15, 0}}, kEsc},
        {kVerticalPointer, {{0, -16, 0}}, kUp},
        {kVerticalPointer, {{16, 0, 0}}, kEsc},  // no horizontal movement in this mode
        {kFullPointer, {{16, 0, 0}}, kRight},
        {kFullPointer, {{-9, 0, 0}, {-7, 0, 0}}, kLeft},
        {kFullPointer, {{0, 16, 0}}, kDown},
        {kAnyMovement, {{1, 0, 0}}, kMouseMoved},
        {kAnyMovement, {{0, 0, 1}}, kMouseLeft},
        {kKeysAndButtons, {{40, 40, 0}}, kEsc},
        {kVerticalPointer, {{0, 16, 1}}, kMouseLeft},  // a press wins over movement
        {kVerticalPointer, {{0, 0, 3}}, kEsc},         // both buttons at once: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", first dx " << c.steps[0].dx
                                        << " dy " << c.steps[0].dy);
        s.dialogs = DialogState{};
        ts.console.mouse.buttons = 0;
        for (const Step& step : c.steps) Mouse(step.dx, step.dy, step.buttons);
        EXPECT_EQ(ReadKeyOrMouse(s, c.mode), c.want);
        EXPECT_TRUE(ts.console.InputExhausted());  // every step was looked at first
    }
}

TEST_F(WithMouse, MovementAccumulatesAcrossCallsAndKeepsTheRest) {
    Mouse(0, 10, 0);
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kEsc);
    Mouse(0, 30, 0);  // 40 in all: two steps and 8 left over
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kDown);
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kDown);
    EXPECT_EQ(s.dialogs.accumulatedY, 8);
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), kEsc);
}

TEST_F(WithMouse, KeyboardModesAndAbsentMouseIgnoreTheMouse) {
    Mouse(0, 16, 1);
    EXPECT_EQ(ReadKeyOrMouse(s, 3), kEsc);  // waited for a key; the script had none
    EXPECT_EQ(ts.console.waits, 1);
    s.startup.MousePresent = 0;
    Mouse(0, 0, 0);
    Mouse(0, 16, 1);
    ts.console.PushChar('k');
    EXPECT_EQ(ReadKeyOrMouse(s, kVerticalPointer), 'k');
    EXPECT_FALSE(s.dialogs.KeyFromMouse);
}

TEST(EditLine, BackspaceLeftAndTheMaximumLength) {
    test::TestSession ts;
    Session& s = *ts;
    GotoCell(s.console, 5, 0);
    std::string text = "Q";
    // Deleting on an empty text does nothing; extended keys such as Home are taken as
    // characters; beyond four characters nothing more is taken.
    ts.console.PushText("\b\b");
    ts.console.PushText("abc");
    ts.console.PushCode(kLeft);
    ts.console.PushCode(kHome);
    ts.console.PushText("de");
    ts.console.PushCode(kF2);
    int16_t key = 0;
    EditLine(s, "Name: ", text, 4, key, s.attrs.NormalAttr);
    EXPECT_EQ(key, kF2);
    EXPECT_EQ(text,
              "ab\xC7"
              "d");
    EXPECT_EQ(RowText(s.console.screen, 5),
              "Name: ab\xC7"
              "d" +
                  std::string(70, ' '));
    EXPECT_EQ(s.console.screen.col, 10);
}

// "~" and "}" share their codes with the mouse clicks; typed, they are characters.
TEST(EditLine, TildeAndBraceAreCharactersWhenTyped) {
    test::TestSession ts;
    Session& s = *ts;
    std::string text;
    ts.console.PushText("a~b}c");
    ts.console.PushCode(13);
    int16_t key = 0;
    EditLine(s, "", text, 20, key, s.attrs.NormalAttr);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(text, "a~b}c");
}

TEST(EditLine, BackspaceBlanksTheCellItLeaves) {
    test::TestSession ts;
    Session& s = *ts;
    GotoCell(s.console, 2, 0);
    std::string text = "old";
    ts.console.PushCode(kBackspace);
    ts.console.PushCode(kEnter);
    int16_t key = 0;
    EditLine(s, "> ", text, 20, key, s.attrs.NormalAttr);
    EXPECT_EQ(text, "ol");
    EXPECT_EQ(RowText(s.console.screen, 2).substr(0, 6), "> ol  ");
    EXPECT_EQ(s.console.screen.col, 4);
}

TEST(EditLine, EveryTerminatorEndsTheEdit) {
    for (uint8_t terminator : {kF1, kF2, kF3, kF4, kDown, kRight, kUp, kEsc, kEnter}) {
        test::TestSession ts;
        ts.console.PushText("ab");
        ts.console.PushCode(terminator);
        ts.console.PushText("c");
        std::string text;
        int16_t key = 0;
        EditLine(*ts, "", text, 20, key, ts->attrs.NormalAttr);
        EXPECT_EQ(key, terminator);
        EXPECT_EQ(text, "ab");
        EXPECT_EQ(ts.console.KeysLeft(), 1u);
    }
}

TEST_F(WithMouse, EditLineTakesTheButtonsAsEnterAndEsc) {
    Mouse(0, 0, 1);
    std::string text = "A";
    int16_t key = 0;
    EditLine(s, "", text, 20, key, s.attrs.NormalAttr);
    EXPECT_EQ(key, kEnter);
    Mouse(0, 0, 0);
    Mouse(0, 0, 2);
    EditLine(s, "", text, 20, key, s.attrs.NormalAttr);
    EXPECT_EQ(key, kEsc);
    EXPECT_EQ(text, "A");
}

TEST_F(WithMouse, EditLineDropsMovementMadeBeforeIt) {
    ts.console.mouse.mickeysY = 64;  // a whole Down waiting in the driver
    Mouse(0, 0, 0);                  // the pointer is looked at before the first key
    ts.console.PushText("z\r");
    std::string text;
    int16_t key = 0;
    EditLine(s, "", text, 20, key, s.attrs.NormalAttr);
    EXPECT_EQ(key, kEnter);
    EXPECT_EQ(text, "z");
}

// The colour prompt of the TEXT and XY input: 2 characters, 1..15.
struct NumberAnswer {
    float value;
    int16_t key;
    std::string row;  // row 10 from column 10, trailing blanks cut
};

NumberAnswer AskColour(test::TestSession& ts, std::string_view typed, int maxLength = 2) {
    ts.console.PushText(typed);
    NumberAnswer a{-100.0f, 0, {}};
    AskNumber(*ts, 10, 10, "Colour (1-15): ", maxLength, 1.0f, 15.0f, a.value, a.key,
              ts->attrs.NormalAttr);
    a.row = RowText(ts->console.screen, 10).substr(10);
    a.row.erase(a.row.find_last_not_of(' ') + 1);
    return a;
}

TEST(AskNumber, OutOfRangeAsksAgainOnTheSameRow) {
    test::TestSession ts;
    const NumberAnswer a = AskColour(ts, "0\r12\r");
    EXPECT_EQ(a.key, kEnter);
    EXPECT_EQ(a.value, 12.0f);
    EXPECT_EQ(a.row, "Invalid. Try again: 12");
}

TEST(AskNumber, EmptyAnswerAndEscLeaveTheValue) {
    struct Case {
        std::string_view typed;
        int16_t key;
    };
    for (const Case& c : {Case{"\r", -1}, Case{"\x1b", kEsc}, Case{"5\x1b", kEsc},
                          Case{"99\r\r", -1}, Case{"99\r4\x1b", kEsc}}) {
        SCOPED_TRACE(c.typed);
        test::TestSession ts;
        const NumberAnswer a = AskColour(ts, c.typed);
        EXPECT_EQ(a.key, c.key);
        EXPECT_EQ(a.value, -100.0f);
    }
    test::TestSession ts;
    EXPECT_EQ(AskColour(ts, "\r").row, "Colour (1-15):");  // no second try
}

TEST(AskNumber, OnlyDecimalNumbersInTheRangeAreTaken) {
    struct Case {
        std::string_view text;
        bool taken;
        float value;
    };
    const Case cases[] = {
        {"7", true, 7.0f},    {"+3", true, 3.0f},   {"7.5", true, 7.5f}, {"1e1", true, 10.0f},
        {"15.", true, 15.0f}, {".5e1", true, 5.0f}, {"0", false, 0},     {"16", false, 0},
        {"-3", false, 0},     {"x", false, 0},      {"1x", false, 0},    {".", false, 0},
        {"1e", false, 0},     {"e1", false, 0},     {"1e60", false, 0},  {"5 ", false, 0},
        {"1.2.3", false, 0},  {"-", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TestSession ts;
        const NumberAnswer a = AskColour(ts, std::string(c.text) + "\r2\r", 20);
        EXPECT_EQ(a.key, kEnter);
        EXPECT_EQ(a.value, c.taken ? c.value : 2.0f);
        EXPECT_EQ(ts.console.KeysLeft(), c.taken ? 2u : 0u);
    }
}

TEST(AskNumber, ZeroIsANumberAndTooLargeANumberIsNot) {
    // The conversion gives 0 for what it cannot read; a range holding 0 shows the difference.
    struct Case {
        std::string_view text;
        bool taken;
    };
    for (const Case& c : {Case{"0", true}, Case{"-0.0e5", true}, Case{"1e60", false},
                          Case{"x", false}, Case{"1e-60", false}}) {
        SCOPED_TRACE(c.text);
        test::TestSession ts;
        ts.console.PushText(std::string(c.text) + "\r3\r");
        float value = -100.0f;
        int16_t key = 0;
        AskNumber(*ts, 10, 10, "Offset: ", 20, -5.0f, 5.0f, value, key, ts->attrs.NormalAttr);
        EXPECT_EQ(value, c.taken ? 0.0f : 3.0f);
    }
}

TEST(AskYesNo, WaitsForAnAnswerAndUpCasesIt) {
    struct Case {
        std::string_view typed;
        int16_t want;
    };
    for (const Case& c :
         {Case{"qy", 'Y'}, Case{"1n", 'N'}, Case{"x\r", kEnter}, Case{"\x1b", kEsc}}) {
        test::TestSession ts;
        ts.console.PushText(c.typed);
        int16_t key = 0, result = 0;
        AskYesNo(*ts, key, result);
        EXPECT_EQ(key, c.want);
        EXPECT_EQ(result, c.want);
        EXPECT_EQ(ts.console.KeysLeft(), 0u);
    }
}

TEST(PutCentred, StartsAtHalfTheRemainingWidth) {
    test::TestSession ts;
    PutCentred(*ts, "ABCDE", 4, 0x1E);
    EXPECT_EQ(RowText(ts->console.screen, 4).find("ABCDE"), 37u);
    EXPECT_EQ(ts->console.screen.at(4, 37).attr, 0x1E);
    PutCentred(*ts, std::string(85, 'x'), 6, 0x07);  // too long: from column 0
    EXPECT_EQ(RowText(ts->console.screen, 6), std::string(80, 'x'));
}

}  // namespace
}  // namespace orfiles
