// The layer list on the headless host: click, Ctrl and Shift selection with the program-wide
// anchor, the header buttons, dragging rows into another order, the drawing of rows, the
// tooltips, and the operations the command scripts use.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/RecordingDC.h"
#include "tests/editor/shell/PaneTestSupport.h"

namespace {

using panetest::PaneTest;

class LayerViewTest : public PaneTest {
protected:
    LayerViewTest() {
        for (const char* name : {"Zero", "One", "Two", "Three"}) {
            AddLayer(name);
        }
    }
    static CPoint Row(int32_t row) { return {60, (row + 1) * CLayerView::kRowHeight + 15}; }
    void Click(int32_t row, uint32_t keys = 0) {
        LayerList().OnLButtonDown(MK_LBUTTON | keys, Row(row));
        LayerList().OnLButtonUp(keys, Row(row));
    }
    void Drag(int32_t row, int32_t dy) {
        const CPoint from = Row(row);
        LayerList().OnLButtonDown(MK_LBUTTON, from);
        LayerList().OnMouseMove(MK_LBUTTON, {from.x, from.y + dy / 2});
        LayerList().OnMouseMove(MK_LBUTTON, {from.x, from.y + dy});
        LayerList().OnLButtonUp(0, {from.x, from.y + dy});
    }
    std::string SelectedNames() {
        std::string names;
        for (int32_t i = 0; i < Data().layers.GetSize(); ++i) {
            if (Data().layers.GetAt(i)->Selected != 0) {
                names += (names.empty() ? "" : " ") + Data().layers.GetAt(i)->Name;
            }
        }
        return names;
    }
    std::string Order() {
        std::string names;
        for (int32_t i = 0; i < Data().layers.GetSize(); ++i) {
            names += (i == 0 ? "" : " ") + Data().layers.GetAt(i)->Name;
        }
        return names;
    }
};

TEST_F(LayerViewTest, ClickCtrlAndShiftSelection) {
    Click(1);
    EXPECT_EQ(SelectedNames(), "One");
    Click(1);  // a second plain click leaves it selected
    EXPECT_EQ(SelectedNames(), "One");
    Click(3, MK_CONTROL);
    EXPECT_EQ(SelectedNames(), "One Three");
    Click(1, MK_CONTROL);
    EXPECT_EQ(SelectedNames(), "Three");
    Click(0, MK_SHIFT);  // from the anchor (row 1) to row 0
    EXPECT_EQ(SelectedNames(), "Zero One");
    EXPECT_EQ(UndoCount(), 5u);
    PerformUndo(true);
    EXPECT_EQ(SelectedNames(), "Three");

    // The anchor beyond the last row after a removal counts as the last row.
    Click(3);
    Data().layers.RemoveAt(3);
    Data().layers.RemoveAt(2);
    LayerList().OnUpdate(nullptr, 0, nullptr);
    Click(0, MK_SHIFT);
    EXPECT_EQ(SelectedNames(), "Zero One");
    // A press below the last row is ignored.
    const size_t steps = UndoCount();
    LayerList().OnLButtonDown(MK_LBUTTON, Row(5));
    EXPECT_FALSE(LayerList().HasCapture());
    LayerList().OnLButtonUp(0, Row(5));
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(LayerViewTest, HeaderButtonsSelectAndDeselectAll) {
    LayerList().OnLButtonDown(MK_LBUTTON, {20, 10});
    LayerList().OnLButtonUp(0, {20, 10});
    EXPECT_EQ(SelectedNames(), "Zero One Two Three");
    // Pressed on "None", released on "All": nothing.
    LayerList().OnLButtonDown(MK_LBUTTON, {100, 10});
    LayerList().OnLButtonUp(0, {70, 10});
    EXPECT_EQ(SelectedNames(), "Zero One Two Three");
    // Moved away more than 10 pixels: the button lets go without acting.
    LayerList().OnLButtonDown(MK_LBUTTON, {100, 10});
    LayerList().OnMouseMove(MK_LBUTTON, {100, 25});
    EXPECT_FALSE(LayerList().HasCapture());
    LayerList().OnLButtonUp(0, {100, 10});
    EXPECT_EQ(SelectedNames(), "Zero One Two Three");
    LayerList().OnLButtonDown(MK_LBUTTON, {100, 10});
    LayerList().OnLButtonUp(0, {110, 12});
    EXPECT_EQ(SelectedNames(), "");
    EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(LayerViewTest, DraggingRowsReorders) {
    // The top row over the third (its bottom edge in row 2): to index 1.
    Drag(0, 45);
    EXPECT_EQ(Order(), "One Zero Two Three");
    EXPECT_EQ(UndoCount(), 1u);
    Drag(3, -100);  // its bottom edge in the first row
    EXPECT_EQ(Order(), "Three One Zero Two");
    PerformUndo(true);
    EXPECT_EQ(Order(), "One Zero Two Three");

    // Dropped on its own place: same order, no record, but the job is marked modified.
    document.SetModifiedFlag(false);
    const size_t steps = UndoCount();
    Drag(1, 12);
    EXPECT_EQ(Order(), "One Zero Two Three");
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_TRUE(document.IsModified());
    // Far below the list: the last place.
    Drag(0, 40 * CLayerView::kRowHeight);
    EXPECT_EQ(Order(), "Zero Two Three One");
    // A move of 10 pixels or less is a click.
    Drag(2, 10);
    EXPECT_EQ(Order(), "Zero Two Three One");
    EXPECT_EQ(SelectedNames(), "Three");
}

TEST_F(LayerViewTest, RowsShowSelectionMissingToolAndCameraLayer) {
    Data().layers.GetAt(0)->Tool = CameraToolName();
    Data().layers.GetAt(1)->Tool = "No such tool";
    Data().layers.GetAt(1)->Selected = 1;
    AddSquare(*Data().layers.GetAt(1), 10, 10, 10);
    Data().layers.GetAt(2)->Name = std::string(5000, 'x');
    ui::RecordingDC dc;
    LayerList().PaintView(dc);
    const std::vector<ui::DcRecord> texts = dc.recordsOf(ui::DcOp::DrawText);
    // "All", "None", then per row its name and, without a known tool, " Tool " in red.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "All");
    EXPECT_EQ(texts[1].text, "None");
    const auto tool = std::find_if(texts.begin(), texts.end(),
                                   [](const ui::DcRecord& r) { return r.text == " Tool "; });
    ASSERT_NE(tool, texts.end());
    EXPECT_EQ(tool->state.textColor, RGB(255, 0, 0));
    // The long name is drawn clipped to its row.
    const auto longName = std::find_if(texts.begin(), texts.end(),
                                       [](const ui::DcRecord& r) { return r.text.size() == 5000; });
    ASSERT_NE(longName, texts.end());
    EXPECT_EQ(longName->rect.right, CLayerView::kWidth - 2);
    EXPECT_EQ(longName->value & DT_NOCLIP, 0);
    // Row 1 is selected: its frame is sunken (black outer ring top-left).
    const std::vector<ui::DcRecord> frames = dc.recordsOf(ui::DcOp::Draw3dRect);
    const auto sunken = std::find_if(frames.begin(), frames.end(), [](const ui::DcRecord& r) {
        return r.rect.top == 2 * CLayerView::kRowHeight && r.color == RGB(0, 0, 0);
    });
    EXPECT_NE(sunken, frames.end());
    // Colour boxes: the layer with curves gets all inner squares (22, 16, 10, 4 pixels), the
    // others only the first two.
    std::vector<int32_t> sizes;
    for (const ui::DcRecord& r : dc.recordsOf(ui::DcOp::Rectangle)) {
        if (r.rect.top >= 2 * CLayerView::kRowHeight &&
            r.rect.bottom <= 3 * CLayerView::kRowHeight) {
            sizes.push_back(r.rect.Width());
        }
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{22, 16, 10, 4}));
}

TEST_F(LayerViewTest, TooltipsNameToolPenAndCurves) {
    TOOLINFO info;
    EXPECT_EQ(LayerList().OnToolHitTest({20, 10}, &info), 2);
    EXPECT_EQ(info.rect, CRect(1, 0, 75, 30));
    EXPECT_EQ(LayerList().GetToolTipText(2), "Select All Layers");
    EXPECT_EQ(LayerList().OnToolHitTest({100, 10}, &info), 1);
    EXPECT_EQ(LayerList().GetToolTipText(1), "Deselect All Layers");
    EXPECT_EQ(LayerList().OnToolHitTest(Row(4), &info), -1);

    Layer& one = *Data().layers.GetAt(1);
    one.Tool = "No such tool";
    EXPECT_EQ(LayerList().OnToolHitTest(Row(1), &info), 4);
    EXPECT_EQ(LayerList().GetToolTipText(4), "Layer: One,  Tool: No such tool  (Empty)");
    AddSquare(one, 10, 10, 10);
    AddSquare(one, 30, 10, 10);
    Data().tools.insert(Data().tools.begin(), std::make_unique<Tool>("Knife", "", "", "", ""));
    Data().tools.front()->UseSP = 1;
    one.Tool = "knife";
    one.Pen = 3;
    EXPECT_EQ(LayerList().GetToolTipText(4),
              "Layer: One,  Tool: knife,  Pen: 3  (2 Curves with 8 Points)");
    EXPECT_EQ(LayerList().GetToolTipText(3), "Layer: Zero,  Tool: Undefined  (Empty)");
    {
        // In the program's language.
        SetResourceLanguage(ui::kLcidGerman);
        const std::string one = LayerList().GetToolTipText(4);
        const std::string zero = LayerList().GetToolTipText(3);
        SetResourceLanguage(ui::kLcidEnglish);
        EXPECT_EQ(one, "Ebene: One,  Werkzeug: knife,  Stift: 3  (2 Kurven mit 8 Punkten)");
        EXPECT_EQ(zero, "Ebene: Zero,  Werkzeug: nicht festgelegt  (Leer)");
    }
    Data().layers.GetAt(0)->Name = std::string(5000, 'n');
    EXPECT_EQ(LayerList().GetToolTipText(3).size(), CLayerView::kToolTipLimit);
}

TEST_F(LayerViewTest, ScriptOperationsSelectAndCreateLayers) {
    EXPECT_TRUE(LayerList().SelectLayer("two", true));
    EXPECT_EQ(SelectedNames(), "Two");
    EXPECT_TRUE(LayerList().SelectLayer("Five", true));
    EXPECT_EQ(Order(), "Zero One Two Three Five");
    Layer* mark = LayerList().CreateRegmarkLayer("Marks");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(Data().layers.GetAt(0), mark);
    EXPECT_EQ(mark->Tool, CameraToolName());
    EXPECT_EQ(LayerList().CreateRegmarkLayer("MARKS"), mark);
    LayerList().SelectAllLayers(true);
    EXPECT_EQ(SelectedNames(), "Marks Zero One Two Three Five");
    EXPECT_EQ(LayerList().GetTotalSize().cy, (6 + 2) * CLayerView::kRowHeight);
}

}  // namespace
