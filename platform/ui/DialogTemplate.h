#pragma once

// A dialog template: the layout of a dialog in dialog units with the texts of its caption and
// controls in every resource language. One layout serves all languages, so it leaves room for
// the longest translation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Language.h"
#include "platform/ui/WindowState.h"

namespace ui {

struct ControlTemplate {
    int32_t id = 0;
    ControlKind kind = ControlKind::Static;
    LocalText text;
    DialogRect rect;
    uint32_t style = 0;  // ui::Style flags
    int32_t iconId = 0;  // Icon controls and push buttons: the icon resource
    // List and combo boxes: the entries the template gives them, in order.
    std::vector<LocalText> items{};
};

struct DialogTemplate {
    uint32_t id = 0;
    LocalText caption;
    DialogRect rect;  // size in dialog units (x, y unused)
    std::vector<ControlTemplate> controls;
    // The default push button (0: the first control styled Style::DefaultButton, else IDOK).
    int32_t defaultButton = 0;
    std::string fontName = "Sans Serif";
    int16_t fontSize = 8;
    // The user may resize the dialog (not below the size its OnGetMinMaxInfo gives).
    bool resizable = false;
};

}  // namespace ui
