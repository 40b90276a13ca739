// A program's main frame on the Qt host: it opens filling the screen (or, not maximised, most of
// it, centred) and shows its status bar, whose panes follow the model at each idle pass.
#include <cstdint>
#include <string>

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/ResourceRegistry.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

// Two sides of a frame window are tested. The first test changes the CStatusBar model from the
// idle callback and reads the Qt labels one pass later, over three passes, the last of which
// destroys the window and so ends the loop. The second runs no loop and compares the window's
// geometry with the screen's work area, once maximised and once not.
constexpr uint32_t kStrWidePane = 9101;
constexpr uint32_t kStrNarrowPane = 9102;

class MainFrameQtTest : public test::QtHostTest {
protected:
    // These strings set the pane widths: 28 characters against 8, so the first pane must come out
    // wider whatever the font.
    MainFrameQtTest() {
        ui::InstallProgramResources(
            {{kStrWidePane, {"9999 Curves, 99999999 Points"}}, {kStrNarrowPane, {"X 9999.9"}}}, {});
    }
    ~MainFrameQtTest() override { ui::RemoveProgramResources(); }

    QMainWindow* WindowOf(const CFrameWnd& frame) const {
        return qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
    }
};

// The part of the screen left free by panels and task bars, which is what a maximised window can
// fill.
QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A copy of what a pane showed, so it can be compared after the window and its labels are gone.
struct PaneSeen {
    std::string text;
    bool enabled = false;
    int width = 0;
};

// Finds the label by its object name, so index 1 looks for "pane1". A missing pane gives a text
// that no check expects, and the test then fails at the comparison instead of using a null
// pointer.
PaneSeen SeePane(QMainWindow& window, int32_t index) {
    auto* label = window.statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(index));
    if (label == nullptr) {
        return {"(no pane)", false, 0};
    }
    return {label->text().toStdString(), label->isEnabled(), label->width()};
}

TEST_F(MainFrameQtTest, StatusBarFollowsTheModelAtEachIdlePass) {
    CFrameWnd frame;
    CStatusBar bar;
    // Id 0 has no sizing string and makes the stretching prompt pane; the other two take their
    // widths from their strings.
    ASSERT_TRUE(bar.SetIndicators({0, kStrWidePane, kStrNarrowPane}));
    ASSERT_TRUE(frame.Create("Main"));
    frame.SetStatusBar(&bar);
    bar.SetPaneText(0, "Ready");
    bar.SetPaneText(1, "3 Curves, 12 Points");
    bar.SetPaneText(2, "X 0.0");
    bar.EnablePane(2, false);
    frame.ShowMaximized();
    QMainWindow* window = WindowOf(frame);
    ASSERT_NE(window, nullptr);

    PaneSeen prompt;
    PaneSeen wide;
    PaneSeen narrow;
    // Both flags start at the opposite of what is expected, so the test fails if the passes that
    // set them never run.
    bool shownWhileVisible = false;
    bool shownWhileHidden = true;
    int32_t pass = 0;
    host->RunMainLoop(*frame.GetSafeHwnd(), [&] {
        ++pass;
        if (pass == 1) {
            bar.SetPaneText(1, "4 Curves, 20 Points");  // changed after the window is shown
        } else if (pass == 2) {
            prompt = SeePane(*window, 0);
            wide = SeePane(*window, 1);
            narrow = SeePane(*window, 2);
            shownWhileVisible = window->statusBar()->isVisibleTo(window);
            bar.SetVisible(false);  // the View menu's toggle
        } else {
            // The bar was hidden in the model during pass 2, and the widget is looked at one pass
            // later.
            shownWhileHidden = window->statusBar()->isVisibleTo(window);
            frame.DestroyWindow();
        }
    });

    EXPECT_TRUE(shownWhileVisible);
    EXPECT_FALSE(shownWhileHidden);
    EXPECT_EQ(prompt.text, "Ready");
    EXPECT_EQ(wide.text, "4 Curves, 20 Points");
    EXPECT_TRUE(wide.enabled);
    EXPECT_EQ(narrow.text, "X 0.0");
    EXPECT_FALSE(narrow.enabled);  // greyed
    // Each fixed pane is as wide as its sizing string; the prompt takes the rest.
    EXPECT_GT(wide.width, narrow.width);
    // Holds only on a screen wide enough to leave the prompt more room than the wide pane.
    EXPECT_GT(prompt.width, wide.width);
}

TEST_F(MainFrameQtTest, FrameOpensMaximisedAndOtherwiseCoversMostOfTheScreen) {
    const QRect area = WorkArea();

    CFrameWnd maximised;
    ASSERT_TRUE(maximised.Create("Maximised"));
    maximised.ShowMaximized();
    QMainWindow* big = WindowOf(maximised);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->isMaximized());
    EXPECT_TRUE(big->isVisible());
    // The size the window would return to when no longer maximised. On an area 800 wide it must be
    // at least 600.
    EXPECT_GE(big->normalGeometry().width(), area.width() * 3 / 4);
    EXPECT_GE(big->normalGeometry().height(), area.height() * 3 / 4);

    CFrameWnd normal;
    ASSERT_TRUE(normal.Create("Normal"));
    // Nothing shows or resizes this frame first, so the size and place checked are those Create
    // gave it.
    QMainWindow* window = WindowOf(normal);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_GE(window->width(), area.width() * 3 / 4);
    EXPECT_GE(window->height(), area.height() * 3 / 4);
    EXPECT_LE(window->width(), area.width());
    EXPECT_LE(window->height(), area.height());
    // Allows a pixel of rounding in each direction, as the centre of an even size falls between
    // two pixels.
    EXPECT_LE((window->geometry().center() - area.center()).manhattanLength(), 2);
}

}  // namespace
