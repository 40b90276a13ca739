/*
 * Hosts a CScrollView in a Qt scroll area and translates in both directions. Qt's paint, size,
 * scroll, mouse, key and tooltip events become calls on the view with Windows-style flags and
 * codes, while the view reaches this widget as its site to repaint, move the scroll bars, capture
 * the mouse or change the cursor. The scroll position belongs to the view and the bars follow it,
 * with syncing_ stopping their echo. Focus rectangles drawn between paints wait in overlay_ and
 * are inverted onto the picture at the end of each paint.
 */
#include "platform/ui/qt/ViewWidget.h"

#include <algorithm>

#include <QBitmap>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

#include "platform/ui/CScrollView.h"
#include "platform/ui/Constants.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/qt/PainterDC.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// The program cursor resource of the zoom: a magnifier with its hot spot at the lens centre.
constexpr int32_t kMagnifierCursor = 136;

QCursor MagnifierCursor() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every stroke is drawn twice, a wide white one under a narrower black one, so that the
    // magnifier stands out on dark and light pictures alike.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    // The painter must let go of the pixmap before the cursor takes it.
    painter.end();
    return QCursor(picture, 12, 12);
}

uint32_t KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    uint32_t flags = 0;
    flags |= (buttons & Qt::LeftButton) != 0 ? MK_LBUTTON : 0;
    flags |= (buttons & Qt::RightButton) != 0 ? MK_RBUTTON : 0;
    flags |= (modifiers & Qt::ShiftModifier) != 0 ? MK_SHIFT : 0;
    flags |= (modifiers & Qt::ControlModifier) != 0 ? MK_CONTROL : 0;
    return flags;
}

// Viewport events carry viewport coordinates, so the rounded position is already the client point.
CPoint ClientPoint(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

// A device context on a view between paints: it draws only focus rectangles, into the view's
// overlay, which is all a view draws outside its paint.
class OverlayDC : public CDC {
public:
    explicit OverlayDC(ViewWidget& widget) : widget_(widget) {}

protected:
    void PaintFocusRect(const CRect& rect) override {
        // CRect excludes its right and bottom edges, while a QRect made of two points includes
        // them: left 10 and right 20 become the pixels 10 to 19.
        const CRect device = LPtoDP(rect);
        widget_.ToggleOverlay(
            QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1)));
    }
    void PaintLine(CPoint, CPoint) override {}
    void PaintPolyline(const std::vector<CPoint>&) override {}
    void PaintRectangle(const CRect&) override {}
    void PaintEllipse(const CRect&) override {}
    void PaintSolidRect(const CRect&, COLORREF) override {}
    void PaintBrushRect(const CRect&, const BrushAttributes&) override {}
    void PaintText(CPoint, const std::string&) override {}
    // Draws nothing and leaves the rectangle alone, but still answers with a text height for
    // callers that lay out by it.
    int32_t PaintTextInRect(const std::string& text, CRect& rect, uint32_t) override {
        return MeasureText(text).cy;
    }
    // There is no painter between paints, so the widget's font is measured.
    CSize MeasureText(const std::string& text) const override {
        const QFontMetrics metrics(widget_.font());
        return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
    }
    void PaintBitmap(CPoint, const CBitmap&) override {}
    void PaintStretchedBitmap(const CRect&, const CBitmap&) override {}
    int32_t DeviceCaps(int32_t index) const override {
        if (index == LOGPIXELSX) {
            return widget_.logicalDpiX();
        }
        if (index == LOGPIXELSY) {
            return widget_.logicalDpiY();
        }
        return CDC::DeviceCaps(index);
    }

private:
    ViewWidget& widget_;
};

}  // namespace

ViewWidget::ViewWidget(CScrollView& view, QWidget* parent)
    : QAbstractScrollArea(parent), view_(&view) {
    // Without tracking, moves would arrive only while a button is held.
    viewport()->setMouseTracking(true);
    // paintEvent fills the background itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->SetSite(this);
    view_->SetClientSize({viewport()->width(), viewport()->height()});
    SyncScrollBars();
}

ViewWidget::~ViewWidget() {
    // Another widget may have become the view's site in the meantime; clearing it then would cut
    // that one off.
    if (view_ != nullptr && view_->GetSite() == this) {
        view_->SetSite(nullptr);
    }
}

int ViewWidget::PaneWidthFor(int clientWidth) const {
    // Counts the frame on both sides and the vertical bar even while it is hidden: 320 with a
    // frame of 1 and a bar of 16 gives 338.
    return clientWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// Null stands for the whole viewport.
void ViewWidget::Repaint(const CRect* rect) {
    if (rect == nullptr) {
        viewport()->update();
    } else {
        viewport()->update(
            QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    }
}

void ViewWidget::ScrollChanged() {
    SyncScrollBars();
    viewport()->update();
}

void ViewWidget::SyncScrollBars() {
    if (view_ == nullptr) {
        return;
    }
    // Changing a range or value makes Qt call scrollContentsBy at once; the flag keeps the view's
    // own position from being sent back to it as a user's scroll.
    syncing_ = true;
    const CPoint limit = view_->GetScrollLimit();
    const CPoint position = view_->GetScrollPosition();
    // The range goes before the value, because a bar clips its value to the range: with an old
    // maximum of 100, a new position of 250 would end at 100.
    horizontalScrollBar()->setRange(0, limit.x);
    // Steps are at least 1, so that a view reporting zero still scrolls.
    horizontalScrollBar()->setPageStep(std::max(1, view_->GetPageSize().cx));
    horizontalScrollBar()->setSingleStep(std::max(1, view_->GetLineSize().cx));
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setRange(0, limit.y);
    verticalScrollBar()->setPageStep(std::max(1, view_->GetPageSize().cy));
    verticalScrollBar()->setSingleStep(std::max(1, view_->GetLineSize().cy));
    verticalScrollBar()->setValue(position.y);
    syncing_ = false;
}

void ViewWidget::CaptureChanged(bool captured) {
    if (captured) {
        // While grabbed, a drag goes on reporting moves outside the viewport.
        viewport()->grabMouse();
    } else {
        viewport()->releaseMouse();
    }
}

std::unique_ptr<CDC> ViewWidget::ClientDC() {
    // The caller owns the context, which refers to this widget and so must not outlive it.
    return std::make_unique<OverlayDC>(*this);
}

void ViewWidget::CursorChanged(int32_t cursorId) {
    if (cursorId == kMagnifierCursor) {
        viewport()->setCursor(MagnifierCursor());
    } else {
        viewport()->unsetCursor();
    }
}

CPoint ViewWidget::ClientOrigin() const {
    const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

// Behaves like drawing with XOR: the same rectangle a second time removes the first. The match is
// exact, so a caller must erase with the coordinates it drew with.
void ViewWidget::ToggleOverlay(const QRect& rect) {
    const auto found = std::find(overlay_.begin(), overlay_.end(), rect);
    if (found != overlay_.end()) {
        overlay_.erase(found);
    } else {
        overlay_.push_back(rect);
    }
    // A stroked outline reaches one pixel past the right and bottom of the rectangle, so the area
    // to repaint is grown.
    viewport()->update(rect.adjusted(-1, -1, 1, 1));
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (view_ != nullptr) {
        // The context ends with this block, before the painter is used again for the overlay.
        PainterDC dc(painter, event->rect());
        view_->PaintView(dc);
    }
    // XOR with white inverts what lies beneath, so the lines show on black and white alike. It
    // must follow PaintView, which would otherwise paint over them.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Width 0 is a cosmetic pen, one pixel wide under any scaling.
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& rect : overlay_) {
        painter.drawRect(rect);
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (view_ == nullptr) {
        return;
    }
    // The viewport's size is what counts, since the frame and visible bars take their share of the
    // widget.
    view_->SetClientSize({viewport()->width(), viewport()->height()});
    // New ranges may show or hide a bar, which resizes the viewport and leads back here with the
    // new size.
    SyncScrollBars();
}

void ViewWidget::scrollContentsBy(int dx, int dy) {
    // The base class is not called, so Qt moves no contents itself.
    if (syncing_ || view_ == nullptr) {
        return;
    }
    if (dx != 0) {
        // dx only tells that this bar moved; the view gets the bar's absolute value. The cast
        // loses nothing, as the ranges start at 0.
        view_->OnHScroll(SB_THUMBPOSITION, static_cast<uint32_t>(horizontalScrollBar()->value()));
    }
    if (dy != 0) {
        view_->OnVScroll(SB_THUMBPOSITION, static_cast<uint32_t>(verticalScrollBar()->value()));
    }
    viewport()->update();
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (view_ == nullptr) {
        return;
    }
    // On a press, the button just pressed is already among the held ones, so MK_LBUTTON is set for
    // a left click.
    const uint32_t flags = KeyFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) {
        view_->OnLButtonDown(flags, ClientPoint(*event));
    } else if (event->button() == Qt::RightButton) {
        view_->OnRButtonDown(flags, ClientPoint(*event));
    }
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (view_ == nullptr) {
        return;
    }
    // On a release, the button let go is no longer among the held ones; which one it was shows
    // only in the method called.
    const uint32_t flags = KeyFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) {
        view_->OnLButtonUp(flags, ClientPoint(*event));
    } else if (event->button() == Qt::RightButton) {
        view_->OnRButtonUp(flags, ClientPoint(*event));
    }
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (view_ == nullptr) {
        return;
    }
    view_->OnMouseMove(KeyFlags(event->buttons(), event->modifiers()), ClientPoint(*event));
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so the view gets
// one OnLButtonDown, then this, with a release after each.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && view_ != nullptr) {
        view_->OnLButtonDblClk(KeyFlags(event->buttons(), event->modifiers()), ClientPoint(*event));
    }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    // Stays 0 for keys the view is not asked about, which go straight to the base class.
    uint32_t key = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            key = VK_LEFT;
            break;
        case Qt::Key_Right:
            key = VK_RIGHT;
            break;
        case Qt::Key_Up:
            key = VK_UP;
            break;
        case Qt::Key_Down:
            key = VK_DOWN;
            break;
        case Qt::Key_Escape:
            key = VK_ESCAPE;
            break;
        default:
            break;
    }
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    // Needs a name: an unnamed object would be destroyed at the end of this statement, before the
    // view handles the key.
    const KeyEventModifiers held((event->modifiers() & Qt::ShiftModifier) != 0,
                                 (event->modifiers() & Qt::ControlModifier) != 0);
    if (key != 0 && view_ != nullptr &&
        view_->PreTranslateMessage({alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key})) {
        event->accept();
        return;
    }
    // An arrow key the view declines still moves the scroll bars here, and so comes back through
    // scrollContentsBy.
    QAbstractScrollArea::keyPressEvent(event);
}

void ViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The listener is optional and is told only while there is a view.
    if (view_ != nullptr && focusListener_) {
        focusListener_();
    }
}

bool ViewWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && view_ != nullptr && view_->ToolTipsEnabled()) {
        auto* help = static_cast<QHelpEvent*>(event);
        TOOLINFO info;
        const int32_t id = view_->OnToolHitTest({help->pos().x(), help->pos().y()}, &info);
        // A negative id means there is no tool under the pointer, so a tip still showing is taken
        // away.
        if (id < 0) {
            QToolTip::hideText();
        } else {
            // Qt hides the tip once the pointer leaves this area, given in viewport coordinates.
            const QRect area(QPoint(info.rect.left, info.rect.top),
                             QPoint(info.rect.right - 1, info.rect.bottom - 1));
            QToolTip::showText(help->globalPos(), ToQString(view_->GetToolTipText(id)), viewport(),
                               area);
        }
        // Handled even when no tip was shown, so the base class does not look for one of its own.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace ui
