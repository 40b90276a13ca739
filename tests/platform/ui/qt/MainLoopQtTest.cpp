// A program's event loop on the Qt host: idle runs while it waits, closing the main window
// asks the program through its File Exit command, and the loop ends once the program has
// destroyed its window (a program that keeps it keeps the loop running).
#include <cstdint>

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandIds.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

class ExitingFrame : public CFrameWnd {
public:
    ExitingFrame() {
        MapMenuCommand(ui::kCmdAppExit, [this] {
            ++exitRequests;
            if (exitRequests >= 2) {
                DestroyWindow();  // the first request is refused, as after "Cancel"
            }
        });
    }
    int32_t exitRequests = 0;
};

using MainLoopQtTest = test::QtHostTest;

TEST_F(MainLoopQtTest, ClosingAsksTheProgramAndTheLoopEndsWithTheWindow) {
    ExitingFrame frame;
    ASSERT_TRUE(frame.Create("Main"));
    QWidget* window = host->windowOf(*frame.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    window->show();
    QTimer::singleShot(150, window, [window] { window->close(); });
    QTimer::singleShot(400, window, [window] { window->close(); });
    int32_t idlePasses = 0;
    host->RunMainLoop(*frame.GetSafeHwnd(), [&] { ++idlePasses; });
    EXPECT_EQ(frame.exitRequests, 2);
    EXPECT_GT(idlePasses, 0);
    EXPECT_EQ(frame.GetSafeHwnd(), nullptr);
}

}  // namespace
