/*
 * After a focus change made by neither Tab nor mouse, it puts the model's selection back into the
 * edit.
 */
#include "platform/ui/qt/ModelLineEdit.h"

#include <QFocusEvent>

#include "platform/ui/qt/ControlMirror.h"

namespace ui {

ModelLineEdit::ModelLineEdit(const WindowState& control, QWidget* parent)
    : QLineEdit(parent), m_control(control) {}

void ModelLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::MouseFocusReason) {
        return;
    }
    // The base class has handled the focus by now, so the model's selection is applied last and
    // stands.
    MirrorGuard guard;
    MirrorControl(m_control, *this, WindowChange::EditSelection);
}

}  // namespace ui
