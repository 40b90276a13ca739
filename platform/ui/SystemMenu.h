#pragma once

// The items a program adds to a dialog's system menu (the menu of the title bar: move, close),
// and the command that runs when one is chosen. The window manager owns the title bar here, so
// hosts offer these items elsewhere: the Qt host as the dialog's context menu; on the headless
// host a test chooses one with UserSystemCommand.
#include <cstdint>
#include <functional>

#include "platform/ui/MenuState.h"

class CMenu;
class CWnd;

namespace ui {

// The window's system menu, as a handle kept with the window: the items added so far (none at
// first). revert drops them and returns null; null without a window.
CMenu* GetSystemMenu(CWnd& window, bool revert);
// What runs when an item of the window's system menu is chosen (OnSysCommand).
void SetSystemCommandHandler(CWnd& window, std::function<void(uint32_t commandId)> handler);
// The items added to the window's system menu, or none.
const MenuState* SystemMenuItems(const CWnd& window);
// Chooses the item of that command: its handler runs. False when the window is gone or
// disabled, or its system menu holds no enabled item of that command.
bool UserSystemCommand(CWnd& window, uint32_t commandId);

}  // namespace ui
