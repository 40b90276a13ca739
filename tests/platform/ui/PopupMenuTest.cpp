// Pop-up menus at a point: built with CreatePopupMenu and AppendMenu, shown by the host, the
// chosen command sent to the owner (or returned), and the headless host's answers and records.
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include "platform/ui/CMenu.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestFrame.h"

namespace {

using namespace test;

// Gives each test a fresh host, a created owner window and a menu with a plain item, a separator,
// a greyed item and a submenu.
class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest() {
        frame.CreateTopLevel("Velto");
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kCmdCount, "&Count");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, kCmdDisabled, "&Disabled");
        inner.CreatePopupMenu();
        inner.AppendMenu(MF_STRING, kCmdNested, "&Nested");
        menu.AppendMenu(MF_POPUP, inner, "&More");
    }

    // Declared first, so the host exists before the window and menus are made and outlives them.
    ui::HeadlessHost host;
    TestFrame frame;
    CMenu menu;
    CMenu inner;
};

TEST_F(PopupMenuTest, ATestReadsTheItemsAndTheChosenCommandGoesToTheOwner) {
    std::vector<ui::PopupMenuEntry> seen;
    // The answer is queued first and runs while TrackPopupMenu is showing the menu. This form sees
    // the entries and picks an id from them.
    host.AnswerNextPopupMenu([&](const ui::PopupMenuRecord& shown) {
        seen = shown.entries;
        return shown.entries.at(4).id;  // "&Nested", inside "&More"
    });
    // Without TPM_RETURNCMD the result just says whether it worked; it is not the chosen command.
    EXPECT_NE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 120, 30, &frame), 0u);
    EXPECT_EQ(frame.nested, 1);
    // The submenu's items follow their parent in one flat list, and the last number is the depth.
    // That puts "&Nested" at index 4 with depth 1.
    const std::vector<ui::PopupMenuEntry> expected = {
        {kCmdCount, "&Count", false, true, false, 0},        {0, "", true, true, false, 0},
        {kCmdDisabled, "&Disabled", false, false, false, 0}, {0, "&More", false, true, false, 0},
        {kCmdNested, "&Nested", false, true, false, 1},
    };
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(host.PopupMenus().size(), 1u);
    const ui::PopupMenuRecord& record = host.PopupMenus()[0];
    EXPECT_EQ(record.x, 120);
    EXPECT_EQ(record.y, 30);
    // TPM_LEFTALIGN is zero, so nothing of it shows up in the recorded flags.
    EXPECT_EQ(record.flags, TPM_RIGHTBUTTON);
    EXPECT_EQ(record.chosen, kCmdNested);
    EXPECT_TRUE(record.answered);
    EXPECT_TRUE(host.problems().empty());
}

TEST_F(PopupMenuTest, DismissedUnansweredOrAnsweredWithAnItemItLacksSendsNothing) {
    // An answer of 0 stands for closing the menu without a choice.
    host.AnswerNextPopupMenu(0u);
    menu.TrackPopupMenu(0, 0, 0, &frame);
    menu.TrackPopupMenu(0, 0, 0, &frame);  // no answer queued
    host.AnswerNextPopupMenu(kCmdDisabled);
    menu.TrackPopupMenu(0, 0, 0, &frame);
    host.AnswerNextPopupMenu(kNoSuchId);
    menu.TrackPopupMenu(0, 0, 0, &frame);
    EXPECT_EQ(frame.count, 0);
    ASSERT_EQ(host.PopupMenus().size(), 4u);
    EXPECT_TRUE(host.PopupMenus()[0].answered);
    EXPECT_FALSE(host.PopupMenus()[1].answered);
    for (const ui::PopupMenuRecord& record : host.PopupMenus()) {
        EXPECT_EQ(record.chosen, 0u);
    }
    // Two of the four showings count as problems, though none of them chose anything.
    EXPECT_EQ(host.takeProblems().size(), 2u);
}

TEST_F(PopupMenuTest, ReturnCommandHandsTheChoiceBackWithoutSendingIt) {
    host.AnswerNextPopupMenu(kCmdCount);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 5, 5, &frame), kCmdCount);
    EXPECT_EQ(frame.count, 0);
    host.AnswerNextPopupMenu(kCmdCount);
    // The same choice without TPM_RETURNCMD goes to the owner, so its counter moves here and not
    // above.
    EXPECT_NE(menu.TrackPopupMenu(0, 5, 5, &frame), 0u);
    EXPECT_EQ(frame.count, 1);
}

TEST_F(PopupMenuTest, NothingShowsWithoutAMenuOrAnOwnerWindow) {
    // Three refusals: a menu never created, an owner object without a window, and no owner at all.
    // None of them leaves a record with the host.
    CMenu none;
    TestFrame unshown;
    EXPECT_EQ(none.TrackPopupMenu(0, 0, 0, &frame), 0u);
    EXPECT_EQ(menu.TrackPopupMenu(0, 0, 0, &unshown), 0u);
    EXPECT_EQ(menu.TrackPopupMenu(0, 0, 0, nullptr), 0u);
    EXPECT_TRUE(host.PopupMenus().empty());
}

}  // namespace
