#pragma once

// The menu bar of a top-level window on screen: built from the window's menu model, each
// pop-up filled afresh from the model right before it shows (after the window object brought
// its items up to date), and a chosen item sent back as the user's choice.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/WindowState.h"

class QMainWindow;
class QMenu;

namespace ui {

// What a menu asks of its host; both calls come from the menus' own signals.
struct MenuBarCallbacks {
    // A pop-up (the positions that lead to it) is about to show; false when its window is gone.
    std::function<bool(const std::vector<int32_t>& path)> popupShowing;
    // The item of that command was chosen.
    std::function<void(uint32_t commandId)> chosen;
    // The item of that command is highlighted (by the mouse or the keys), or the menus closed
    // (0): the prompt line shows its prompt. May be empty.
    std::function<void(uint32_t commandId)> highlighted;
};

// Builds window's menu bar from the model (a window without a menu shows none).
void ShowMenuBar(QMainWindow& window, const WindowState& model, const MenuBarCallbacks& callbacks);

}  // namespace ui
