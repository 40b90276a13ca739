// Menus: the resource in each language, the item calls by position and by command, and a
// frame's menu bar chosen from as a user would, with update handlers and failing commands.
#include "platform/ui/CMenu.h"

#include <gtest/gtest.h>

#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestFrame.h"

namespace {

using namespace test;

// Counts how often a window's menu bar was shown anew.
class MenuBarHost : public ui::HeadlessHost {
public:
    void windowChanged(ui::WindowState& window, ui::WindowChange what) override {
        if (what == ui::WindowChange::Menu) {
            ++menuBarShown;
        }
    }
    int menuBarShown = 0;
};

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        SetResourceLanguage(ui::kLcidEnglish);
        ui::InstallProgramMenus({testMenu()});
    }
    ~MenuTest() override {
        ui::RemoveProgramResources();
        SetResourceLanguage(ui::kLcidEnglish);
    }

    MenuBarHost host;
};

TEST_F(MenuTest, TheResourceLoadsInTheResourceLanguage) {
    struct Case {
        uint32_t lcid;
        const char* file;
        const char* count;
        const char* open;  // untranslated: the English text
    };
    const Case cases[] = {
        {ui::kLcidEnglish, "&File", "&Count\tCtrl+C", "&Open..."},
        {ui::kLcidGerman, "&Datei", "&Zählen\tStrg+C", "&Open..."},
        {ui::kLcidFrench, "&Fichier", "&Count\tCtrl+C", "&Open..."},
    };
    for (const Case& c : cases) {
        SetResourceLanguage(c.lcid);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kTestMenu));
        std::string text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, c.file);
        menu.GetMenuString(kCmdCount, text, MF_BYCOMMAND);
        EXPECT_EQ(text, Utf8ToLatin1(c.count));
        menu.GetMenuString(kCmdFileOpen, text, MF_BYCOMMAND);
        EXPECT_EQ(text, c.open);
    }
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(kNoSuchId));
    EXPECT_EQ(missing.GetMenuItemCount(), -1);
}

TEST_F(MenuTest, ItemsByPositionAndByCommand) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kTestMenu));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemID(1), kMenuItemMissing);  // a pop-up
    CMenu* edit = menu.GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(menu.GetSubMenu(1), edit);  // the same handle each time
    EXPECT_EQ(menu.GetSubMenu(5), nullptr);
    EXPECT_EQ(edit->GetMenuItemID(0), kCmdCount);
    EXPECT_EQ(edit->GetMenuItemID(2), 0u);  // the separator
    EXPECT_EQ(edit->GetMenuState(2, MF_BYPOSITION), MF_SEPARATOR);

    // By command the search reaches into nested pop-ups, from the bar or from a pop-up.
    std::string text;
    EXPECT_EQ(menu.GetMenuString(kCmdNested, text, MF_BYCOMMAND), 7);
    EXPECT_EQ(text, "&Nested");
    EXPECT_EQ(menu.GetMenuString(kNoSuchId, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, "");

    // Replacing by command keeps the place; the change is seen through every handle.
    ASSERT_TRUE(menu.ModifyMenu(kCmdCount, MF_BYCOMMAND | MF_STRING, kCmdCount, "Undo: X\tCtrl+Z"));
    edit->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Undo: X\tCtrl+Z");
    EXPECT_FALSE(menu.ModifyMenu(kNoSuchId, MF_BYCOMMAND, 1, "x"));

    EXPECT_EQ(menu.EnableMenuItem(kCmdNested, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(kCmdNested, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(kCmdNested, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(kCmdNested, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(kNoSuchId, MF_GRAYED), kMenuItemMissing);
    EXPECT_EQ(menu.CheckMenuItem(kNoSuchId, MF_CHECKED), kMenuItemMissing);

    ASSERT_TRUE(menu.DeleteMenu(kCmdUnhandled, MF_BYCOMMAND));
    EXPECT_EQ(edit->GetMenuItemCount(), 6);
    EXPECT_EQ(edit->GetMenuItemID(3), kCmdChecked);
    ASSERT_TRUE(edit->AppendMenu(MF_STRING | MF_GRAYED, kCmdAppended, "&Appended"));
    EXPECT_EQ(menu.GetMenuState(kCmdAppended, MF_BYCOMMAND), MF_GRAYED);
}

TEST_F(MenuTest, AFrameShowsItsMenuBarAndRunsTheChosenCommands) {
    TestFrame frame;
    ASSERT_TRUE(frame.Create("Velto", kTestMenu));
    EXPECT_EQ(host.menuBarShown, 1);
    ASSERT_NE(frame.GetMenu(), nullptr);

    EXPECT_TRUE(host.chooseMenuCommand(frame, kCmdCount));
    EXPECT_TRUE(host.chooseMenuCommand(frame, kCmdNested));
    EXPECT_EQ(frame.count, 1);
    EXPECT_EQ(frame.nested, 1);

    // Disabled by its update handler, or by having no handler: not run.
    EXPECT_FALSE(host.chooseMenuCommand(frame, kCmdDisabled));
    EXPECT_FALSE(host.chooseMenuCommand(frame, kCmdUnhandled));
    EXPECT_FALSE(host.chooseMenuCommand(frame, kNoSuchId));
    EXPECT_EQ(frame.count, 1);
    EXPECT_EQ(frame.GetMenu()->GetMenuState(kCmdUnhandled, MF_BYCOMMAND), MF_GRAYED);

    // Opening the pop-up brings its items up to date.
    ASSERT_TRUE(host.openMenuPopup(frame, 1));
    std::string text;
    frame.GetMenu()->GetMenuString(kCmdChecked, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Now &checked");
    EXPECT_EQ(frame.GetMenu()->GetMenuState(kCmdChecked, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(frame.GetMenu()->GetMenuState(kCmdCount, MF_BYCOMMAND), MF_ENABLED);

    frame.DrawMenuBar();
    EXPECT_EQ(host.menuBarShown, 2);

    // A window the user cannot reach (a modal dialog runs) takes no choice.
    frame.EnableWindow(false);
    EXPECT_FALSE(host.chooseMenuCommand(frame, kCmdCount));
    EXPECT_EQ(frame.count, 1);
}

TEST_F(MenuTest, AnExceptionFromACommandIsShownAndTheProgramGoesOn) {
    TestFrame frame;
    ASSERT_TRUE(frame.Create("Velto", kTestMenu));
    struct Case {
        Failure failure;
        const char* shown;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {Failure::FileNotFound, "/jobs/plan.Vtj was not found."},
        {Failure::RuntimeError, "The command could not be completed:\nboom"},
        {Failure::Unknown, "An unexpected error occurred."},
        {Failure::UserException, nullptr},  // its code has told the user already
    };
    for (const Case& c : cases) {
        const size_t before = host.messageBoxes().size();
        frame.failure = c.failure;
        EXPECT_TRUE(host.chooseMenuCommand(frame, kCmdThrows));
        if (c.shown == nullptr) {
            EXPECT_EQ(host.messageBoxes().size(), before);
        } else {
            ASSERT_EQ(host.messageBoxes().size(), before + 1);
            EXPECT_EQ(host.messageBoxes().back().text, c.shown);
        }
    }
    EXPECT_TRUE(host.chooseMenuCommand(frame, kCmdCount));
    EXPECT_EQ(frame.count, 1);
}

}  // namespace
