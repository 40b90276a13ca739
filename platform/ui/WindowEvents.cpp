/*
 * Carries model changes outward, to the current host and to the dialog object that handles
 * commands, and works out focus moves and radio groups. The focus is kept once per top-level
 * window, in its state. Groups are not stored: they follow from the order of the parent's children
 * and their Group flags.
 */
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
    // Stored before any notification, so a kill-focus handler that moves the focus again has the
    // last word; UserClick relies on this.
    top.focus = &control;
    NotifyHost(top, WindowChange::Focus);
    if (previous != nullptr && !previous->destroyed && previous->kind == ControlKind::Edit) {
        NotifyParentOf(*previous, EN_KILLFOCUS);
    }
    if (previous != nullptr && !previous->destroyed && previous->kind == ControlKind::ComboBox) {
        NotifyParentOf(*previous, CBN_KILLFOCUS);
    }
    if (!control.destroyed && control.kind == ControlKind::Edit) {
        NotifyParentOf(control, EN_SETFOCUS);
    }
}

std::vector<WindowState*> RadioGroupOf(WindowState& first) {
    std::vector<WindowState*> group;
    if (first.parent == nullptr) {
        return group;
    }
    bool inGroup = false;
    for (const auto& control : first.parent->children) {
        if (control.get() == &first) {
            inGroup = true;
        } else if (inGroup && control->hasStyle(Style::Group)) {
            // The first control is exempt, as it usually carries the Group flag itself. With radio
            // A (Group), a label, radio B and radio C (Group), starting at A gives A and B.
            break;
        }
        if (inGroup && control->kind == ControlKind::RadioButton) {
            group.push_back(control.get());
        }
    }
    return group;
}

WindowState& GroupStartOf(WindowState& control) {
    if (control.parent == nullptr) {
        return control;
    }
    WindowState* start = nullptr;
    for (const auto& sibling : control.parent->children) {
        // The first child is the start until a Group flag is met, so controls ahead of any flag
        // form a group too.
        if (start == nullptr || sibling->hasStyle(Style::Group)) {
            start = sibling.get();
        }
        if (sibling.get() == &control) {
            return *start;
        }
    }
    return control;  // not among its dialog's controls
}

}  // namespace ui
