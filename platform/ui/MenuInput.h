#pragma once

// What the user does with a window's menu bar, as every host reports it: the Qt host from
// its menus, the headless host from a test. Actions on a window that is destroyed, hidden or
// disabled (a modal dialog runs) do nothing and return false.
#include <cstdint>
#include <vector>

#include "platform/ui/WindowState.h"

namespace ui {

// Opens the pop-up at that position of the menu bar (and the nested pop-ups the further
// positions name): each one's window object brings its items up to date first
// (CWnd::OnInitMenuPopup).
bool UserOpenMenuPopup(WindowState& window, const std::vector<int32_t>& path);
// Chooses the menu item of that command: opens the pop-ups that hold it, then, when the
// item is enabled, sends the command to the window object. False when the window has no such
// item or it is disabled.
bool UserChooseMenuCommand(WindowState& window, uint32_t commandId);

}  // namespace ui
