#pragma once

// The small steps that both program calls (CWnd) and user actions (UserInput) take on the
// model: telling the host, telling a control's dialog, moving the focus.
#include <vector>

#include "platform/ui/Constants.h"
#include "platform/ui/WindowState.h"

namespace ui {

// Tells the current host (if any) that a state of the window changed.
void NotifyHost(WindowState& window, WindowChange what);
// Sends the control's dialog a notification with the control's id.
void NotifyParentOf(WindowState& control, NotifyCode code);
// Gives the control the focus of its top-level window; edits hear EN_KILLFOCUS / EN_SETFOCUS,
// combo boxes CBN_KILLFOCUS.
void MoveFocus(WindowState& control);

// The radio buttons of the group that starts at first: first and the controls after it up to
// the next one styled Style::Group, keeping only the radio buttons (a label between two of
// them does not end the group). DDX_Radio counts these; a click checks one of them.
std::vector<WindowState*> RadioGroupOf(WindowState& first);
// The control that starts the group the control is in: the nearest one at or before it styled
// Style::Group, else its dialog's first control.
WindowState& GroupStartOf(WindowState& control);

}  // namespace ui
