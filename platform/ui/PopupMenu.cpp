/*
 * Flattens a menu tree into a list, tells whether a command can be chosen from it, and tracks a
 * menu through the current host. Tracking checks the host's answer against the same menu state
 * before it returns the command or sends it to the owner.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"

namespace ui {

namespace {

// Walks depth first, so a pop-up's title comes directly before its items: a title at depth 0 is
// followed by its items at depth 1.
void AddEntries(const MenuState& menu, int32_t depth, std::vector<PopupMenuEntry>& entries) {
    for (const MenuItemState& item : menu.items) {
        entries.push_back({item.separator || item.popup ? 0 : item.id, item.text, item.separator,
                           item.IsEnabled(), item.checked, depth});
        if (item.popup) {
            AddEntries(*item.popup, depth + 1, entries);
        }
    }
}

}  // namespace

std::vector<PopupMenuEntry> PopupMenuEntries(const MenuState& menu) {
    std::vector<PopupMenuEntry> entries;
    AddEntries(menu, 0, entries);
    return entries;
}

bool PopupMenuOffers(const MenuState& menu, uint32_t commandId) {
    for (const MenuItemState& item : menu.items) {
        if (item.popup) {
            // A disabled pop-up hides everything inside it; a miss in an enabled one lets the
            // search go on with the next item.
            if (item.IsEnabled() && PopupMenuOffers(*item.popup, commandId)) {
                return true;
            }
        } else if (!item.separator && item.id == commandId && commandId != 0) {
            return item.IsEnabled();
        }
    }
    return false;
}

}  // namespace ui

uint32_t CMenu::TrackPopupMenu(uint32_t flags, int32_t x, int32_t y, CWnd* owner) {
    ui::UiHost* host = ui::CurrentHost();
    ui::WindowState* ownerState = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (!m_menu || host == nullptr || ownerState == nullptr) {
        return 0;
    }
    // The host works on its own copy: a command handler may change or destroy this menu.
    const std::shared_ptr<ui::MenuState> shown = m_menu;
    // shown shares ownership of the state, which therefore outlives m_menu letting go of it while
    // the host runs.
    uint32_t chosen = host->TrackPopupMenu({shown.get(), ownerState, x, y, flags});
    if (chosen != 0 && !ui::PopupMenuOffers(*shown, chosen)) {
        chosen = 0;  // a host may only answer with an enabled item of the menu
    }
    if ((flags & TPM_RETURNCMD) != 0) {
        return chosen;
    }
    if (chosen != 0) {
        owner->SendCommand(static_cast<int32_t>(chosen));
    }
    // Without TPM_RETURNCMD the result is 1 even when the menu was dismissed.
    return 1;
}
