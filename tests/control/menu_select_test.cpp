// The numbered menu: labels, frame, and the choice by keys and by the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/prompts.h"
#include "control/dialogs.h"
#include "support/test_support.h"

namespace orfiles {
namespace {

constexpr uint8_t kEsc = 27, kUp = 200, kDown = 208;

// Twelve items and a blank row before the last two, as the format menus have.
std::vector<std::string> TwelveItems() {
    std::vector<std::string> slots;
    for (int i = 1; i <= 10; ++i) slots.push_back("Choice " + std::to_string(i));
    slots.push_back("");
    slots.push_back("Choice 11");
    slots.push_back("Choice 12");
    return slots;
}

// Widest item "Choice 10": the frame starts at column (80 - 9 - 10) / 2.
constexpr int kFrameLeft = 30;
constexpr int kLabelColumn = kFrameLeft + 4;

// Characters, with the codes of Up and Down as single bytes.
void Push(ScriptedBackend& b, std::string_view keys) {
    for (char ch : keys) b.PushCode(static_cast<uint8_t>(ch));
}

TEST(MenuSelect, TwelveItemsAreLabelledWithLettersInADoubleFrame) {
    test::TestSession ts;
    Session& s = *ts;
    int16_t selection = -1;
    MenuSelect(s, "Pick one", TwelveItems(), selection);
    const Screen& sc = s.console.screen;
    EXPECT_EQ(RowText(sc, 1).find("Orrery Draw File Translator"), 26u);
    EXPECT_EQ(RowText(sc, 3).find("Pick one"), 36u);
    EXPECT_EQ(sc.at(3, 36).attr, s.attrs.TitleAttr);
    EXPECT_EQ(RowText(sc, 6).substr(kLabelColumn, 12), "a. Choice 1 ");
    EXPECT_EQ(RowText(sc, 15).substr(kLabelColumn, 12), "j. Choice 10");
    EXPECT_EQ(RowText(sc, 17).substr(kLabelColumn, 12), "k. Choice 11");
    EXPECT_EQ(RowText(sc, 18).substr(kLabelColumn, 12), "l. Choice 12");
    // The blank slot keeps its row; the frame runs from row 5 to 13 + 6.
    EXPECT_EQ(RowText(sc, 16).substr(kFrameLeft, 20), "\xBA                  \xBA");
    EXPECT_EQ(RowText(sc, 5).substr(kFrameLeft, 20), "\xC9" + std::string(18, '\xCD') + "\xBB");
    EXPECT_EQ(RowText(sc, 19).substr(kFrameLeft, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
    EXPECT_EQ(sc.at(5, kFrameLeft).attr, s.attrs.MessageAttr);
    const std::string hint = "Use ARROW keys to select and Press \"ENTER\" to issue the command.";
    EXPECT_EQ(RowText(sc, 22).find(hint), 8u);
    EXPECT_TRUE(sc.cursorShown);  // shown again when the menu ends
}

TEST(MenuSelect, NineItemsOrFewerAreLabelledWithDigits) {
    test::TestSession ts;
    ts.console.PushText("3\r");
    int16_t selection = 0;
    MenuSelect(*ts, "T", {"First", "Second", "Third"}, selection);
    EXPECT_EQ(RowText(ts->console.screen, 8).substr(36, 8), "3. Third");
    EXPECT_EQ(selection, 3);
}

TEST(MenuSelect, KeysChooseTheItem) {
    struct Case {
        std::string keys;
        int16_t status, selection;
    };
    const std::string up(1, static_cast<char>(kUp)), down(1, static_cast<char>(kDown));
    std::string twelveDowns;
    for (int i = 0; i < 12; ++i) twelveDowns += down;
    const Case cases[] = {
        {"C\r", 0, 3},
        {"c\r", 0, 3},
        {"m\r", 0, 1},  // no thirteenth item: the current one stays
        {"e!\r", 0, 5},
        {"9\r", 0, 9},  // digits name items under letter labels too
        {up + "\r", 0, 12},
        {"l" + down + "\r", 0, 1},
        {twelveDowns + "\r", 0, 1},
        {"e" + up + up + "\r", 0, 3},
        {"0\r", 0, 0},
        {"0c\r", 0, 3},
        {"d\x1b", kEsc, 0},
        {"", kEsc, 0},  // the script ran out: Esc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestSession ts;
        Push(ts.console, c.keys);
        int16_t selection = -1;
        MenuSelect(*ts, "T", TwelveItems(), selection);
        EXPECT_EQ(ts->Status, c.status);
        EXPECT_EQ(selection, c.selection);
    }
}

TEST(MenuSelect, OnlyThePreviousAndTheNewItemChangeColour) {
    test::TestSession ts;
    Session& s = *ts;
    Push(ts.console, "c\x1b");
    int16_t selection = 0;
    MenuSelect(s, "T", TwelveItems(), selection);
    const Screen& sc = s.console.screen;
    EXPECT_EQ(sc.at(8, kLabelColumn).attr, s.attrs.SelectAttr);
    EXPECT_EQ(sc.at(8, kLabelColumn + 3).attr, s.attrs.SelectAttr);
    for (int row : {6, 7, 9, 18}) EXPECT_EQ(sc.at(row, kLabelColumn).attr, s.attrs.NormalAttr);
}

class MenuWithMouse : public ::testing::Test {
  protected:
    MenuWithMouse() {
        ts.console.mouse.installed = true;
        ts.console.mouse.present = true;
        ts->startup.MousePresent = 1;
    }
    void MoveRows(int rows) {  // 16 motion steps of 4 mickeys make one row
        ts.console.PushMouse(
            [=](MouseDriver& m) { m.mickeysY = static_cast<int16_t>(m.mickeysY + 64 * rows); });
    }
    void Click() {
        ts.console.PushMouse([](MouseDriver& m) { m.buttons = 1; });
    }
    // A press at a cell, as a terminal reports it: the pointer jumps there.
    void ClickAt(int column, int row) {
        ts.console.PushMouse([=](MouseDriver& m) {
            m.x = static_cast<int16_t>(column * 8 + 4);
            m.y = static_cast<int16_t>(row * 8 + 4);
            m.buttons = 1;
        });
    }
    int16_t Run(std::vector<std::string> slots) {
        int16_t selection = -1;
        MenuSelect(*ts, "T", slots, selection);
        return selection;
    }
    test::TestSession ts;
};

TEST_F(MenuWithMouse, MovingUpOnTheFirstItemDoesNotWrap) {
    MoveRows(-1);
    ts.console.PushText("\r");
    EXPECT_EQ(Run(TwelveItems()), 1);
}

TEST_F(MenuWithMouse, MovingDownOnTheLastItemDoesNotWrap) {
    ts.console.PushText("l");
    MoveRows(1);
    Click();
    EXPECT_EQ(Run(TwelveItems()), 12);
    EXPECT_EQ(ts->Status, 0);
}

TEST_F(MenuWithMouse, MovementMovesAndTheLeftButtonChooses) {
    MoveRows(1);
    MoveRows(1);
    Click();
    EXPECT_EQ(Run(TwelveItems()), 3);
    EXPECT_TRUE(ts->dialogs.KeyFromMouse);
}

// The pointer's place picks the item; where no item is, the click confirms the current one.
TEST_F(MenuWithMouse, AClickChoosesTheItemUnderThePointer) {
    struct Case {
        const char* where;
        int column, row;
        int16_t chosen;  // after "c" made the third item current
    };
    const Case cases[] = {
        {"on the label of item 5", kLabelColumn, 10, 5},
        {"on the text of the last item", kLabelColumn + 8, 18, 12},
        {"on the left edge of the frame", kFrameLeft, 6, 1},
        {"on the blank slot", kLabelColumn, 16, 3},
        {"on the frame's top edge", kLabelColumn, 5, 3},
        {"beside the frame", kFrameLeft - 2, 10, 3},
        {"on the current item", kLabelColumn, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ts.console.PushText("c");
        ClickAt(c.column, c.row);
        ts.console.PushMouse([](MouseDriver& m) { m.buttons = 0; });
        EXPECT_EQ(Run(TwelveItems()), c.chosen);
        EXPECT_EQ(ts->Status, 0);
        const Screen& sc = ts->console.screen;
        EXPECT_EQ(sc.at(5 + (c.chosen > 10 ? c.chosen + 1 : c.chosen), kLabelColumn).attr,
                  ts->attrs.SelectAttr);
    }
}

}  // namespace
}  // namespace orfiles
