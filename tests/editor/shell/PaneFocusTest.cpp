// F6 and Shift+F6 move the keyboard focus between the main window's two panes, going round;
// the layer list has it when the window opens, and the print commands follow the drawing.
#include <gtest/gtest.h>

#include "platform/ui/BarResources.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/shell/PaneTestSupport.h"

namespace {

using panetest::PaneTest;
using PaneFocusTest = PaneTest;

TEST_F(PaneFocusTest, F6AndShiftF6MoveTheFocusToTheOtherPane) {
    const CScrollView* layers = &LayerList();
    const CScrollView* drawing = &DrawingView();
    EXPECT_EQ(frame.GetSplitter()->GetActivePane(), layers);
    EXPECT_EQ(host.FocusedPane(), layers);

    struct Press {
        uint8_t modifiers;
        const CScrollView* focused;
        bool printEnabled;
    };
    const Press presses[] = {
        {0, drawing, true},       // F6: next
        {0, layers, false},       // F6 again: round to the first
        {FSHIFT, drawing, true},  // Shift+F6: previous, round to the last
        {FSHIFT, layers, false},
    };
    for (const Press& press : presses) {
        bool ran = false;
        EXPECT_TRUE(frame.TranslateAccelerator(VK_F6, press.modifiers, &ran));
        EXPECT_TRUE(ran);
        EXPECT_EQ(host.FocusedPane(), press.focused);
        EXPECT_EQ(frame.GetSplitter()->GetActivePane(), press.focused);
        EXPECT_EQ(frame.IsCommandEnabled(editor_ids::kCmdFilePrint), press.printEnabled);
    }
}

}  // namespace
