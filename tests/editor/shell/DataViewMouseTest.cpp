// Mouse scenarios on the drawing view through the headless host: selection by click (Ctrl,
// Shift, empty space), by rubber band, dragging curves onto a layer row of the layer list,
// cancelling, the right-button area menu and point edits in point-edit mode, keyboard nudging.
#include <cstdint>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "editor/document/UndoArchive.h"
#include "editor/shell/StatusPanes.h"
#include "tests/editor/shell/PaneTestSupport.h"

namespace {

using panetest::PaneTest;

class DataViewMouseTest : public PaneTest {
protected:
    void Click(CPoint at, uint32_t keys = 0) {
        DrawingView().OnLButtonDown(MK_LBUTTON | keys, at);
        DrawingView().OnLButtonUp(keys, at);
    }
    void LeftDrag(CPoint from, CPoint to, uint32_t keys = 0) {
        DrawingView().OnLButtonDown(MK_LBUTTON | keys, from);
        DrawingView().OnMouseMove(MK_LBUTTON | keys, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        DrawingView().OnMouseMove(MK_LBUTTON | keys, to);
        DrawingView().OnLButtonUp(keys, to);
    }
    void RightDrag(CPoint from, CPoint to, uint32_t keys = 0) {
        DrawingView().OnRButtonDown(MK_RBUTTON | keys, from);
        DrawingView().OnMouseMove(MK_RBUTTON | keys, to);
        DrawingView().OnRButtonUp(keys, to);
    }
    void RightClick(CPoint at, uint32_t keys = 0) {
        DrawingView().OnRButtonDown(MK_RBUTTON | keys, at);
        DrawingView().OnRButtonUp(keys, at);
    }
    GCurve& CurveOf(uint32_t id) { return *Data().layers.FindCurveById(id)->curve; }
    static uint32_t CurveCount(const Layer& layer) {
        uint32_t open = 0, closed = 0, points = 0;
        if (layer.CurveTree != nullptr) {
            layer.CurveTree->CountCurves(&open, &closed, &points);
        }
        return open + closed;
    }
};

TEST_F(DataViewMouseTest, ClickSelectsCtrlTogglesShiftTakesNestedCurves) {
    Layer& layer = AddLayer("Cut");
    const uint32_t outer = AddSquare(layer, 10, 10, 100);
    const uint32_t inner = AddSquare(layer, 40, 40, 20);
    const uint32_t other = AddSquare(layer, 200, 10, 50);

    // Empty space, nothing selected before: no undo step remains.
    Click(Pixel(150, 150));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(UndoCount(), 0u);

    Click(Pixel(10, 60));  // on the outer square's left edge
    EXPECT_EQ(Selected(), std::vector<uint32_t>{outer});
    EXPECT_EQ(UndoCount(), 1u);
    Click(Pixel(200, 30), MK_CONTROL);  // adds the other square
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{outer, other}));
    Click(Pixel(10, 60), MK_CONTROL);  // takes the outer one away again
    EXPECT_EQ(Selected(), std::vector<uint32_t>{other});
    Click(Pixel(10, 60), MK_SHIFT);  // the outer square and the one nested in it
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{outer, inner}));
    // A move of 10 pixels still counts as a click.
    DrawingView().OnLButtonDown(MK_LBUTTON, Pixel(200, 30));
    DrawingView().OnMouseMove(MK_LBUTTON, {Pixel(200, 30).x + 5, Pixel(200, 30).y + 5});
    DrawingView().OnLButtonUp(0, {Pixel(200, 30).x + 5, Pixel(200, 30).y + 5});
    EXPECT_EQ(Selected(), std::vector<uint32_t>{other});
    // Empty space with a selection: deselected, one more undo step.
    const size_t steps = UndoCount();
    Click(Pixel(150, 150));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(DataViewMouseTest, DragOntoALayerRowMovesTheSelectionInOneUndoStep) {
    Layer& first = AddLayer("First");
    AddLayer("Second");
    Layer& third = AddLayer("Third");
    const uint32_t a = AddSquare(first, 10, 10, 50);
    const uint32_t b = AddSquare(first, 100, 10, 50);
    Data().SetSelectedCurveIds({a, b});

    // Released over the header: nothing moves.
    LeftDrag(Pixel(10, 30), {OverRow(-1).x, 15});
    EXPECT_EQ(Data().layers.GetAt(0)->CurveTree->GetBoundRect().right, 150000);
    EXPECT_EQ(UndoCount(), 0u);
    // Released inside the drawing: nothing moves either (dragging never moves geometry).
    LeftDrag(Pixel(10, 30), Pixel(300, 100));
    EXPECT_EQ(third.CurveTree, nullptr);
    EXPECT_EQ(CurveOf(a).GetBoundRect().left, 10000);

    LeftDrag(Pixel(10, 30), OverRow(2));
    ASSERT_NE(third.CurveTree, nullptr);
    EXPECT_NE(third.CurveTree->FindById(a), nullptr);
    EXPECT_NE(third.CurveTree->FindById(b), nullptr);
    EXPECT_EQ(CurveCount(first), 0u);
    EXPECT_EQ(UndoCount(), 1u);
    // The drop feedback in the layer list was drawn and erased: every frame twice.
    EXPECT_FALSE(layerSite.DrawnRecordsOf(ui::DcOp::DrawFocusRect).empty());
    EXPECT_EQ(layerSite.DrawnRecordsOf(ui::DcOp::DrawFocusRect).size() % 2, 0u);
    PerformUndo(true);
    EXPECT_NE(first.CurveTree->FindById(a), nullptr);
    EXPECT_NE(first.CurveTree->FindById(b), nullptr);
}

TEST_F(DataViewMouseTest, DraggingAnUnselectedCurveMakesItTheSelection) {
    Layer& first = AddLayer("First");
    Layer& second = AddLayer("Second");
    const uint32_t a = AddSquare(first, 10, 10, 50);
    const uint32_t b = AddSquare(first, 100, 10, 50);
    Data().SetSelectedCurveIds({a});
    LeftDrag(Pixel(100, 30), OverRow(1));
    ASSERT_NE(second.CurveTree, nullptr);
    EXPECT_NE(second.CurveTree->FindById(b), nullptr);
    EXPECT_EQ(second.CurveTree->FindById(a), nullptr);
}

TEST_F(DataViewMouseTest, RubberBandSelectsAndWithCtrlToggles) {
    Layer& layer = AddLayer("Cut");
    const uint32_t a = AddSquare(layer, 10, 10, 50);
    const uint32_t b = AddSquare(layer, 100, 10, 50);
    LeftDrag(Pixel(5, 100), Pixel(80, 5));
    EXPECT_EQ(Selected(), std::vector<uint32_t>{a});
    LeftDrag(Pixel(5, 100), Pixel(170, 5), MK_CONTROL);  // both inside: a off, b on
    EXPECT_EQ(Selected(), std::vector<uint32_t>{b});
    EXPECT_EQ(viewSite.DrawnRecordsOf(ui::DcOp::DrawFocusRect).size() % 2, 0u);
}

TEST_F(DataViewMouseTest, LeftPressCancelsARightOperation) {
    Layer& layer = AddLayer("Cut");
    AddSquare(layer, 10, 10, 50);
    Data().editMode = 1;
    DrawingView().OnRButtonDown(MK_RBUTTON, Pixel(200, 100));
    DrawingView().OnMouseMove(MK_RBUTTON, Pixel(250, 50));
    DrawingView().OnLButtonDown(MK_LBUTTON | MK_RBUTTON, Pixel(250, 50));
    EXPECT_EQ(DrawingView().mouseState, MouseState::Idle);
    host.AnswerNextPopupMenu(1);
    DrawingView().OnRButtonUp(0, Pixel(250, 50));
    EXPECT_EQ(host.PendingPopupMenuAnswers(), 1u);  // no menu was shown
    EXPECT_EQ(Data().layers.GetSize(), 1);
    // The left release ends the capture the cancelled operation held; another does nothing.
    DrawingView().OnLButtonUp(0, Pixel(250, 50));
    DrawingView().OnLButtonUp(0, Pixel(250, 50));
    EXPECT_FALSE(DrawingView().HasCapture());
    // The next right operation works again and takes the answer (Add Line).
    RightDrag(Pixel(200, 100), Pixel(250, 50));
    EXPECT_GE(Data().layers.FindLayer("Shape"), 0);
}

TEST_F(DataViewMouseTest, AreaMenuAddsACircleAtTheRectanglesLeftBottomCorner) {
    AddLayer("Cut");
    Data().editMode = 1;
    host.AnswerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.entries.size(), 5u);  // no "Remove ... points" without points inside
        EXPECT_EQ(menu.entries.at(2).text, "Add Circle");
        return 3u;
    });
    // 40 x 10 mm from (40, 40) mm.
    RightDrag(Pixel(40, 40), Pixel(80, 50));
    const int32_t shape = Data().layers.FindLayer("Shape");
    ASSERT_GE(shape, 0);
    const GRect bounds = Data().layers.GetAt(shape)->CurveTree->GetBoundRect();
    EXPECT_NEAR(bounds.left, 40000, 1);
    EXPECT_NEAR(bounds.bottom, 40000, 1);
    EXPECT_NEAR(bounds.right, 50000, 1);
    EXPECT_NEAR(bounds.top, 50000, 1);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(document.IsModified());

    // Ctrl adds a line at once, into the layer holding the selected curve.
    Layer& cut = *Data().layers.GetAt(Data().layers.FindLayer("Cut"));
    Data().SetSelectedCurveIds({AddSquare(cut, 200, 10, 20)});
    RightDrag(Pixel(100, 100), Pixel(150, 120), MK_CONTROL);
    uint32_t open = 0, closed = 0, points = 0;
    cut.CurveTree->CountCurves(&open, &closed, &points);
    EXPECT_EQ(open, 1u);
}

TEST_F(DataViewMouseTest, PointEditsOnOneCurveUndoInOneStep) {
    Layer& layer = AddLayer("Cut");
    const uint32_t a = AddSquare(layer, 10, 10, 50);
    const uint32_t b = AddSquare(layer, 100, 10, 50);
    Data().editMode = 1;
    Data().SetSelectedCurveIds({a});
    // Ctrl on a segment inserts a corner at once; twice on the same curve.
    RightClick(Pixel(35, 10), MK_CONTROL);
    RightClick(Pixel(10, 35), MK_CONTROL);
    EXPECT_EQ(CurveOf(a).GetCount(), 6u);
    EXPECT_EQ(UndoCount(), 1u);
    // Dragging a point moves it to the release position.
    DrawingView().OnRButtonDown(MK_RBUTTON, Pixel(60, 60));
    DrawingView().OnMouseMove(MK_RBUTTON, Pixel(70, 70));
    DrawingView().OnMouseMove(MK_RBUTTON, Pixel(80, 80));
    DrawingView().OnRButtonUp(0, Pixel(80, 80));
    bool moved = false;
    for (uint32_t i = 0; i < CurveOf(a).GetCount(); ++i) {
        moved = moved || CurveOf(a).GetPoint(static_cast<int32_t>(i)) == GIntPoint(80000, 80000);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(UndoCount(), 1u);

    Data().SetSelectedCurveIds({b});
    host.AnswerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.entries.at(3).text, "Open Curve");
        return 4u;
    });
    RightClick(Pixel(125, 10));  // the bottom segment of b
    EXPECT_FALSE(CurveOf(b).IsClosed());
    EXPECT_EQ(UndoCount(), 2u);
    PerformUndo(true);
    EXPECT_TRUE(CurveOf(b).IsClosed());
    PerformUndo(true);
    EXPECT_EQ(CurveOf(a).GetCount(), 4u);
}

TEST_F(DataViewMouseTest, PointMenuOffersStartpointOnlyForCorners) {
    Layer& layer = AddLayer("Cut");
    const uint32_t a = AddSquare(layer, 10, 10, 50);
    Data().editMode = 1;
    Data().SetSelectedCurveIds({a});
    host.AnswerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.entries.size(), 6u);
        return 2u;  // Remove point
    });
    RightClick(Pixel(10, 10));
    EXPECT_EQ(CurveOf(a).GetCount(), 3u);
    // A closed curve of three points keeps them.
    host.SetAltDown(true);
    RightClick(Pixel(60, 10));
    host.SetAltDown(false);
    EXPECT_EQ(CurveOf(a).GetCount(), 3u);
    CurveOf(a).PointRef(0)->type = 7;
    CurveOf(a).InvalidateCache();
    host.AnswerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.entries.size(), 4u);
        return 0u;
    });
    RightClick(Pixel(60, 10));
}

TEST_F(DataViewMouseTest, ThePointMenuOpensThePointAndMarkDialogs) {
    Layer& layer = AddLayer("Cut");
    const uint32_t a = AddSquare(layer, 10, 10, 50);
    Data().editMode = 1;
    Data().SetSelectedCurveIds({a});
    const auto hasPoint = [&](int32_t x, int32_t y) {
        for (uint32_t i = 0; i < CurveOf(a).GetCount(); ++i) {
            if (CurveOf(a).GetPoint(static_cast<int32_t>(i)) == GIntPoint(x, y)) {
                return true;
            }
        }
        return false;
    };

    // Nudged in the dialog, then cancelled: the point is back and no undo step remains.
    host.AnswerNextPopupMenu(1);  // Edit point
    host.answerNextDialog(editor_ids::kDlgEditPoint, [&](ui::DialogDriver& d) {
        host.SetShiftDown(true);
        EXPECT_TRUE(d.PressKey(VK_RIGHT));
        host.SetShiftDown(false);
        EXPECT_FALSE(hasPoint(10000, 10000));  // the nudge shows in the curve at once
        d.press(IDCANCEL);
    });
    RightClick(Pixel(10, 10));
    EXPECT_TRUE(hasPoint(10000, 10000));
    EXPECT_EQ(UndoCount(), 0u);

    // OK with a new X moves the point, in one step that undo takes back.
    host.AnswerNextPopupMenu(1);
    host.answerNextDialog(editor_ids::kDlgEditPoint, [](ui::DialogDriver& d) {
        d.setText(editor_ids::kCtlEditPointX, "25 mm");
        d.press(IDOK);
    });
    RightClick(Pixel(10, 10));
    EXPECT_TRUE(hasPoint(25000, 10000));
    EXPECT_EQ(UndoCount(), 1u);
    PerformUndo(true);
    EXPECT_TRUE(hasPoint(10000, 10000));

    // Add Regmark puts a mark at the point into the "Regmark" layer.
    host.AnswerNextPopupMenu(4);
    host.answerNextDialog(editor_ids::kDlgAddRegmark, [](ui::DialogDriver& d) { d.press(IDOK); });
    RightClick(Pixel(60, 10));
    const int32_t marks = Data().layers.FindLayer("Regmark");
    ASSERT_GE(marks, 0);
    EXPECT_EQ(CurveCount(*Data().layers.GetAt(marks)), 1u);
}

TEST_F(DataViewMouseTest, ShiftArrowNudgesOnlyInPointEditMode) {
    Layer& layer = AddLayer("Cut");
    const uint32_t a = AddSquare(layer, 10, 10, 50);
    Data().SetSelectedCurveIds({a});
    host.SetShiftDown(true);
    EXPECT_FALSE(DrawingView().PreTranslateMessage({WM_KEYDOWN, VK_RIGHT}));
    Data().editMode = 1;
    EXPECT_TRUE(DrawingView().PreTranslateMessage({WM_KEYDOWN, VK_RIGHT}));
    EXPECT_TRUE(DrawingView().PreTranslateMessage({WM_KEYDOWN, VK_UP}));
    EXPECT_EQ(CurveOf(a).GetBoundRect().left, 10000 + kMicrometresPerPixel);
    EXPECT_EQ(CurveOf(a).GetBoundRect().bottom, 10000 + kMicrometresPerPixel);
    EXPECT_EQ(UndoCount(), 0u);
    host.SetShiftDown(false);
    EXPECT_FALSE(DrawingView().PreTranslateMessage({WM_KEYDOWN, VK_LEFT}));
}

TEST_F(DataViewMouseTest, MouseMovesShowTheWorldPositionInTheStatusBar) {
    DrawingView().OnMouseMove(0, Pixel(100, 50));
    EXPECT_EQ(frame.m_mouseX, 100000);
    EXPECT_EQ(frame.m_mouseY, 50000);
    // Beside a drawing wider than 2 km the pointer lies beyond the coordinate range: its true
    // position shows, not the end of the range. One pixel is one metre here.
    GMatrix metrePerPixel;
    metrePerPixel.m00 = 1e-6;
    metrePerPixel.m11 = -1e-6;
    metrePerPixel.m20 = 0;
    metrePerPixel.m21 = 500;
    DrawingView().SetDisplayMatrix(metrePerPixel);
    const CPoint scroll = DrawingView().GetScrollPosition();
    DrawingView().OnMouseMove(0, CPoint(3000 - scroll.x, 4000 - scroll.y));
    EXPECT_EQ(frame.m_mouseX, int64_t{3000000000});
    EXPECT_EQ(frame.m_mouseY, int64_t{-3500000000});
    EXPECT_EQ(MousePositionPane(frame.m_mouseX, frame.m_mouseY).text,
              "(3000000.000, -3500000.000)");
}

}  // namespace
