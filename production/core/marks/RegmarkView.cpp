/*
 * Maps the nominal positions of the marks into a small popup window and draws them there. Show
 * builds the one view, whose constructor gathers a bounding box of the marks; SetCurrent changes
 * the highlighted index and has the window repainted; Close takes it down. Painting goes from
 * OnPaint, which draws the frame, to OnDraw, which turns the box into pixels with
 * FitRectTransform. The static methods share the view through TheView.
 */
#include "production/core/marks/RegmarkView.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "common/core/Messages.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/Rounding.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "production/core/marks/RegMarkArray.h"
#include "resources/production/ProductionIds.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The dialog frame: a raised grey border.
constexpr COLORREF kFrameFace = RGB(212, 208, 200);
constexpr COLORREF kFrameLight = RGB(255, 255, 255);
constexpr COLORREF kFrameShadow = RGB(128, 128, 128);
// Circles drawn for the current mark, each one pixel smaller.
constexpr int32_t kCurrentRings = 5;

std::unique_ptr<RegmarkView>& TheView() {
    static std::unique_ptr<RegmarkView> view;
    return view;
}

// The top is the larger value because y points up. The box is 2 by 2 even for a single mark, so
// bounds_ has extent both ways and FitRectTransform gets a usable scale in each direction.
GRect MarkBox(GIntPoint p) {
    return GRect(p.x - 1, p.y + 1, p.x + 1, p.y - 1);
}

}  // namespace

GMatrix FitRectTransform(const GRect& source, const GRect& target, bool keepAspect, bool centre) {
    GMatrix m;
    const double sourceX =
        centre ? (static_cast<double>(source.left) + source.right) / 2 : source.left;
    const double sourceY =
        centre ? (static_cast<double>(source.top) + source.bottom) / 2 : source.bottom;
    m.SetTranslation(-sourceX, -sourceY);
    double width = static_cast<double>(source.right) - source.left;
    double height = static_cast<double>(source.top) - source.bottom;
    // Neither direction gives a divisor here, so the matrix keeps only the move of the source
    // point to the origin.
    if (width == 0.0 && height == 0.0) {
        return m;
    }
    constexpr double kWide = std::numeric_limits<int32_t>::max();
    width = width == 0.0 ? kWide : width;
    height = height == 0.0 ? kWide : height;
    double sx = (static_cast<double>(target.right) - target.left) / width;
    double sy = (static_cast<double>(target.top) - target.bottom) / height;
    if (keepAspect) {
        // The smaller scale is the one at which both directions fit: a 100 by 50 source in a 200
        // by 200 target gives 2 and 4, and 2 is used.
        sx = sy = std::min(sx, sy);
    }
    GMatrix scale;
    scale.SetScale(sx, sy);
    // The order matters: the source point is brought to the origin, scaled there and only then
    // moved to the target. Scaling last would stretch the target offset as well.
    m.Multiply(scale);
    const double targetX =
        centre ? (static_cast<double>(target.left) + target.right) / 2 : target.left;
    const double targetY =
        centre ? (static_cast<double>(target.top) + target.bottom) / 2 : target.bottom;
    GMatrix move;
    move.SetTranslation(targetX, targetY);
    m.Multiply(move);
    return m;
}

RegmarkView::RegmarkView(const RegMarkArray& marks)
    : marks_(marks),
      plotterWidth_(ReadSetting(shared_settings::kPlotterWidth)),
      plotterHeight_(ReadSetting(shared_settings::kPlotterHeight)) {
    // Needs at least one mark, which is why Show turns an empty array away before constructing.
    bounds_ = MarkBox(marks[0].nominal);
    for (int32_t i = 1; i < marks.GetSize(); ++i) {
        const GRect box = MarkBox(marks[i].nominal);
        bounds_.left = std::min(bounds_.left, box.left);
        bounds_.right = std::max(bounds_.right, box.right);
        bounds_.top = std::max(bounds_.top, box.top);
        bounds_.bottom = std::min(bounds_.bottom, box.bottom);
    }
}

RegmarkView* RegmarkView::Current() {
    return TheView().get();
}

// While a view exists the call succeeds but keeps showing the array of the first call; Close has
// to come before another array can be shown.
bool RegmarkView::Show(const RegMarkArray& marks) {
    if (TheView() != nullptr) {
        return true;
    }
    if (marks.IsEmpty()) {
        return false;
    }
    std::unique_ptr<RegmarkView> view(new RegmarkView(marks));
    if (!view->CreatePopupAt("RegmarkView", kScreenRect, nullptr)) {
        AfxMessageBox(LoadResString(dravon_ids::kStrCannotCreateRegmarkView), MB_ICONWARNING);
        return false;
    }
    view->ShowWindow(SW_SHOW);
    // Stored only once the window exists, so Current never hands out a view whose creation failed.
    TheView() = std::move(view);
    ui::PumpWaitingMessages();
    return true;
}

void RegmarkView::SetCurrent(int32_t index) {
    if (RegmarkView* view = Current()) {
        view->current_ = index;
        // Invalidate only marks the window for repainting; pumping the messages lets the paint
        // happen while the caller is still at work. The index is not checked: OnDraw just compares
        // it with its loop counter, so one outside the array highlights nothing.
        view->Invalidate(true);
        ui::PumpWaitingMessages();
    }
}

void RegmarkView::Close() {
    if (TheView() != nullptr) {
        ui::PumpWaitingMessages();
        TheView()->DestroyWindow();
        TheView().reset();
    }
}

void RegmarkView::OnDraw(CDC& dc, const CRect& client) const {
    if (marks_.IsEmpty()) {
        return;
    }
    const int32_t cw = client.Width();
    const int32_t ch = client.Height();
    // Both the margin and the circle radius, so that a circle at the edge of bounds_ stays inside.
    // A client of 374 by 374 gives 374 / 80 = 4.
    const int32_t c = std::min(cw, ch) / 80;
    GMatrix m = FitRectTransform(bounds_, GRect(c, ch - c, cw - c, c), true, true);
    // Pixels count downwards while y of the marks points up. The flip and the shift by ch turn y
    // into ch - y: 370 in a client 374 high is drawn at 4.
    GMatrix flip;
    flip.SetScale(1, -1);
    m.Multiply(flip);
    GMatrix down;
    down.SetTranslation(0, ch);
    m.Multiply(down);
    CPen black;
    black.CreatePen(PS_SOLID, 0, kBlack);
    CPen red;
    red.CreatePen(PS_SOLID, 0, kRed);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    CPen* oldPen = dc.SelectObject(&black);
    for (int32_t i = 0; i < marks_.GetSize(); ++i) {
        const GVector at = m.Transform(marks_[i].nominal);
        const int32_t x = RoundHalfAwayClamped(at.x);
        const int32_t y = RoundHalfAwayClamped(at.y);
        const bool current = i == current_;
        dc.SelectObject(current ? &red : &black);
        // With c = 4 the current mark gets min(5, 4) = 4 rings of radius 4, 3, 2 and 1; the inner
        // max leaves one ring when c is 0.
        const int32_t rings = current ? std::min(kCurrentRings, std::max(c, 1)) : 1;
        for (int32_t ring = 0; ring < rings; ++ring) {
            const int32_t r = c - ring;
            dc.Ellipse(CRect(x - r, y - r, x + r, y + r));
        }
        if (marks_[i].valid == 0) {
            dc.MoveTo(x - c - 2, y - c - 2);
            dc.LineTo(x + c + 2, y + c + 2);
            dc.MoveTo(x - c - 2, y + c + 2);
            dc.LineTo(x + c + 2, y - c - 2);
        }
    }
    // The pens are local objects, so the old ones must be back in the context before the
    // destructors run.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void RegmarkView::OnPaint(CDC& dc) {
    const CSize size = GetPopupSize();
    CRect frame(0, 0, size.cx, size.cy);
    dc.FillSolidRect(frame, kFrameFace);
    dc.Draw3dRect(frame, kFrameLight, kFrameShadow);
    CRect client = frame;
    client.DeflateRect(kFrameWidth, kFrameWidth);
    dc.FillSolidRect(client, kWhite);
    // OnDraw counts from 0, 0, so the origin is moved inside the frame for that call and put back
    // afterwards.
    const CPoint origin = dc.SetViewportOrg(client.left, client.top);
    OnDraw(dc, CRect(0, 0, client.Width(), client.Height()));
    dc.SetViewportOrg(origin.x, origin.y);
}
