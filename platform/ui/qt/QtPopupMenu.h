#pragma once

// A pop-up menu on screen: a real menu built from the model's items, shown at the point asked
// for (the owner's dialog units mapped through its font), waited for, and the chosen item's
// command handed back.
#include <cstdint>

#include "platform/ui/PopupMenu.h"

class QWidget;

namespace ui {

// The window is the owner's real window (none: the point is taken in screen pixels of the
// primary screen). Returns the chosen command, 0 when the menu was dismissed.
uint32_t ShowQtPopupMenu(const PopupMenuRequest& request, QWidget* window);

}  // namespace ui
