// A frame's menu bar as a real window shows it: the pop-ups and their items from the model,
// brought up to date when a pop-up is about to show, and a triggered item sent as the command.
#include "platform/ui/qt/QtMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/ui/CMenu.h"
#include "platform/ui/ResourceRegistry.h"
#include "tests/platform/ui/TestFrame.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using namespace test;

class QtMenuBarTest : public QtHostTest {
protected:
    QtMenuBarTest() { ui::InstallProgramMenus({testMenu()}); }
    ~QtMenuBarTest() override { ui::RemoveProgramResources(); }

    QMainWindow* mainWindow(const CWnd& frame) const {
        return qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
    }
};

QMenu* popupNamed(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->text() == title && action->menu() != nullptr) {
            return action->menu();
        }
    }
    return nullptr;
}

QAction* actionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(QtMenuBarTest, ThePopupsShowTheModelAndSendTheChosenCommand) {
    TestFrame frame;
    ASSERT_TRUE(frame.Create("Velto", kTestMenu));
    QMainWindow* window = mainWindow(frame);
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    QMenu* edit = popupNamed(*bar, "&Edit");
    ASSERT_NE(edit, nullptr);

    // About to show: the update handlers run, and the pop-up shows what they set.
    emit edit->aboutToShow();
    QAction* checked = actionNamed(*edit, "Now &checked");
    ASSERT_NE(checked, nullptr);
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(actionNamed(*edit, "&Disabled")->isEnabled());
    EXPECT_FALSE(actionNamed(*edit, "&Unhandled")->isEnabled());
    QAction* count = actionNamed(*edit, "&Count\tCtrl+C");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isEnabled());

    count->trigger();
    EXPECT_EQ(frame.count, 1);

    // A nested pop-up is filled and sends its commands as well.
    QAction* more = actionNamed(*edit, "&More");
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->menu(), nullptr);
    emit more->menu()->aboutToShow();
    actionNamed(*more->menu(), "&Nested")->trigger();
    EXPECT_EQ(frame.nested, 1);

    // A changed menu bar shows after DrawMenuBar.
    frame.GetMenu()->ModifyMenu(0, MF_BYPOSITION | MF_STRING, 0, "&Job");
    frame.DrawMenuBar();
    EXPECT_EQ(window->menuBar()->actions()[0]->text(), "&Job");
}

TEST_F(QtMenuBarTest, AMenuThatOutlivesItsWindowDoesNothing) {
    auto frame = std::make_unique<TestFrame>();
    ASSERT_TRUE(frame->Create("Velto", kTestMenu));
    QMenu* edit = popupNamed(*mainWindow(*frame)->menuBar(), "&Edit");
    ASSERT_NE(edit, nullptr);
    QPointer<QMenu> kept(edit);
    emit edit->aboutToShow();
    QAction* count = actionNamed(*edit, "&Count\tCtrl+C");
    frame.reset();  // the window leaves the host; its widgets go later
    count->trigger();
    if (kept) {
        emit kept->aboutToShow();
    }
    SUCCEED();
}

}  // namespace
