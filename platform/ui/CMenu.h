#pragma once

// CMenu: a handle on a menu of the model (MenuState): a window's menu bar or one of its
// pop-ups. Items are addressed by position or by command; a search by command also looks
// inside the pop-ups, as the original's menus did. Changes show in a pop-up the next time it
// opens; the menu bar itself shows them after the window's DrawMenuBar.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Language.h"
#include "platform/ui/MenuState.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/PopupMenu.h"

class CWnd;

// How an item is addressed, and its states, with the values the original code used.
constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_ENABLED = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_UNCHECKED = 0x0000;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_SEPARATOR = 0x0800;
// What the item calls answer for an item that does not exist.
constexpr uint32_t kMenuItemMissing = 0xFFFFFFFF;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Makes this a handle on a new copy of the menu resource, in the resource language.
    // False when the program has no such menu.
    bool LoadMenu(uint32_t resourceId);
    // Makes this a handle on a new empty menu.
    bool CreateMenu();
    bool CreatePopupMenu() { return CreateMenu(); }
    // Makes this a handle on an existing menu, or on none.
    void Attach(std::shared_ptr<ui::MenuState> menu);
    // This object lets go of its menu (a window that shows it keeps it).
    void DestroyMenu();

    // The menu, shared with the windows and handles that show it; null when none.
    ui::MenuState* GetSafeHmenu() const { return m_menu.get(); }
    const std::shared_ptr<ui::MenuState>& Model() const { return m_menu; }

    // −1 without a menu.
    int32_t GetMenuItemCount() const;
    // The item's command: 0 for a separator, kMenuItemMissing for a pop-up or no item.
    uint32_t GetMenuItemID(int32_t position) const;
    // The pop-up at that position, as a handle this object keeps; null when there is none.
    CMenu* GetSubMenu(int32_t position);

    // The item's text into text; returns its length, 0 (text emptied) when there is no item.
    int32_t GetMenuString(uint32_t item, std::string& text, uint32_t flags) const;
    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR of the item, or
    // kMenuItemMissing.
    uint32_t GetMenuState(uint32_t item, uint32_t flags) const;

    // Replaces the item by a string item with newId and text (or by a separator with
    // MF_SEPARATOR), with the states the flags give. A pop-up replaced so loses its items.
    bool ModifyMenu(uint32_t item, uint32_t flags, uint32_t newId = 0,
                    const std::string& text = {});
    // Adds a string item (or a separator) at the end; with a pop-up, adds that menu as a
    // pop-up item.
    bool AppendMenu(uint32_t flags, uint32_t newId = 0, const std::string& text = {});
    bool AppendMenu(uint32_t flags, CMenu& popup, const std::string& text);
    // Inserts a string item (or a separator) before the item at that position of this menu
    // (at the end when the position lies beyond); flags with MF_BYPOSITION.
    bool InsertMenu(uint32_t position, uint32_t flags, uint32_t newId = 0,
                    const std::string& text = {});
    // Removes the item (a pop-up with its items).
    bool DeleteMenu(uint32_t item, uint32_t flags);

    // MF_ENABLED, MF_GRAYED or MF_DISABLED; returns the item's former state of those, or
    // kMenuItemMissing.
    uint32_t EnableMenuItem(uint32_t item, uint32_t enable);
    // MF_CHECKED or MF_UNCHECKED; returns the former one, or kMenuItemMissing.
    uint32_t CheckMenuItem(uint32_t item, uint32_t check);

    // Shows this menu as a pop-up at (x, y), in the owner's dialog units from its top-left
    // corner (TPM_ flags of platform/ui/PopupMenu.h), and waits until the user chose an item
    // or dismissed it. The chosen command is sent to owner (OnCommand with BN_CLICKED) and the
    // result is nonzero when the menu was shown; with TPM_RETURNCMD nothing is sent and the
    // chosen command (0: none) is returned. 0 without a menu, owner window or host.
    uint32_t TrackPopupMenu(uint32_t flags, int32_t x, int32_t y, CWnd* owner);

private:
    ui::MenuItemState* FindItem(uint32_t item, uint32_t flags) const;

    std::shared_ptr<ui::MenuState> m_menu;
    std::map<const ui::MenuState*, std::unique_ptr<CMenu>> m_subMenus;
};

namespace ui {

// A fresh menu model built from a resource's items in the language.
std::shared_ptr<MenuState> BuildMenu(const std::vector<MenuItemTemplate>& items, Language language);
// The item of that command anywhere in the menu or its pop-ups (depth first), or none; path
// receives the positions of the pop-ups that lead to it.
MenuItemState* FindMenuCommand(MenuState& menu, uint32_t commandId,
                               std::vector<int32_t>* path = nullptr);

}  // namespace ui
