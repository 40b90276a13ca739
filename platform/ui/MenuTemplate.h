#pragma once

// A menu resource: a menu bar (or a pop-up menu) with its pop-ups and items, the texts in
// every resource language. Texts carry their mnemonic "&" and, after a TAB, the key that
// runs the command ("&New\tCtrl+N"), as the menus show them.
#include <cstdint>
#include <vector>

#include "platform/ui/Language.h"

namespace ui {

struct MenuItemTemplate {
    enum class Kind : uint8_t { Command, Popup, Separator };

    Kind kind = Kind::Command;
    uint32_t commandId = 0;  // commands only
    LocalText text;
    bool grayed = false;                  // shown disabled until a program enables it
    bool checked = false;                 // shown with a check mark
    std::vector<MenuItemTemplate> items;  // a pop-up's own items
};

struct MenuTemplate {
    uint32_t id = 0;
    std::vector<MenuItemTemplate> items;
};

// Builders that keep resource tables readable.
inline MenuItemTemplate MenuCommand(uint32_t commandId, LocalText text, bool grayed = false) {
    MenuItemTemplate item;
    item.commandId = commandId;
    item.text = std::move(text);
    item.grayed = grayed;
    return item;
}

inline MenuItemTemplate MenuPopup(LocalText text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate item;
    item.kind = MenuItemTemplate::Kind::Popup;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

inline MenuItemTemplate MenuSeparator() {
    MenuItemTemplate item;
    item.kind = MenuItemTemplate::Kind::Separator;
    return item;
}

}  // namespace ui
