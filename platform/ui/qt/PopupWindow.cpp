#include "platform/ui/qt/PopupWindow.h"

#include <QPainter>

#include "platform/ui/CPopupWnd.h"
#include "platform/ui/qt/PainterDC.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

PopupWindow::PopupWindow(CPopupWnd& popup)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      popup_(&popup) {
    const CSize size = popup.GetPopupSize();
    setFixedSize(size.cx, size.cy);
    setCursor(Qt::ArrowCursor);
    // The program paints every pixel: no background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PopupWindow::ShowOver(QWidget* owner) {
    // A minimised owner is as good as none: the window goes to the middle of the screen.
    QWidget* shownOwner = owner != nullptr && !owner->isMinimized() ? owner : nullptr;
    KeepInFrontOf(*this, shownOwner);
    if (std::optional<CPoint> at = popup_->GetScreenPosition()) {
        move(at->x, at->y);
    } else {
        CentreOver(*this, shownOwner);
    }
    show();
    raise();
    repaint();
}

void PopupWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (popup_ == nullptr) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    PainterDC dc(painter, rect());
    popup_->OnPaint(dc);
}

}  // namespace ui
