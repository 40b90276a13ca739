/*
 * Checks how the progress of a long operation reaches the progress window. The host sees each
 * window change and records the positions and upper limit of the bar and the caption of the
 * dialog. The fixture creates a main window and registers the sink before a test body runs. The
 * tests then drive Travel or a ProgressScope, which report through that sink, and compare the
 * recorded values or the state of the main window.
 */
#include "common/dialogs/ProgressDialogSink.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/Travel.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/common/CommonIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using common_ids::kCtlProgressBar;

// Records the progress bar positions and the caption of the progress dialog.
class RecordingHost : public ui::HeadlessHost {
public:
    void windowChanged(ui::WindowState& window, ui::WindowChange what) override {
        if (window.id == kCtlProgressBar && what == ui::WindowChange::Position) {
            positions.push_back(window.position);
        }
        if (window.id == kCtlProgressBar && what == ui::WindowChange::Range) {
            upper = window.rangeUpper;
        }
        if (window.kind == ui::ControlKind::Dialog && what == ui::WindowChange::Text) {
            caption = window.text;
        }
    }
    std::vector<int32_t> positions;
    // Stays -1 until the bar receives a range, so a range that was never set cannot pass for a
    // real one.
    int32_t upper = -1;
    std::string caption;
};

class ProgressDialogSinkTest : public test::HeadlessUiTestWith<RecordingHost> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mainWindow.CreateTopLevel("Velto"));
        ui::SetMainWindow(&mainWindow);
        SetProgressSink(&sink);
    }
    ~ProgressDialogSinkTest() override {
        // Both globals point to members of this fixture. They are cleared in the destructor body,
        // which runs before the members are destroyed.
        SetProgressSink(nullptr);
        ui::SetMainWindow(nullptr);
    }

    CWnd mainWindow;
    ProgressDialogSink sink;
};

TEST_F(ProgressDialogSinkTest, TravelOrderShowsItsBlocksInTheProgressWindow) {
    std::vector<GIntPoint> points;
    std::mt19937 random(2);
    for (int32_t i = 0; i < 250; ++i) {
        points.emplace_back(static_cast<int32_t>(random() % 100000),
                            static_cast<int32_t>(random() % 100000));
    }
    std::vector<int32_t> order(points.size(), -1);
    Travel travel(points.data(), points.data(), order.data(), static_cast<int32_t>(points.size()));
    ASSERT_TRUE(travel.Optimize(100));
    EXPECT_EQ(host.caption, "Optimizing production order");
    EXPECT_EQ(host.upper, 250);
    std::vector<int32_t> shown = host.positions;
    // Repeated positions are dropped, so only the steps count: 250 points in blocks of 100 start
    // at 0, 100 and 200.
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 100, 200}));
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDialogSinkTest, LargeTotalsAreScaledIntoTheBarsRange) {
    {
        // The scope ends with the inner block, and the main window is enabled again only then.
        ProgressScope scope(common_ids::kStrOptimizingProductionOrder, 100000);
        scope.SetPosition(99999);
    }
    // 100000 / (100000 / 32767 + 1) = 25000.
    EXPECT_EQ(host.upper, 25000);
    ASSERT_FALSE(host.positions.empty());
    // The position is divided by the same 4 as the total: 99999 / 4 is 24999 in whole numbers.
    EXPECT_EQ(host.positions.back(), 24999);
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDialogSinkTest, CancelInTheWindowIsSeenByTheOperation) {
    ProgressScope scope(common_ids::kStrOptimizingProductionOrder, 10);
    EXPECT_FALSE(scope.IsCancelled());
    ASSERT_TRUE(host.modeless(CProgressDlg::IDD).press(IDCANCEL));
    EXPECT_TRUE(scope.IsCancelled());
}

TEST_F(ProgressDialogSinkTest, WorkGoesOnWhenTheWindowCannotBeCreated) {
    // Without resources the dialog cannot be created. Positions are then dropped, and the
    // operation is neither stopped nor reported as cancelled.
    ui::RemoveProgramResources();
    ProgressScope scope(common_ids::kStrOptimizingProductionOrder, 10);
    scope.SetPosition(5);
    EXPECT_FALSE(scope.IsCancelled());
    EXPECT_TRUE(host.positions.empty());
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

}  // namespace
