/*
 * Draws a vertical list of layers below a two-button header and turns mouse input into selecting,
 * reordering and editing them. A press stores its scrolled position in mouseDown and takes the
 * capture, a move beyond the drag distance sets dragState, and the release picks the header, click
 * or drop path from those two. RowAt and RowRect are the mapping between pixels and rows that
 * drawing, mouse and tooltips share. Changes go into the layers of the job data and come back as a
 * repaint through UpdateViews, OnUpdate and OnDraw. Until Wire has run the list counts no layers.
 */
#include "editor/shell/CLayerView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/core/Messages.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/Tool.h"
#include "editor/document/CMyColorDialog.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/Constants.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The hint that repaints the whole list, and the one that repaints a rectangle of it.
constexpr intptr_t kHintRepaintList = 100;
constexpr intptr_t kHintRepaintListRect = 101;
// How far the mouse travels (x plus y) before a press becomes a drag.
constexpr int32_t kDragDistance = 10;

// Two rings from the outside in, each painting left and top in one colour and right and bottom
// in the other.
void Draw3dFrame(CDC& dc, CRect rect, bool sunken) {
    rect.right -= 1;
    rect.bottom -= 1;
    const COLORREF outer[2] = {sunken ? kBlack : kLightGrey, sunken ? kLightGrey : kBlack};
    const COLORREF inner[2] = {sunken ? kDarkGrey : kWhite, sunken ? kWhite : kDarkGrey};
    dc.Draw3dRect(rect, outer[0], outer[1]);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, inner[0], inner[1]);
}

// The pen of a layer: its line type and colour (a line type that is no pen style draws solid).
void CreateLayerPen(CPen& pen, const Layer& layer) {
    if (!pen.CreatePen(layer.LineType, 0, layer.Color)) {
        pen.CreatePen(PS_SOLID, 0, layer.Color);
    }
}

// Points of a circle's outline from angle a0 to a1 (radians, y down on screen).
std::vector<CPoint> ArcPoints(const CRect& box, double a0, double a1) {
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = box.Width() / 2.0;
    const double ry = box.Height() / 2.0;
    constexpr int32_t kSteps = 16;
    std::vector<CPoint> points;
    // Both ends are included, so 16 steps give 17 points and arcs that share an angle meet without
    // a gap. Angles run anticlockwise from the right, hence the minus before the sine: in a box
    // from 0 to 24 the angle π/2 gives (12, 0), the top.
    for (int32_t i = 0; i <= kSteps; ++i) {
        const double a = a0 + (a1 - a0) * i / kSteps;
        points.push_back({static_cast<int32_t>(std::lround(cx + rx * std::cos(a))),
                          static_cast<int32_t>(std::lround(cy - ry * std::sin(a)))});
    }
    return points;
}

// The camera layer's mark in its square: a sunken ring (white upper left, dark grey lower
// right), a black circle inside with a cross through the centre. The colour box drawn over it
// leaves only its outermost pixels to be seen.
void DrawCameraMark(CDC& dc, const Layer& layer, CRect box) {
    const int32_t style =
        layer.LineType >= PS_SOLID && layer.LineType <= PS_INSIDEFRAME ? layer.LineType : PS_SOLID;
    CPen white(style, 0, kWhite);
    CPen grey(style, 0, kDarkGrey);
    CPen black(style, 0, kBlack);
    constexpr double kPi = std::numbers::pi;
    CPen* old = dc.SelectObject(&white);
    std::vector<CPoint> upperLeft = ArcPoints(box, kPi / 4.0, kPi * 5.0 / 4.0);
    dc.Polyline(upperLeft.data(), static_cast<int32_t>(upperLeft.size()));
    dc.SelectObject(&grey);
    std::vector<CPoint> lowerRight = ArcPoints(box, kPi * 5.0 / 4.0, kPi * 9.0 / 4.0);
    dc.Polyline(lowerRight.data(), static_cast<int32_t>(lowerRight.size()));
    dc.SelectObject(&black);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    box.DeflateRect(2, 2);
    dc.Ellipse(box);
    const int32_t cx = (box.left + box.right) / 2;
    const int32_t cy = (box.top + box.bottom) / 2;
    dc.MoveTo(box.left, cy);
    dc.LineTo(box.right, cy);
    dc.MoveTo(cx, box.top);
    dc.LineTo(cx, box.bottom);
    if (oldBrush != nullptr) {
        dc.SelectObject(oldBrush);
    }
    dc.SelectObject(old);
}

std::string StringOf(uint32_t id) {
    std::string text;
    ui::FindString(id, text);
    return text;
}

}  // namespace

CLayerView::CLayerView() = default;
CLayerView::~CLayerView() = default;

int32_t& CLayerView::SelectionAnchor() {
    // Shared by all list objects and kept when the layers change, so it can lie beyond the last
    // row; ClickRow brings it into range before use.
    static int32_t anchor = 0;
    return anchor;
}

void CLayerView::Wire(CMainFrame* frame, CDataView* dataView, CorvaneData* data) {
    frame_ = frame;
    dataView_ = dataView;
    data_ = data;
    UpdateScrollSize();
}

int32_t CLayerView::LayerCount() const {
    return data_ != nullptr ? data_->layers.GetSize() : 0;
}

int32_t CLayerView::RowAt(int32_t x, int32_t scrolledY) {
    // The header takes the first 30 pixels, so layer rows start one row height down: y 75 gives 75
    // / 30 - 1 = row 1, whose rectangle from RowRect spans y 60 to 90. In the header x decides: 74
    // is All, 75 is None. No upper limit is applied here, so callers compare the result with
    // LayerCount.
    if (scrolledY >= kRowHeight) {
        return scrolledY / kRowHeight - 1;
    }
    return x < kHeaderSplit ? kRowAll : kRowNone;
}

CRect CLayerView::RowRect(int32_t row) {
    return CRect(1, (row + 1) * kRowHeight, kWidth - 1, (row + 2) * kRowHeight);
}

void CLayerView::UpdateScrollSize() {
    scrollWidth = kWidth;
    // One row height more than header and rows need, which leaves free space below the last layer:
    // three layers give 150 pixels. Until Wire has set dataView_ the height stays at 120.
    scrollHeight = dataView_ != nullptr ? (LayerCount() + 2) * kRowHeight : 120;
    SetScrollSizes(MM_TEXT, {scrollWidth, scrollHeight});
}

void CLayerView::UpdateViews(intptr_t hint, void* hintObject) {
    CDocument* document = data_ != nullptr ? data_->document : nullptr;
    if (document != nullptr) {
        document->UpdateAllViews(nullptr, hint, hintObject);
    } else {
        OnUpdate(nullptr, hint, hintObject);
    }
}

void CLayerView::SelectAllLayers(bool select) {
    for (int32_t i = 0; i < LayerCount(); ++i) {
        data_->layers.GetAt(i)->Selected = select ? 1 : 0;
    }
}

bool CLayerView::SelectLayer(const std::string& name, bool selected) {
    if (data_ == nullptr) {
        return false;
    }
    int32_t index = data_->layers.FindLayer(name);
    if (index < 0) {
        index = data_->layers.Add(std::make_unique<Layer>(name, 0, 0, 0));
    }
    data_->layers.GetAt(index)->Selected = selected ? 1 : 0;
    UpdateViews(view_hints::kChanged);
    return true;
}

Layer* CLayerView::CreateRegmarkLayer(const std::string& name) {
    if (data_ == nullptr) {
        return nullptr;
    }
    int32_t index = data_->layers.FindLayer(name);
    if (index < 0) {
        auto layer = std::make_unique<Layer>(name, 0, 0, 0);
        layer->Tool = CameraToolName();
        // Row order is production order, so index 0 puts the new layer ahead of the others. The
        // list takes ownership and the pointer returned below is only borrowed. A layer found by
        // name keeps its tool and its place.
        data_->layers.InsertAt(0, std::move(layer));
        index = 0;
    }
    UpdateViews(view_hints::kChanged);
    return data_->layers.GetAt(index);
}

void CLayerView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    UpdateScrollSize();
    EnableToolTips(true);
}

void CLayerView::OnUpdate(CView* sender, intptr_t hint, void* hintObject) {
    // Hints in this range cost the list no repaint. The two list hints repaint without touching
    // the scroll size; with other hints layers may have come or gone, so it is worked out again.
    if (hint >= 200 && hint <= 299) {
        return;
    }
    if (hint == kHintRepaintList) {
        Invalidate();
        return;
    }
    if (hint == kHintRepaintListRect) {
        InvalidateRect(static_cast<const CRect*>(hintObject));
        return;
    }
    UpdateScrollSize();
    Invalidate();
}

// --- Drawing --------------------------------------------------------------------------------

void CLayerView::DrawButton(CDC& dc, const CRect& rect, uint32_t captionId, bool pressed) const {
    dc.FillSolidRect(rect, kLightGrey);
    Draw3dFrame(dc, rect, pressed);
    CRect text = rect;
    dc.SetBkColor(kLightGrey);
    dc.DrawText(StringOf(captionId), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CLayerView::DrawRow(CDC& dc, int32_t row, CRect rect) const {
    const Layer& layer = *data_->layers.GetAt(row);
    dc.FillSolidRect(rect, kLightGrey);
    Draw3dFrame(dc, rect, layer.Selected != 0);
    const CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);

    dc.SetBkColor(kLightGrey);
    CRect name = rect;
    name.DeflateRect(1, 1);
    name.left = square.right + 4;
    // A layer without a valid tool says so in red: with the badge right of its name where both
    // fit, else by its name in red. The name is never covered: it is how rows are told apart.
    const bool toolMissing = layer.FindTool(data_) == nullptr;
    const std::string badge = toolMissing ? LoadResString(kStrLayerToolMissing) : std::string();
    // In a row that starts at x 1 the name begins at 35 and the row ends at 149. A name of 70 and
    // a badge of 40 pixels end at 145 and fit; a badge of 50 would end at 155, so the name turns
    // red instead.
    const bool badgeFits =
        toolMissing &&
        name.left + dc.GetTextExtent(layer.Name).cx + dc.GetTextExtent(badge).cx <= rect.right;
    const COLORREF nameColor = toolMissing && !badgeFits ? kRed : dc.GetTextColor();
    const COLORREF oldColor = dc.SetTextColor(nameColor);
    dc.DrawText(layer.Name, &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (badgeFits) {
        dc.SetTextColor(kRed);
        CRect tool = rect;
        dc.DrawText(badge, &tool, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SetTextColor(oldColor);

    CRect box = square;
    if (SameLayerName(layer.Tool, CameraToolName())) {
        CRect mark = square;
        mark.DeflateRect(3, 3);
        DrawCameraMark(dc, layer, mark);
    }
    box.DeflateRect(4, 4);
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(box);
    CPen pen;
    CreateLayerPen(pen, layer);
    dc.SelectObject(&pen);
    // The white box is 22 pixels wide here. With curves the layer's pen adds nested boxes of 16,
    // 10 and 4 pixels, after which the condition fails; an empty layer gets only the first of
    // them, so the box shows whether the layer has curves.
    while (box.Width() > 6 && box.Height() > 6) {
        box.DeflateRect(3, 3);
        dc.Rectangle(box);
        if (!layer.HasCurves()) {
            break;
        }
    }
    if (oldPen != nullptr) {
        dc.SelectObject(oldPen);
    }
    if (oldBrush != nullptr) {
        dc.SelectObject(oldBrush);
    }
}

CRect CLayerView::DraggedRect(CPoint at) const {
    // Shifts the pressed row's rectangle by the way from the press to at, so the row keeps its
    // place under the mouse: pressed at (50, 75) and now at (60, 130), row 1 moves by (10, 55) and
    // spans y 115 to 145. Both at and the result are in scrolled coordinates.
    CRect rect = RowRect(RowAt(mouseDown.x, mouseDown.y));
    rect.OffsetRect(at.x - mouseDown.x, at.y - mouseDown.y);
    return rect;
}

void CLayerView::OnDraw(CDC* dc) {
    if (dc == nullptr) {
        return;
    }
    const int32_t downRow = RowAt(mouseDown.x, mouseDown.y);
    const bool pressing = HasCapture() && dragState == 0;
    DrawButton(*dc, CRect(1, 0, kHeaderSplit, kRowHeight), kStrLayerListAll,
               pressing && downRow == kRowAll);
    DrawButton(*dc, CRect(kHeaderSplit + 1, 0, kWidth - 1, kRowHeight), kStrLayerListNone,
               pressing && downRow == kRowNone);
    const int32_t count = LayerCount();
    for (int32_t row = 0; row < count; ++row) {
        const CRect rect = RowRect(row);
        if (dc->RectVisible(rect)) {
            DrawRow(*dc, row, rect);
        }
    }
    // Drawn after the rows so that it lies on top. The row is still painted at its old place as
    // well, since the list changes only in DropRow.
    if (dragState != 0 && downRow >= 0 && downRow < count) {
        DrawRow(*dc, downRow, DraggedRect(lastDrag));
    }
}

// --- Mouse ----------------------------------------------------------------------------------

void CLayerView::OnLButtonDown(uint32_t flags, CPoint point) {
    const CPoint scrolled{point.x, point.y + GetScrollPosition().y};
    // Header buttons have negative row numbers and pass this test even with an empty list. A press
    // below the last row takes no capture, which makes the move and release handlers ignore it
    // too.
    if (RowAt(scrolled.x, scrolled.y) >= LayerCount()) {
        return;
    }
    SetCapture();
    mouseDown = scrolled;
    dragState = 0;
    UpdateViews(kHintRepaintList);
}

void CLayerView::RepaintDragged(CPoint at) {
    CRect rect = DraggedRect(at);
    // The hint carries client pixels, so the scroll position is taken off again. The rectangle is
    // a local variable, so a view must not keep the pointer past its OnUpdate.
    rect.OffsetRect(0, -GetScrollPosition().y);
    UpdateViews(kHintRepaintListRect, &rect);
}

void CLayerView::OnMouseMove(uint32_t flags, CPoint point) {
    if (!HasCapture()) {
        return;
    }
    const CPoint scrolled{point.x, point.y + GetScrollPosition().y};
    if (dragState == 0) {
        // Widened to 64 bits before subtracting, so that the difference cannot overflow. A travel
        // of 6 and 4 pixels makes 10 and is still a click; 6 and 5 starts a drag.
        const int64_t distance = std::abs(int64_t{scrolled.x} - mouseDown.x) +
                                 std::abs(int64_t{scrolled.y} - mouseDown.y);
        if (distance <= kDragDistance) {
            return;
        }
        if (RowAt(mouseDown.x, mouseDown.y) < 0) {
            // A header button cannot be dragged. Giving up the capture cancels the press, so the
            // later release does nothing, and the update draws the button raised again.
            ReleaseCapture();
            UpdateViews(view_hints::kChanged);
            return;
        }
        dragState = 1;
        lastDrag = {-1, -1};
    }
    if (scrolled != lastDrag) {
        if (lastDrag != CPoint{-1, -1}) {
            RepaintDragged(lastDrag);
        }
        RepaintDragged(scrolled);
        lastDrag = scrolled;
    }
}

void CLayerView::ReleaseHeaderButton(CPoint point) {
    const int32_t downRow = RowAt(mouseDown.x, mouseDown.y);
    const int32_t upRow = RowAt(point.x, point.y + GetScrollPosition().y);
    // Moving to the other button or to a row before the release calls the command off; the update
    // below still runs so that the button is drawn raised.
    if (upRow == downRow) {
        const bool all = downRow == kRowAll;
        AddUndo(std::make_unique<UndoLayerSelection>(
            data_, all ? kCmdSelectAllLayers : kCmdDeselectAllLayers));
        SelectAllLayers(all);
    }
    UpdateViews(view_hints::kChanged);
}

void CLayerView::ClickRow(uint32_t flags, CPoint point) {
    // A release in the header counts as row 0, so a click that began on the first row and slipped
    // up a few pixels still holds; for a press on a lower row the comparison below rejects it.
    const int32_t row = std::max(0, RowAt(point.x, point.y + GetScrollPosition().y));
    if (row != RowAt(mouseDown.x, mouseDown.y) || row >= LayerCount()) {
        return;
    }
    AddUndo(std::make_unique<UndoLayerSelection>(data_, kStrUndoLayerSelection));
    int32_t& anchor = SelectionAnchor();
    anchor = std::min(anchor, LayerCount() - 1);
    // Without Ctrl everything is deselected first, so the toggle below always ends in selected;
    // with Ctrl it inverts the one row and leaves the rest. With the anchor at 1, a Shift click on
    // row 4 selects rows 1 to 4, and the anchor then moves to 4 for the next range.
    if ((flags & MK_CONTROL) == 0) {
        SelectAllLayers(false);
    }
    if ((flags & MK_SHIFT) == 0 || row == anchor) {
        Layer* layer = data_->layers.GetAt(row);
        layer->Selected = layer->Selected != 0 ? 0 : 1;
    } else {
        for (int32_t i = std::min(anchor, row); i <= std::max(anchor, row); ++i) {
            data_->layers.GetAt(i)->Selected = 1;
        }
    }
    anchor = row;
    UpdateViews(view_hints::kChanged);
}

void CLayerView::DropRow() {
    // Cleared before the update at the end, or OnDraw would go on painting the floating row.
    dragState = 0;
    const int32_t start = RowAt(mouseDown.x, mouseDown.y);
    const int32_t bottom = DraggedRect(lastDrag).bottom;
    // The lower edge of the floating row picks the gap. Row 1 dragged to y 115 to 145 gives 145 /
    // 30 - 1 = 3, and as taking out row 1 moves the later rows up, this becomes 2: A B C D turns
    // into A C B D. Dropped where it started, a bottom of 90 gives 2, then 1, and nothing moves.
    int32_t target = bottom >= kRowHeight ? bottom / kRowHeight - 1 : 0;
    if (target > start) {
        --target;
    }
    target = std::min(target, LayerCount() - 1);
    if (target != start && start >= 0 && start < LayerCount()) {
        AddUndo(std::make_unique<UndoLayerSequence>(data_, kStrUndoMoveLayer, start, target));
        data_->layers.InsertAt(target, data_->layers.Detach(start));
    }
    if (data_->document != nullptr) {
        data_->document->SetModifiedFlag(true);
    }
    UpdateViews(view_hints::kChanged);
}

void CLayerView::OnLButtonUp(uint32_t flags, CPoint point) {
    if (!HasCapture()) {
        return;
    }
    ReleaseCapture();
    if (data_ == nullptr) {
        return;
    }
    if (RowAt(mouseDown.x, mouseDown.y) < 0) {
        ReleaseHeaderButton(point);
    } else if (dragState == 0) {
        ClickRow(flags, point);
    } else {
        DropRow();
    }
}

void CLayerView::OnLButtonDblClk(uint32_t flags, CPoint point) {
    const CPoint scroll = GetScrollPosition();
    const CPoint scrolled{point.x + scroll.x, point.y + scroll.y};
    const int32_t row = RowAt(scrolled.x, scrolled.y);
    if (row < 0 || row >= LayerCount()) {
        return;
    }
    Layer* layer = data_->layers.GetAt(row);
    const CRect rect = RowRect(row);
    const int32_t squareLeft = rect.left + 3;
    const int32_t squareRight = rect.left + rect.Height() - 3;
    if (scrolled.x >= squareLeft && scrolled.x < squareRight) {
        CMyColorDialog dialog(layer->Color, frame_);
        if (dialog.DoModal() == IDOK) {
            // The record takes the old colour, so it has to be made before the next line
            // overwrites it.
            AddUndo(std::make_unique<UndoLayerColor>(data_, kCmdEditLayer, row, layer->Color));
            layer->Color = dialog.GetColor();
            if (data_->document != nullptr) {
                data_->document->SetModifiedFlag(true);
            }
        }
    } else if (data_->EditLayer(layer, true, "") && data_->document != nullptr) {
        data_->document->SetModifiedFlag(true);
    }
    UpdateViews(view_hints::kChanged);
}

// --- Tooltips -------------------------------------------------------------------------------

int32_t CLayerView::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    const CPoint scroll = GetScrollPosition();
    const int32_t row = RowAt(point.x + scroll.x, point.y + scroll.y);
    if (row >= LayerCount()) {
        return -1;
    }
    CRect rect = row == kRowAll    ? CRect(1, 0, kHeaderSplit, kRowHeight)
                 : row == kRowNone ? CRect(kHeaderSplit, 0, kWidth - 1, kRowHeight)
                                   : RowRect(row);
    rect.OffsetRect(-scroll.x, -scroll.y);
    if (info != nullptr) {
        // The offset of 3 makes the identifiers positive: None is 1, All is 2 and row 0 is 3,
        // clear of the −1 returned for no tool. GetToolTipText takes the same 3 off again.
        info->id = row + 3;
        info->rect = rect;
    }
    return row + 3;
}

std::string CLayerView::GetToolTipText(int32_t toolId) {
    const int32_t row = toolId - 3;
    if (row == kRowAll) {
        return LoadResString(kStrSelectAllLayersTip);
    }
    if (row == kRowNone) {
        return LoadResString(kStrDeselectAllLayersTip);
    }
    if (row < 0 || row >= LayerCount()) {
        return {};
    }
    const Layer& layer = *data_->layers.GetAt(row);
    std::string text = FormatResString(kStrLayerTip, {layer.Name});
    text += layer.Tool.empty() ? LoadResString(kStrLayerNoToolTip)
                               : FormatResString(kStrLayerToolTip, {layer.Tool});
    const Tool* tool = layer.FindTool(data_);
    if (tool != nullptr && tool->UseSP != 0) {
        text += FormatResString(kStrLayerPenTip, {std::to_string(layer.Pen)});
    }
    uint32_t open = 0;
    uint32_t closed = 0;
    uint32_t points = 0;
    if (layer.CurveTree != nullptr) {
        layer.CurveTree->CountCurves(&open, &closed, &points);
    }
    if (open + closed == 0) {
        text += LoadResString(kStrLayerEmptyTip);
    } else {
        text += FormatResString(kStrLayerCurvesTip,
                                {std::to_string(open + closed), std::to_string(points)});
    }
    if (text.size() > kToolTipLimit) {
        text.resize(kToolTipLimit);
    }
    return text;
}
