// The template's view that the main window never shows: it draws nothing, scrolls over
// 100 x 100 pixels and prints through the framework.
#include "editor/shell/CCorvaneView.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/RecordingDC.h"
#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using CorvaneViewTest = test::HeadlessUiTest;

TEST_F(CorvaneViewTest, ItDrawsNothingOnItsHundredPixelsAndPrintsThroughTheFramework) {
    CCorvaneView view;
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetTotalSize(), CSize(100, 100));

    ui::RecordingDC dc;
    view.OnDraw(&dc);
    EXPECT_TRUE(dc.records().empty());

    ASSERT_TRUE(view.OnPrintCommand(editor_ids::kCmdFilePrintPreview));
    ASSERT_NE(host.LastPrint(), nullptr);
    EXPECT_EQ(host.LastPrintMode(), ui::PrintMode::Preview);
    EXPECT_FALSE(view.OnPrintCommand(editor_ids::kCmdFilePrintSetup));
}

}  // namespace
