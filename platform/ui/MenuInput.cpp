/*
 * Carries out a user's menu actions on the window model. Choosing a command finds the item, opens
 * the pop-ups leading to it so that they are brought up to date, then looks the item up again
 * before sending the command.
 */
#include "platform/ui/MenuInput.h"

#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"

namespace ui {

namespace {

bool usable(const WindowState& window) {
    return !window.destroyed && window.enabled && window.visible && window.object != nullptr &&
           window.menu != nullptr;
}

}  // namespace

bool UserOpenMenuPopup(WindowState& window, const std::vector<int32_t>& path) {
    if (!usable(window) || path.empty()) {
        return false;
    }
    CMenu* menu = window.object->GetMenu();
    for (int32_t position : path) {
        CMenu* popup = menu != nullptr ? menu->GetSubMenu(position) : nullptr;
        if (popup == nullptr) {
            return false;
        }
        // Updated before going deeper, because the handler may change the items among which the
        // next position is looked up.
        window.object->OnInitMenuPopup(popup, static_cast<uint32_t>(position), false);
        menu = popup;
    }
    return true;
}

bool UserChooseMenuCommand(WindowState& window, uint32_t commandId) {
    if (!usable(window)) {
        return false;
    }
    std::vector<int32_t> path;
    if (FindMenuCommand(*window.menu, commandId, &path) == nullptr) {
        return false;
    }
    // An empty path means the item sits on the menu bar itself, where UserOpenMenuPopup would
    // return false.
    if (!path.empty() && !UserOpenMenuPopup(window, path)) {
        return false;
    }
    // The pop-up's update may have changed the item: look at it as it is now.
    const MenuItemState* item = FindMenuCommand(*window.menu, commandId);
    if (item == nullptr || !item->IsEnabled() || window.destroyed) {
        return false;
    }
    // True only says that the command was sent; the result of OnCommand is not passed on.
    window.object->OnCommand(static_cast<int32_t>(commandId), BN_CLICKED);
    return true;
}

}  // namespace ui
