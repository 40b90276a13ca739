#include "platform/ui/qt/QtInputFilter.h"

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/Constants.h"
#include "platform/ui/InputFilter.h"

namespace ui {

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::None;
    }
}

// The keys a filter may tell apart, as virtual-key codes; 0 for the others.
uint32_t VirtualKeyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

}  // namespace

QtInputFilter::QtInputFilter(std::function<WindowState*(QWidget*)> windowOf)
    : windowOf_(std::move(windowOf)) {}

bool QtInputFilter::eventFilter(QObject* watched, QEvent* event) {
    // Widgets only: a press reaches its window's handle first and then the widget, and must
    // be offered once.
    if (!watched->isWidgetType() || (!HasInputFilter() && !takenKey_.has_value())) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    InputMessage message;
    message.window = windowOf_(widget->window());
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Asked before a key's shortcut fires, ahead of the key press itself: a key the
            // filter takes here fires no shortcut, and its press that follows goes too.
            message.kind = InputKind::KeyDown;
            message.key = VirtualKeyOf(static_cast<QKeyEvent*>(event)->key());
            if (!FilterInput(message)) {
                return false;
            }
            event->accept();
            takenKey_ = static_cast<QKeyEvent*>(event)->key();
            return true;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool taken = takenKey_ == key;
            takenKey_.reset();
            if (taken) {
                return true;
            }
            message.kind = InputKind::KeyDown;
            message.key = VirtualKeyOf(key);
            return FilterInput(message);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            message.kind = InputKind::ButtonDown;
            message.button = ButtonOf(mouse->button());
            if (message.button == MouseButton::None) {
                return false;
            }
            const QPoint at = widget->mapTo(widget->window(), mouse->position().toPoint());
            message.point = CPoint{at.x(), at.y()};
            return FilterInput(message);
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace ui
