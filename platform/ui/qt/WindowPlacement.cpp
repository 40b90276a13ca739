/*
 * Works out window positions from frame geometry, the rectangle with the border included, except
 * for the main window, whose contents rectangle is set directly. Nothing is kept between calls.
 */
#include "platform/ui/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ui {

void KeepInFrontOf(QWidget& window, QWidget* owner) {
    if (owner == nullptr) {
        return;
    }
    // Asking for winId() makes Qt create the native windows; without them windowHandle() can be
    // null and there would be nothing to link.
    window.winId();
    owner->winId();
    if (QWindow* handle = window.windowHandle()) {
        handle->setTransientParent(owner->windowHandle());
    }
}

void CentreOver(QWidget& window, QWidget* owner) {
    QRect area;
    if (owner != nullptr && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With neither a visible owner nor a screen the rectangle stays invalid, and the window keeps
    // its position.
    if (area.isValid()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(area.center());
        window.move(frame.topLeft());
    }
}

void PlaceBesideOwner(QWidget& window, const QWidget& owner, int topOffset, int rightOffset) {
    // The size must be settled first, since the left edge follows from the right edge and the
    // width.
    window.adjustSize();
    const QRect ownerFrame = owner.frameGeometry();
    QRect frame = window.frameGeometry();
    frame.moveTopRight(QPoint(ownerFrame.right() + rightOffset, ownerFrame.top() + topOffset));
    window.move(frame.topLeft());
}

void PlaceMainWindow(QWidget& window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The share of the work area a main window covers when it is not maximised.
    constexpr int kSharePercent = 80;
    const QRect area = screen->availableGeometry();
    // An area of 1920 x 1040 gives 1536 x 832.
    QRect placement(0, 0, area.width() * kSharePercent / 100, area.height() * kSharePercent / 100);
    placement.moveCenter(area.center());
    window.setGeometry(placement);
}

}  // namespace ui
