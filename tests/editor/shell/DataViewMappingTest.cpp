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
        const GVector v = view().worldToView.Transform(GIntPoint(x, y));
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
        data().workArea = c.work;
        data().ShowRuler = c.ruler ? 1 : 0;
        view().RecalcScale(1.0, nullptr);
        EXPECT_DOUBLE_EQ(view().zoomFactor, 1.0);
        EXPECT_EQ(ViewOf(c.work.left, c.work.bottom), c.bottomLeft);
        EXPECT_EQ(ViewOf(c.work.right, c.work.top), c.topRight);
        EXPECT_EQ(view().GetTotalSize(), c.scroll);
        EXPECT_EQ(view().GetScrollPosition(), CPoint(0, 0));
    }
}

TEST_F(DataViewMappingTest, ZoomIsClampedBetweenTenAnd32000PixelsForTheLargerSide) {
    view().RecalcScale(1e9, nullptr);
    EXPECT_EQ(view().GetTotalSize().cx, 32000);
    EXPECT_NEAR(view().zoomFactor, 32.0, 1e-9);
    view().RecalcScale(1e-9, nullptr);
    EXPECT_EQ(view().GetTotalSize().cx, 10);
    EXPECT_NEAR(view().zoomFactor, 0.01, 1e-12);
}

TEST_F(DataViewMappingTest, AWorkAreaWithoutHeightFitsAsOneMicrometre) {
    data().workArea = GRect(0, 0, 400000, 0);
    view().RecalcScale(1.0, nullptr);
    EXPECT_TRUE(std::isfinite(view().baseScale));
    EXPECT_DOUBLE_EQ(view().baseScale, 0.0025);
    data().workArea = GRect(0, 0, 0, 0);
    view().RecalcScale(4.0, nullptr);
    EXPECT_TRUE(std::isfinite(view().zoomFactor));
}

TEST_F(DataViewMappingTest, ZoomKeepsTheCentredWorldPointInTheMiddleUnlessAtAnEdge) {
    // The middle of the drawing area (500, 300) shows (200, 120) mm.
    view().RecalcScale(2.0, nullptr);
    EXPECT_EQ(view().GetScrollPosition(), CPoint(500, 100));
    EXPECT_EQ(view().ToWorld({500 + 500, 300 + 100}), GIntPoint(200000, 120000));
    view().RecalcScale(4.0, nullptr);
    EXPECT_EQ(
        view().ToWorld({500 + view().GetScrollPosition().x, 300 + view().GetScrollPosition().y}),
        GIntPoint(200000, 120000));

    // A centre at the top-left corner wants a negative scroll position: clamped to 0.
    view().RecalcScale(1.0, nullptr);
    const CPoint corner{0, 0};
    view().RecalcScale(2.0, &corner);
    EXPECT_EQ(view().GetScrollPosition(), CPoint(0, 0));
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
        view().RecalcScale(1.0, nullptr);
        view().EnterZoomMode();
        EXPECT_EQ(viewSite.cursor(), editor_ids::kCursorZoom);
        EXPECT_TRUE(view().HasCapture());
        view().OnLButtonDown(MK_LBUTTON, c.press);
        view().OnMouseMove(MK_LBUTTON, c.release);
        view().OnLButtonUp(0, c.release);
        EXPECT_NEAR(view().zoomFactor, c.factor, 1e-9);
        EXPECT_FALSE(view().InZoomMode());
        EXPECT_EQ(viewSite.cursor(), 0);
        EXPECT_FALSE(view().HasCapture());
        EXPECT_EQ(view().mouseState, MouseState::Idle);
    }
    // Every rubber band drawn was drawn twice (removed again).
    EXPECT_EQ(viewSite.drawnRecordsOf(ui::DcOp::DrawFocusRect).size() % 2, 0u);
}

TEST_F(DataViewMappingTest, RefitHintsAndUndoKeepTheZoom) {
    view().RecalcScale(4.0, nullptr);
    view().OnUpdate(nullptr, view_hints::kRefitLater, nullptr);
    EXPECT_LT(view().zoomFactor, 0.0);
    ui::RecordingDC dc;
    view().PaintView(dc);
    EXPECT_DOUBLE_EQ(view().zoomFactor, 1.0);

    view().RecalcScale(4.0, nullptr);
    Layer& layer = AddLayer("Cut");
    AddUndo(std::make_unique<UndoLayerSelection>(&data(), editor_ids::kCmdSelectAllLayers));
    layer.Selected = 1;
    PerformUndo(true);
    EXPECT_DOUBLE_EQ(view().zoomFactor, 4.0);
    view().OnUpdate(nullptr, view_hints::kWorkArea, nullptr);
    EXPECT_DOUBLE_EQ(view().zoomFactor, 1.0);
}

TEST_F(DataViewMappingTest, FrameZoomCommandsReachTheView) {
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomIn));
    EXPECT_DOUBLE_EQ(view().zoomFactor, 2.0);
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomOut));
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoomOut));
    EXPECT_DOUBLE_EQ(view().zoomFactor, 0.5);
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdZoom));
    EXPECT_TRUE(view().InZoomMode());
}

}  // namespace
