// The drawing view's mapping and zoom on the headless host: the fit of landscape and portrait
// work areas with and without rulers, the zoom limits, the centre kept in the middle, and zoom
// mode by click and by rectangle. Expected values are worked out from the fit rule by hand.
#include <cmath>
#include <vector>

#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/headless/RecordingDC.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/shell/PaneTestSupport.h"

namespace {

using panetest::PaneTest;

class DataViewMappingTest : public PaneTest {
protected:
    CPoint ViewOf(int32_t x, int32_t y) {
        const GVector v = DrawingView().worldToView.Transform(GIntPoint(x, y));
        return {static_cast<int32_t>(std::lround(v.x)), static_cast<int32_t>(std::lround(v.y))};
    }
};

TEST_F(DataViewMappingTest, FitPlacesTheWorkAreaOnTheDrawingAreasBottomLeft) {
    struct Case {
        const char* name;
        GRect work;
        bool ruler;
        CPoint bottomLeft;  // view pixel of the work area's left-bottom corner
        CPoint topRight;
        CSize scroll;
    };
    const std::vector<Case> cases = {
        // 1000 x 600 pixels: the width decides (0.0025 px/um), the area sits on the bottom.
        {"landscape", GRect(0, 200000, 400000, 0), false, {0, 600}, {1000, 100}, {1000, 500}},
        // The height decides (0.0015 px/um).
        {"portrait", GRect(0, 400000, 200000, 0), false, {0, 600}, {300, 0}, {300, 600}},
        // Rulers: 980 x 580 pixels from x 20; the width decides (0.00245 px/um).
        {"landscape, rulers", GRect(0, 200000, 400000, 0), true, {20, 580}, {1000, 90}, {980, 490}},
        {"portrait, rulers", GRect(0, 400000, 200000, 0), true, {20, 580}, {310, 0}, {290, 580}},
        // A work area lying away from the origin maps the same way.
        {"offset",
         GRect(-100000, 300000, 300000, 100000),
         false,
         {0, 600},
         {1000, 100},
         {1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().workArea = c.work;
        Data().ShowRuler = c.ruler ? 1 : 0;
        DrawingView().RecalcScale(1.0, nullptr);
        EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 1.0);
        EXPECT_EQ(ViewOf(c.work.left, c.work.bottom), c.bottomLeft);
        EXPECT_EQ(ViewOf(c.work.right, c.work.top), c.topRight);
        EXPECT_EQ(DrawingView().GetTotalSize(), c.scroll);
        EXPECT_EQ(DrawingView().GetScrollPosition(), CPoint(0, 0));
    }
}

TEST_F(DataViewMappingTest, ZoomIsClampedBetweenTenAnd32000PixelsForTheLargerSide) {
    DrawingView().RecalcScale(1e9, nullptr);
    EXPECT_EQ(DrawingView().GetTotalSize().cx, 32000);
    EXPECT_NEAR(DrawingView().zoomFactor, 32.0, 1e-9);
    DrawingView().RecalcScale(1e-9, nullptr);
    EXPECT_EQ(DrawingView().GetTotalSize().cx, 10);
    EXPECT_NEAR(DrawingView().zoomFactor, 0.01, 1e-12);
}

TEST_F(DataViewMappingTest, AWorkAreaWithoutHeightFitsAsOneMicrometre) {
    Data().workArea = GRect(0, 0, 400000, 0);
    DrawingView().RecalcScale(1.0, nullptr);
    EXPECT_TRUE(std::isfinite(DrawingView().baseScale));
    EXPECT_DOUBLE_EQ(DrawingView().baseScale, 0.0025);
    Data().workArea = GRect(0, 0, 0, 0);
    DrawingView().RecalcScale(4.0, nullptr);
    EXPECT_TRUE(std::isfinite(DrawingView().zoomFactor));
}

TEST_F(DataViewMappingTest, ZoomKeepsTheCentredWorldPointInTheMiddleUnlessAtAnEdge) {
    // The middle of the drawing area (500, 300) shows (200, 120) mm.
    DrawingView().RecalcScale(2.0, nullptr);
    EXPECT_EQ(DrawingView().GetScrollPosition(), CPoint(500, 100));
    EXPECT_EQ(DrawingView().ToWorld({500 + 500, 300 + 100}), GIntPoint(200000, 120000));
    DrawingView().RecalcScale(4.0, nullptr);
    EXPECT_EQ(DrawingView().ToWorld({500 + DrawingView().GetScrollPosition().x,
                                     300 + DrawingView().GetScrollPosition().y}),
              GIntPoint(200000, 120000));

    // A centre at the top-left corner wants a negative scroll position: clamped to 0.
    DrawingView().RecalcScale(1.0, nullptr);
    const CPoint corner{0, 0};
    DrawingView().RecalcScale(2.0, &corner);
    EXPECT_EQ(DrawingView().GetScrollPosition(), CPoint(0, 0));
}

TEST_F(DataViewMappingTest, ZoomModeByClickAndByRectangle) {
    struct Case {
        const char* name;
        CPoint press;
        CPoint release;
        double factor;
    };
    const std::vector<Case> cases = {
        {"click", {500, 300}, {500, 300}, 2.0},
        {"small move is a click", {500, 300}, {505, 305}, 2.0},
        // 200 x 50 pixels: the width is tighter (1000 / 200).
        {"rectangle", {100, 100}, {300, 150}, 5.0},
        // Zero width: the height alone decides (600 / 100).
        {"zero width", {100, 100}, {100, 200}, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingView().RecalcScale(1.0, nullptr);
        DrawingView().EnterZoomMode();
        EXPECT_EQ(viewSite.Cursor(), editor_ids::kCursorZoom);
        EXPECT_TRUE(DrawingView().HasCapture());
        DrawingView().OnLButtonDown(MK_LBUTTON, c.press);
        DrawingView().OnMouseMove(MK_LBUTTON, c.release);
        DrawingView().OnLButtonUp(0, c.release);
        EXPECT_NEAR(DrawingView().zoomFactor, c.factor, 1e-9);
        EXPECT_FALSE(DrawingView().InZoomMode());
        EXPECT_EQ(viewSite.Cursor(), 0);
        EXPECT_FALSE(DrawingView().HasCapture());
        EXPECT_EQ(DrawingView().mouseState, MouseState::Idle);
    }
    // Every rubber band drawn was drawn twice (removed again).
    EXPECT_EQ(viewSite.DrawnRecordsOf(ui::DcOp::DrawFocusRect).size() % 2, 0u);
}

TEST_F(DataViewMappingTest, RefitHintsAndUndoKeepTheZoom) {
    DrawingView().RecalcScale(4.0, nullptr);
    DrawingView().OnUpdate(nullptr, view_hints::kRefitLater, nullptr);
    EXPECT_LT(DrawingView().zoomFactor, 0.0);
    ui::RecordingDC dc;
    DrawingView().PaintView(dc);
    EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 1.0);

    DrawingView().RecalcScale(4.0, nullptr);
    Layer& layer = AddLayer("Cut");
    AddUndo(std::make_unique<UndoLayerSelection>(&Data(), editor_ids::kCmdSelectAllLayers));
    layer.Selected = 1;
    PerformUndo(true);
    EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 4.0);
    DrawingView().OnUpdate(nullptr, view_hints::kWorkArea, nullptr);
    EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 1.0);
}

TEST_F(DataViewMappingTest, FrameZoomCommandsReachTheView) {
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomIn));
    EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 2.0);
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomOut));
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomOut));
    EXPECT_DOUBLE_EQ(DrawingView().zoomFactor, 0.5);
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoom));
    EXPECT_TRUE(DrawingView().InZoomMode());
}

}  // namespace
