/*
 * Reads and edits a menu kept as a tree of MenuState objects, where a pop-up item shares ownership
 * of another MenuState. LoadMenu, CreateMenu and Attach choose the tree; the item calls then
 * locate their target through FindItem and change it in place, so handles on the same MenuState
 * see each other's edits. Item pointers point into the item vectors and hold only until the next
 * insertion or removal there.
 */
#include "platform/ui/CMenu.h"

#include <algorithm>
#include <cstddef>

#include "platform/ui/ResourceRegistry.h"

namespace {

// A separator keeps the default id and text, whatever the caller passed. MF_STRING, MF_ENABLED and
// MF_UNCHECKED are 0, so they show only as the absence of other bits.
ui::MenuItemState makeItem(uint32_t flags, uint32_t newId, const std::string& text) {
    ui::MenuItemState item;
    item.separator = (flags & MF_SEPARATOR) != 0;
    if (!item.separator) {
        item.id = newId;
        item.text = text;
    }
    item.grayed = (flags & MF_GRAYED) != 0;
    item.disabled = (flags & MF_DISABLED) != 0;
    item.checked = (flags & MF_CHECKED) != 0;
    return item;
}

}  // namespace

namespace ui {

// Calls itself for each pop-up. Texts are picked here, so a later change of language leaves a
// built menu as it is.
std::shared_ptr<MenuState> BuildMenu(const std::vector<MenuItemTemplate>& items,
                                     Language language) {
    auto menu = std::make_shared<MenuState>();
    for (const MenuItemTemplate& source : items) {
        MenuItemState item;
        switch (source.kind) {
            case MenuItemTemplate::Kind::Separator:
                item.separator = true;
                break;
            case MenuItemTemplate::Kind::Popup:
                item.text = source.text.in(language);
                item.popup = BuildMenu(source.items, language);
                break;
            case MenuItemTemplate::Kind::Command:
                item.id = source.commandId;
                item.text = source.text.in(language);
                break;
        }
        item.grayed = source.grayed;
        item.checked = source.checked;
        menu->items.push_back(std::move(item));
    }
    return menu;
}

// A pop-up is searched but never matches itself, as its branch does not compare the id. Among
// duplicates the first in depth-first order wins. A command inside the pop-up at position 2 gives
// the path {2}; one directly in this menu adds nothing.
MenuItemState* FindMenuCommand(MenuState& menu, uint32_t commandId, std::vector<int32_t>* path) {
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItemState& item = menu.items[i];
        if (item.popup) {
            if (path != nullptr) {
                path->push_back(static_cast<int32_t>(i));
            }
            if (MenuItemState* found = FindMenuCommand(*item.popup, commandId, path)) {
                return found;
            }
            // A pop-up without the command must leave no trace, or the path would lead into the
            // wrong menu.
            if (path != nullptr) {
                path->pop_back();
            }
        } else if (!item.separator && item.id == commandId) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace ui

// For an unknown resource the handle keeps the menu it had.
bool CMenu::LoadMenu(uint32_t resourceId) {
    const ui::MenuTemplate* resource = ui::FindMenuTemplate(resourceId);
    if (resource == nullptr) {
        return false;
    }
    Attach(ui::BuildMenu(resource->items, ui::CurrentLanguage()));
    return true;
}

bool CMenu::CreateMenu() {
    Attach(std::make_shared<ui::MenuState>());
    return true;
}

void CMenu::Attach(std::shared_ptr<ui::MenuState> menu) {
    // Destroys the handles GetSubMenu gave out, so pointers to them end here, even when the same
    // menu is attached again.
    m_subMenus.clear();
    m_menu = std::move(menu);
}

void CMenu::DestroyMenu() {
    Attach(nullptr);
}

int32_t CMenu::GetMenuItemCount() const {
    return m_menu ? static_cast<int32_t>(m_menu->items.size()) : -1;
}

uint32_t CMenu::GetMenuItemID(int32_t position) const {
    // A negative position wraps to a huge unsigned value (−1 becomes 0xFFFFFFFF) and fails the
    // bounds check in FindItem.
    const ui::MenuItemState* item = FindItem(static_cast<uint32_t>(position), MF_BYPOSITION);
    if (item == nullptr || item->popup) {
        return kMenuItemMissing;
    }
    return item->id;
}

CMenu* CMenu::GetSubMenu(int32_t position) {
    const ui::MenuItemState* item = FindItem(static_cast<uint32_t>(position), MF_BYPOSITION);
    if (item == nullptr || !item->popup) {
        return nullptr;
    }
    // Keyed by the pop-up's model, not its position, so the handle still fits after items before
    // it come or go.
    std::unique_ptr<CMenu>& handle = m_subMenus[item->popup.get()];
    if (!handle) {
        handle = std::make_unique<CMenu>();
    }
    handle->Attach(item->popup);
    return handle.get();
}

int32_t CMenu::GetMenuString(uint32_t item, std::string& text, uint32_t flags) const {
    const ui::MenuItemState* found = FindItem(item, flags);
    text = found != nullptr ? found->text : std::string();
    return static_cast<int32_t>(text.size());
}

uint32_t CMenu::GetMenuState(uint32_t item, uint32_t flags) const {
    const ui::MenuItemState* found = FindItem(item, flags);
    if (found == nullptr) {
        return kMenuItemMissing;
    }
    return (found->grayed ? MF_GRAYED : 0) | (found->disabled ? MF_DISABLED : 0) |
           (found->checked ? MF_CHECKED : 0) | (found->popup ? MF_POPUP : 0) |
           (found->separator ? MF_SEPARATOR : 0);
}

bool CMenu::ModifyMenu(uint32_t item, uint32_t flags, uint32_t newId, const std::string& text) {
    ui::MenuItemState* found = FindItem(item, flags);
    if (found == nullptr) {
        return false;
    }
    // The handle goes first, while the item still names its key in the map.
    if (found->popup) {
        m_subMenus.erase(found->popup.get());
    }
    *found = makeItem(flags, newId, text);
    return true;
}

bool CMenu::AppendMenu(uint32_t flags, uint32_t newId, const std::string& text) {
    if (!m_menu) {
        return false;
    }
    m_menu->items.push_back(makeItem(flags, newId, text));
    return true;
}

bool CMenu::AppendMenu(uint32_t flags, CMenu& popup, const std::string& text) {
    // A menu put directly into itself would make FindMenuCommand recurse without end.
    if (!m_menu || !popup.m_menu || popup.m_menu == m_menu) {
        return false;
    }
    // With the separator bit left in, makeItem would drop the text.
    ui::MenuItemState item = makeItem(flags & ~MF_SEPARATOR, 0, text);
    item.popup = popup.m_menu;
    m_menu->items.push_back(std::move(item));
    return true;
}

bool CMenu::InsertMenu(uint32_t position, uint32_t flags, uint32_t newId, const std::string& text) {
    if (!m_menu) {
        return false;
    }
    auto& items = m_menu->items;
    // Position 9 in a menu of three items becomes 3, the end.
    const size_t at = std::min<size_t>(position, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at),
                 makeItem(flags & ~MF_BYPOSITION, newId, text));
    return true;
}

bool CMenu::DeleteMenu(uint32_t item, uint32_t flags) {
    ui::MenuItemState* found = FindItem(item, flags);
    if (found == nullptr) {
        return false;
    }
    // The item lies in this menu or in one of its pop-ups: erase it from the one holding it.
    std::vector<int32_t> path;
    ui::MenuState* holder = m_menu.get();
    if ((flags & MF_BYPOSITION) == 0) {
        // Repeats the search of FindItem to learn the path. By position the path stays empty and
        // the holder is this menu.
        ui::FindMenuCommand(*m_menu, item, &path);
        for (int32_t position : path) {
            holder = holder->items[static_cast<size_t>(position)].popup.get();
        }
    }
    // Must come before the erase, after which found no longer refers to the removed item.
    if (found->popup) {
        m_subMenus.erase(found->popup.get());
    }
    holder->items.erase(holder->items.begin() + (found - holder->items.data()));
    return true;
}

// The argument carries both the addressing bit and the new states; plain MF_ENABLED clears both
// flags.
uint32_t CMenu::EnableMenuItem(uint32_t item, uint32_t enable) {
    ui::MenuItemState* found = FindItem(item, enable);
    if (found == nullptr) {
        return kMenuItemMissing;
    }
    const uint32_t before = (found->grayed ? MF_GRAYED : 0) | (found->disabled ? MF_DISABLED : 0);
    found->grayed = (enable & MF_GRAYED) != 0;
    found->disabled = (enable & MF_DISABLED) != 0;
    return before;
}

uint32_t CMenu::CheckMenuItem(uint32_t item, uint32_t check) {
    ui::MenuItemState* found = FindItem(item, check);
    if (found == nullptr) {
        return kMenuItemMissing;
    }
    const uint32_t before = found->checked ? MF_CHECKED : MF_UNCHECKED;
    found->checked = (check & MF_CHECKED) != 0;
    return before;
}

ui::MenuItemState* CMenu::FindItem(uint32_t item, uint32_t flags) const {
    if (!m_menu) {
        return nullptr;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        return item < m_menu->items.size() ? &m_menu->items[item] : nullptr;
    }
    return ui::FindMenuCommand(*m_menu, item);
}
