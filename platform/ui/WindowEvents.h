#pragma once

// The small steps that both program calls (CWnd) and user actions (UserInput) take on the
// model: telling the host, telling a control's dialog, moving the focus.
#include "platform/ui/Constants.h"
#include "platform/ui/WindowState.h"

namespace ui {

// Tells the current host (if any) that a state of the window changed.
void NotifyHost(WindowState& window, WindowChange what);
// Sends the control's dialog a notification with the control's id.
void NotifyParentOf(WindowState& control, NotifyCode code);
// Gives the control the focus of its top-level window; edits hear EN_KILLFOCUS / EN_SETFOCUS.
void MoveFocus(WindowState& control);

}  // namespace ui
