// The running editor shows its long operations in the progress window: Tool offset on a large
// job, started from the main window's command, shows the window with its caption, whole
// percentages up to 100 and the main window disabled while it runs.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/geometry/Progress.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Layer.h"
#include "editor/document/UndoScratch.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CSplashWnd.h"
#include "platform/ui/AppGlobals.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using common_ids::kCtlProgressPercent;

// What the progress window shows: its caption, each percentage text, and whether the main
// window was enabled while the percentage changed.
class ProgressHost : public ui::HeadlessHost {
public:
    void windowChanged(ui::WindowState& window, ui::WindowChange what) override {
        ui::HeadlessHost::windowChanged(window, what);
        if (window.kind == ui::ControlKind::Dialog && what == ui::WindowChange::Text &&
            window.id == static_cast<int32_t>(common_ids::kDlgProgress)) {
            captions.push_back(window.text);
        }
        if (window.id == kCtlProgressPercent && what == ui::WindowChange::Text) {
            percentages.push_back(window.text);
            CWnd* main = ui::MainWindow();
            mainEnabledWhileShown = mainEnabledWhileShown || (main && main->IsWindowEnabled());
        }
    }
    std::vector<std::string> captions;
    std::vector<std::string> percentages;
    bool mainEnabledWhileShown = false;
};

class ProgressWindowTest : public test::HeadlessUiTestWith<ProgressHost> {
protected:
    ProgressWindowTest() {
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
        app.SetDefinitionFile(doctest::PlotterFile());
    }
    ~ProgressWindowTest() override {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(true);
        ResetScratchDisk();
    }

    test::TempFolder scratch;
    CCorvaneApp app;
};

TEST_F(ProgressWindowTest, ToolOffsetOnALargeJobShowsItsCaptionAndWholePercentages) {
    ASSERT_TRUE(app.InitInstance({"Velto", "/Embedding"}));
    CorvaneData& data = app.GetDocument()->data;
    // 2000 squares of 4 points: the percentage moves every 20 curves.
    auto layer = std::make_unique<Layer>("Cut", 0x0000FFu, 0, 0);
    for (int32_t i = 0; i < 2000; ++i) {
        layer->AddCurve(curvetest::Square((i % 50) * 20000, (i / 50) * 20000, 10000));
    }
    data.layers.Add(std::move(layer));
    data.SelectAllCurves(false, false);
    host.answerNextDialog(editor_ids::kDlgContour, [](ui::DialogDriver& d) { d.press(IDOK); });
    ASSERT_TRUE(app.GetMainFrame()->RunEnabledCommand(editor_ids::kCmdToolOffset));

    ASSERT_FALSE(host.captions.empty());
    EXPECT_EQ(host.captions.back(), "Tool Compensation");
    std::vector<std::string> expected;
    for (int32_t percent = 0; percent <= 100; ++percent) {
        expected.push_back(std::to_string(percent) + "%");
    }
    EXPECT_EQ(host.percentages, expected);
    EXPECT_FALSE(host.mainEnabledWhileShown);
    // The window is gone with the operation and the main window takes input again.
    EXPECT_TRUE(app.GetMainFrame()->IsWindowEnabled());
    EXPECT_EQ(data.layers.GetSize(), 2);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(ProgressWindowTest, TheProgressWindowGoesWithTheApplication) {
    {
        CCorvaneApp other;
        other.SetDefinitionFile(doctest::PlotterFile());
        ASSERT_TRUE(other.InitInstance({"Velto", "/Embedding"}));
        other.ExitInstance();
    }
    // No window from an application that has ended: reports go nowhere.
    {
        ProgressScope scope(editor_ids::kStrToolCompensation, 10);
        scope.SetPosition(5);
    }
    EXPECT_TRUE(host.captions.empty());
}

}  // namespace
