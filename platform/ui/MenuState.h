#pragma once

// The model of a menu: plain state that CMenu reads and changes and a host shows. A menu bar
// belongs to a top-level window (WindowState::menu); its pop-ups are menus of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

struct MenuState;

struct MenuItemState {
    uint32_t id = 0;   // the command; 0 for a separator or a pop-up
    std::string text;  // Latin-1, with "&" mnemonics and "\t" before the key
    bool separator = false;
    bool grayed = false;    // disabled and shown so
    bool disabled = false;  // disabled but shown normally (rare; treated as grayed by hosts)
    bool checked = false;
    std::shared_ptr<MenuState> popup;  // pop-up items only

    bool IsEnabled() const { return !grayed && !disabled; }
};

struct MenuState {
    std::vector<MenuItemState> items;
};

}  // namespace ui
