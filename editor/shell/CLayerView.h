#pragma once

// The layer list, the left pane of the main window: a header with the buttons "All" and "None"
// and one row per layer (colour box and name) in list order, which is the production order.
// A click selects layers (Ctrl adds, Shift takes a range from the program-wide anchor), a drag
// reorders them, a double click on the colour box recolours a layer and one on its name edits
// it. Each change is undoable. Hovering shows the layer's tool, pen and curve count.
#include <cstdint>
#include <string>

#include "editor/document/CCorvaneDoc.h"
#include "platform/ui/CScrollView.h"

class CDataView;
class CMainFrame;
class CorvaneData;
class Layer;

class CLayerView : public CScrollView, public LayerListView {
public:
    static constexpr int32_t kRowHeight = 30;
    static constexpr int32_t kWidth = 150;
    // The header's split between "All" and "None".
    static constexpr int32_t kHeaderSplit = 75;
    // The row numbers of the header buttons.
    static constexpr int32_t kRowAll = -1;
    static constexpr int32_t kRowNone = -2;
    // The longest tooltip text shown; a longer one is cut.
    static constexpr size_t kToolTipLimit = 1023;

    CLayerView();
    ~CLayerView() override;

    // Set by the frame when it builds the panes.
    void Wire(CMainFrame* frame, CDataView* dataView, CorvaneData* data);

    // Sets the Selected flag of every layer; no redraw, no undo.
    void SelectAllLayers(bool select) override;
    // The layer of that name (case ignored), appended when missing, selected or deselected;
    // all views are updated.
    bool SelectLayer(const std::string& name, bool selected);
    // The layer of that name, or a new one with the camera tool inserted at the top.
    Layer* CreateRegmarkLayer(const std::string& name);

    int32_t OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, void* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonUp(uint32_t flags, CPoint point) override;
    void OnLButtonDown(uint32_t flags, CPoint point) override;
    void OnMouseMove(uint32_t flags, CPoint point) override;
    void OnLButtonDblClk(uint32_t flags, CPoint point) override;
    std::string GetToolTipText(int32_t toolId) override;

    // The row under a point of the scrolled list (header buttons: kRowAll, kRowNone).
    static int32_t RowAt(int32_t x, int32_t scrolledY);
    // A layer row's rectangle in the scrolled list.
    static CRect RowRect(int32_t row);

    // The program-wide selection anchor (a row index).
    static int32_t& SelectionAnchor();

    int32_t scrollWidth = kWidth;
    int32_t scrollHeight = 120;
    int32_t dragState = 0;  // 1 while a row is dragged
    CPoint mouseDown;       // y includes the vertical scroll position
    CPoint lastDrag{-1, -1};

private:
    void UpdateScrollSize();
    void UpdateViews(intptr_t hint, void* hintObject = nullptr);
    int32_t LayerCount() const;
    CRect DraggedRect(CPoint at) const;
    void RepaintDragged(CPoint at);
    void DrawButton(CDC& dc, const CRect& rect, uint32_t captionId, bool pressed) const;
    void DrawRow(CDC& dc, int32_t row, CRect rect) const;
    void ReleaseHeaderButton(CPoint point);
    void ClickRow(uint32_t flags, CPoint point);
    void DropRow();

    CMainFrame* frame_ = nullptr;
    CDataView* dataView_ = nullptr;
    CorvaneData* data_ = nullptr;
};
