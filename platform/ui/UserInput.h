#pragma once

// What the user does to a dialog, as every host reports it: a real host calls these from its
// widgets' events, the headless host from a test's answers. Each call changes the model the
// way the user's action would and sends the dialog the notifications that follow. Actions on a
// control that is disabled, hidden or destroyed do nothing and return false.
#include <cstdint>
#include <string>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/WindowState.h"

class CDialog;

namespace ui {

// Types a text into an edit (or a combo's edit): EN_CHANGE / CBN_EDITCHANGE.
bool UserSetText(WindowState& control, const std::string& text);
// Clicks a button: a push button sends BN_CLICKED; an auto check box toggles (three-state:
// cycles) and an auto radio button becomes the checked one of its group first. The button
// takes the focus first; when a field losing it takes it back (refusing its value), the click
// ends there.
bool UserClick(WindowState& control);
// Picks an item of a list or combo box: LBN_SELCHANGE / CBN_SELCHANGE.
bool UserSelectItem(WindowState& control, int32_t index);
// Double-clicks an item of a list box: selection as above, then LBN_DBLCLK.
bool UserDoubleClickItem(WindowState& control, int32_t index);
// Clicks into a control: it takes the focus (nothing is selected).
bool UserFocus(WindowState& control);
// Selects part of an edit's text with the mouse or the keyboard (end −1: to the end of the
// text); no notification, as on screen.
bool UserSelectText(WindowState& control, int32_t start, int32_t end);
// Enter: presses the focused push button, else the dialog's default button (IDOK when none).
bool UserPressEnter(CDialog& dialog);
// Esc: IDCANCEL.
bool UserPressEscape(CDialog& dialog);
// The close box: the dialog's OnClose (IDCANCEL unless the dialog says otherwise).
bool UserClose(CDialog& dialog);
// The left mouse button goes down or up, or the mouse moves (with the MK_ flags held), at a
// point of the dialog's client area in pixels: the dialog's OnLButtonDown, OnLButtonUp,
// OnMouseMove. A point outside the dialog counts only while the dialog has the capture.
bool UserMouseDown(CDialog& dialog, CPoint point, uint32_t flags);
// A key (VK_ value) goes down in the dialog: its PreTranslateKeyDown. True when the dialog
// took the key.
bool UserKeyDown(CDialog& dialog, uint32_t virtualKey);
bool UserMouseMove(CDialog& dialog, CPoint point, uint32_t flags);
bool UserMouseUp(CDialog& dialog, CPoint point, uint32_t flags);
// Resizes a resizable dialog to cx x cy dialog units, not below its smallest size: the
// dialog hears OnSize. False for a dialog that cannot be resized.
bool UserResize(CDialog& dialog, int32_t cx, int32_t cy);

}  // namespace ui
