#pragma once

// The controls the editor's dialog templates are built from, in the sizes the dialogs share:
// labels, edit fields, check boxes, radio buttons, group frames and push buttons, with the
// OK and Cancel texts in English, German, Spanish and French.
#include <cstdint>
#include <utility>

#include "platform/ui/Constants.h"
#include "platform/ui/DialogTemplate.h"

namespace resources::template_controls {

inline constexpr uint32_t kField = ui::Style::TabStop | ui::Style::Border;
inline constexpr uint32_t kButton = ui::Style::TabStop | ui::Style::AutoCheck;

inline const ui::LocalText kOk{"OK", "OK", "Aceptar", "OK"};
inline const ui::LocalText kCancel{"Cancel", "Abbrechen", "Cancelar", "Annuler"};

inline ui::ControlTemplate Label(ui::LocalText text, int16_t x, int16_t y, int16_t width,
                                 int32_t id = IDC_STATIC) {
    return {
        id, ui::ControlKind::Static, std::move(text), {x, static_cast<int16_t>(y + 2), width, 9}};
}
inline ui::ControlTemplate Edit(int32_t id, int16_t x, int16_t y, int16_t width) {
    return {id, ui::ControlKind::Edit, {}, {x, y, width, 13}, kField};
}
inline ui::ControlTemplate Check(int32_t id, ui::LocalText text, int16_t x, int16_t y,
                                 int16_t width) {
    return {id,
            ui::ControlKind::CheckBox,
            std::move(text),
            {x, y, width, 10},
            kButton | ui::Style::Group};
}
// The first radio button of a group starts it.
inline ui::ControlTemplate Radio(int32_t id, ui::LocalText text, int16_t x, int16_t y,
                                 int16_t width, bool first) {
    return {id,
            ui::ControlKind::RadioButton,
            std::move(text),
            {x, y, width, 10},
            kButton | (first ? ui::Style::Group : 0u)};
}
inline ui::ControlTemplate Frame(ui::LocalText text, int16_t x, int16_t y, int16_t width,
                                 int16_t height) {
    return {IDC_STATIC, ui::ControlKind::GroupBox, std::move(text), {x, y, width, height}};
}
inline ui::ControlTemplate Button(int32_t id, const ui::LocalText& text, int16_t x, int16_t y) {
    return {id,
            ui::ControlKind::PushButton,
            text,
            {x, y, 56, 14},
            ui::Style::TabStop | ui::Style::Group | (id == IDOK ? ui::Style::DefaultButton : 0u)};
}

}  // namespace resources::template_controls
