/*
 * Keeps a menu and a command handler for each window that has asked for one, in a process-wide map
 * keyed by the window's state. Entries are created on demand by GetSystemMenu or
 * SetSystemCommandHandler, in either order, and each look-up first sweeps out those of vanished
 * windows. A user's choice is checked against the menu before the handler runs.
 */
#include "platform/ui/SystemMenu.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/PopupMenu.h"

namespace ui {

namespace {

// The weak pointer lets the sweep notice that a window is gone without keeping it alive.
struct SystemMenu {
    std::weak_ptr<WindowState> window;
    CMenu handle;
    std::function<void(uint32_t)> handler;
};

// By window; an entry whose window has gone is dropped at the next look-up, so a new window
// at the same address never finds another's menu.
std::map<const WindowState*, std::unique_ptr<SystemMenu>>& Menus() {
    static std::map<const WindowState*, std::unique_ptr<SystemMenu>> menus;
    return menus;
}

// A window counts as gone once its state is freed or marked destroyed, even if someone still holds
// the state.
void DropGoneWindows() {
    std::erase_if(Menus(), [](const auto& entry) {
        const std::shared_ptr<WindowState> window = entry.second->window.lock();
        return !window || window->destroyed;
    });
}

SystemMenu* Find(const CWnd& window) {
    DropGoneWindows();
    const WindowState* state = window.GetSafeHwnd();
    const auto found = Menus().find(state);
    return state == nullptr || found == Menus().end() ? nullptr : found->second.get();
}

SystemMenu* FindOrAdd(const CWnd& window) {
    SystemMenu* menu = Find(window);
    if (menu == nullptr && window.GetSafeHwnd() != nullptr) {
        auto added = std::make_unique<SystemMenu>();
        // Without this link the entry would look like a gone window's and be swept at the next
        // look-up.
        added->window = window.WindowModel();
        menu = added.get();
        Menus()[window.GetSafeHwnd()] = std::move(added);
    }
    return menu;
}

}  // namespace

CMenu* GetSystemMenu(CWnd& window, bool revert) {
    SystemMenu* menu = FindOrAdd(window);
    if (menu == nullptr) {
        return nullptr;
    }
    // An entry made by SetSystemCommandHandler has no menu yet, so an empty one is attached on
    // first request. Reverting attaches a fresh one too, but keeps the handler.
    if (revert || menu->handle.GetSafeHmenu() == nullptr) {
        menu->handle.Attach(std::make_shared<MenuState>());
    }
    return revert ? nullptr : &menu->handle;
}

void SetSystemCommandHandler(CWnd& window, std::function<void(uint32_t)> handler) {
    if (SystemMenu* menu = FindOrAdd(window)) {
        menu->handler = std::move(handler);
    }
}

const MenuState* SystemMenuItems(const CWnd& window) {
    const SystemMenu* menu = Find(window);
    return menu == nullptr ? nullptr : menu->handle.GetSafeHmenu();
}

bool UserSystemCommand(CWnd& window, uint32_t commandId) {
    const WindowState* state = window.GetSafeHwnd();
    const MenuState* items = SystemMenuItems(window);
    if (state == nullptr || !state->enabled || items == nullptr || commandId == 0 ||
        !PopupMenuOffers(*items, commandId)) {
        return false;
    }
    // The handler may end the window: it runs on a copy.
    const std::function<void(uint32_t)> handler = Find(window)->handler;
    if (handler) {
        handler(commandId);
    }
    // The choice counts as made even when no handler is set.
    return true;
}

}  // namespace ui
