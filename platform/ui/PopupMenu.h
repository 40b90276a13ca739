#pragma once

// Pop-up menus shown at a point (a context menu, the command menu of a button): what
// CMenu::TrackPopupMenu asks of the host and the flags it takes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/MenuState.h"
#include "platform/ui/WindowState.h"

// How the menu is placed and chosen from, with the values the original code used. The menu's
// top-left corner stands at the point unless a right or centre alignment is asked for.
constexpr uint32_t TPM_LEFTBUTTON = 0x0000;
constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;  // the right mouse button chooses too
constexpr uint32_t TPM_LEFTALIGN = 0x0000;
constexpr uint32_t TPM_CENTERALIGN = 0x0004;
constexpr uint32_t TPM_RIGHTALIGN = 0x0008;
constexpr uint32_t TPM_TOPALIGN = 0x0000;
constexpr uint32_t TPM_NONOTIFY = 0x0080;   // with TPM_RETURNCMD: nothing is sent to the owner
constexpr uint32_t TPM_RETURNCMD = 0x0100;  // the chosen command is returned, not sent
// The point is in screen pixels (as a view's ClientToScreen gives it), not in dialog units.
constexpr uint32_t TPM_SCREENPIXELS = 0x01000000;

namespace ui {

struct PopupMenuRequest {
    const MenuState* menu = nullptr;
    // The window the menu belongs to (it receives the chosen command); the point is in its
    // dialog units, from its client area's top-left corner, as GetWindowRect gives a control's
    // place.
    WindowState* owner = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t flags = 0;
};

// One item of a pop-up as a host or a test reads it: pop-ups inside it are flattened into
// their items, each with its depth.
struct PopupMenuEntry {
    uint32_t id = 0;  // 0 for a separator or a pop-up's title
    std::string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    int32_t depth = 0;  // 0 for the items of the menu itself

    bool operator==(const PopupMenuEntry&) const = default;
};

std::vector<PopupMenuEntry> PopupMenuEntries(const MenuState& menu);

// True when the menu (or one of its pop-ups) holds an enabled item of that command.
bool PopupMenuOffers(const MenuState& menu, uint32_t commandId);

}  // namespace ui
