/*
 * Keeps a view's scroll position within the range left by its total and client sizes, and passes
 * changes on to the site that shows it. Scroll bar requests go through Scroll to ScrollToPosition,
 * which stores the clamped position, tells the site and asks for a repaint; the paint then comes
 * back through PaintView. Without a site the state is still kept, but nothing is repainted.
 */
#include "platform/ui/CScrollView.h"

#include <algorithm>

#include "platform/ui/CDC.h"

CScrollView::~CScrollView() {
    if (site_ != nullptr) {
        site_->ViewDestroyed();
    }
}

void CScrollView::SetScrollSizes(int32_t mapMode, CSize total, CSize page, CSize line) {
    (void)mapMode;  // every view here counts in pixels
    total_ = {std::max(0, total.cx), std::max(0, total.cy)};
    // Steps not given are derived: a total of 500 gives a page of 50 and a line of 5. The floor of
    // 1 keeps a small view scrollable.
    page_ = {page.cx > 0 ? page.cx : std::max(1, total_.cx / 10),
             page.cy > 0 ? page.cy : std::max(1, total_.cy / 10)};
    line_ = {line.cx > 0 ? line.cx : std::max(1, page_.cx / 10),
             line.cy > 0 ? line.cy : std::max(1, page_.cy / 10)};
    const CPoint limit = GetScrollLimit();
    position_ = {std::clamp(position_.x, 0, limit.x), std::clamp(position_.y, 0, limit.y)};
    // Told even when the position stays, since the range may have changed.
    if (site_ != nullptr) {
        site_->ScrollChanged();
    }
}

// A total of 1000 in a client of 300 gives 700. The floor of 0 also keeps the bounds of the
// std::clamp calls in order.
CPoint CScrollView::GetScrollLimit() const {
    return {std::max(0, total_.cx - client_.cx), std::max(0, total_.cy - client_.cy)};
}

void CScrollView::ScrollToPosition(CPoint point) {
    const CPoint limit = GetScrollLimit();
    const CPoint clamped{std::clamp(point.x, 0, limit.x), std::clamp(point.y, 0, limit.y)};
    if (clamped == position_) {
        return;
    }
    position_ = clamped;
    if (site_ != nullptr) {
        site_->ScrollChanged();
    }
    Invalidate();
}

// Only adjusts the position; unlike ScrollToPosition it neither tells the site nor repaints.
void CScrollView::SetClientSize(CSize size) {
    client_ = {std::max(0, size.cx), std::max(0, size.cy)};
    const CPoint limit = GetScrollLimit();
    position_ = {std::clamp(position_.x, 0, limit.x), std::clamp(position_.y, 0, limit.y)};
}

void CScrollView::GetClientRect(CRect* rect) const {
    if (rect != nullptr) {
        *rect = CRect(0, 0, client_.cx, client_.cy);
    }
}

void CScrollView::OnPrepareDC(CDC* dc) {
    if (dc != nullptr && !dc->IsPrinting()) {
        // The negative origin moves the drawing back: at position 120, a point drawn at 150 lands
        // on client pixel 30.
        dc->SetViewportOrg(-position_.x, -position_.y);
    }
}

void CScrollView::PaintView(CDC& dc) {
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CScrollView::Invalidate(bool erase) {
    InvalidateRect(nullptr, erase);
}

void CScrollView::InvalidateRect(const CRect* rect, bool erase) {
    (void)erase;  // hosts always draw the background first
    if (site_ != nullptr) {
        site_->Repaint(rect);
    }
}

std::unique_ptr<CDC> CScrollView::GetDC() {
    return site_ != nullptr ? site_->ClientDC() : nullptr;
}

void CScrollView::Scroll(int32_t& position, int32_t limit, int32_t line, int32_t page,
                         uint32_t code, uint32_t thumb) {
    switch (code) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // Capped before the cast, so a large thumb value cannot turn negative.
            position = static_cast<int32_t>(std::min<uint32_t>(thumb, INT32_MAX));
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = limit;
            break;
        default:
            break;
    }
    position = std::clamp(position, 0, limit);
}

void CScrollView::OnHScroll(uint32_t code, uint32_t position) {
    // Works on a copy: were position_ changed directly, ScrollToPosition would find no difference
    // and skip the redraw.
    CPoint next = position_;
    Scroll(next.x, GetScrollLimit().x, line_.cx, page_.cx, code, position);
    ScrollToPosition(next);
}

void CScrollView::OnVScroll(uint32_t code, uint32_t position) {
    CPoint next = position_;
    Scroll(next.y, GetScrollLimit().y, line_.cy, page_.cy, code, position);
    ScrollToPosition(next);
}

// The site hears of the capture only when it changes, so repeated calls do nothing.
void CScrollView::SetCapture() {
    if (!capture_) {
        capture_ = true;
        if (site_ != nullptr) {
            site_->CaptureChanged(true);
        }
    }
}

void CScrollView::ReleaseCapture() {
    if (capture_) {
        capture_ = false;
        if (site_ != nullptr) {
            site_->CaptureChanged(false);
        }
    }
}

int32_t CScrollView::SetCursor(int32_t cursorId) {
    const int32_t previous = cursor_;
    cursor_ = cursorId;
    if (site_ != nullptr) {
        site_->CursorChanged(cursorId);
    }
    return previous;
}

// Adds the site's client origin; without a site the point stays as it is.
void CScrollView::ClientToScreen(CPoint* point) const {
    if (point != nullptr && site_ != nullptr) {
        const CPoint origin = site_->ClientOrigin();
        point->x += origin.x;
        point->y += origin.y;
    }
}

void CScrollView::ScreenToClient(CPoint* point) const {
    if (point != nullptr && site_ != nullptr) {
        const CPoint origin = site_->ClientOrigin();
        point->x -= origin.x;
        point->y -= origin.y;
    }
}

bool CScrollView::Print(ui::PrintMode mode) {
    ui::UiHost* host = ui::CurrentHost();
    // The order matters: OnPreparePrinting runs only when there is a host, and its refusal keeps
    // PrintView from being called.
    return host != nullptr && OnPreparePrinting() && host->PrintView(*this, mode);
}
