#include "platform/ui/WindowEvents.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"

namespace ui {

void NotifyHost(WindowState& window, WindowChange what) {
    if (UiHost* host = CurrentHost()) {
        host->windowChanged(window, what);
    }
}

void NotifyParentOf(WindowState& control, NotifyCode code) {
    WindowState* parent = control.parent;
    if (parent != nullptr && !parent->destroyed && parent->object != nullptr) {
        parent->object->OnCommand(control.id, code);
    }
}

void MoveFocus(WindowState& control) {
    WindowState& top = control.topLevel();
    WindowState* previous = top.focus;
    if (previous == &control) {
        return;
    }
    top.focus = &control;
    NotifyHost(top, WindowChange::Focus);
    if (previous != nullptr && !previous->destroyed && previous->kind == ControlKind::Edit) {
        NotifyParentOf(*previous, EN_KILLFOCUS);
    }
    if (!control.destroyed && control.kind == ControlKind::Edit) {
        NotifyParentOf(control, EN_SETFOCUS);
    }
}

}  // namespace ui
