#pragma once

// Model to screen: a control's widget takes the state of its model. While the host applies the
// model (a MirrorGuard lives), the signals the widgets emit are the host's own doing, and the
// user-input handlers leave them alone.
#include "platform/ui/WindowState.h"

class QWidget;

namespace ui {

class MirrorGuard {
public:
    MirrorGuard() { ++s_depth; }
    ~MirrorGuard() { --s_depth; }
    MirrorGuard(const MirrorGuard&) = delete;
    MirrorGuard& operator=(const MirrorGuard&) = delete;

    static bool Active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

// While the user types into an edit, the caret is where the user put it: the model's text
// change that follows does not move it (the caret is taken into the model afterwards).
class UserTypingScope {
public:
    explicit UserTypingScope(const WindowState& control) : m_previous(s_control) {
        s_control = &control;
    }
    ~UserTypingScope() { s_control = m_previous; }
    UserTypingScope(const UserTypingScope&) = delete;
    UserTypingScope& operator=(const UserTypingScope&) = delete;

    static bool IsTyping(const WindowState& control) { return s_control == &control; }

private:
    const WindowState* m_previous;
    static inline const WindowState* s_control = nullptr;
};

// Shows one changed state of the control (text, check, enabled, ...). Changes that concern the
// dialog as a whole (focus, default button, geometry) are the dialog window's.
void MirrorControl(const WindowState& control, QWidget& widget, WindowChange what);
// Shows the whole state, as after the control was built.
void MirrorWholeControl(const WindowState& control, QWidget& widget);

}  // namespace ui
