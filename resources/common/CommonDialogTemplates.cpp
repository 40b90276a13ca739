/*
 * Builds the layouts of the knife counter dialog and the dialog that edits one knife, as plain
 * data without behaviour. Each builder returns a complete template by value, and
 * CommonDialogTemplates collects both in a table built once. The counter dialog starts with its
 * headings, gets one row per pen from addPenLine and its buttons last, so the list order is
 * headings, rows, buttons. Code that runs these dialogs finds the controls by the ids from
 * common_ids, so an id changed there must still match its control here.
 */
#include "resources/common/CommonDialogTemplates.h"

#include "platform/ui/Constants.h"
#include "resources/common/CommonIds.h"

namespace resources {

namespace {

using ui::ControlKind;
namespace Style = ui::Style;
using namespace common_ids;

// Both dialogs copy these two button texts. The position in the braces decides the language, so a
// new text must keep the same order.
const ui::LocalText kCancel{"Cancel", "Abbrechen", "Cancelar", "Annuler"};
const ui::LocalText kOk{"OK", "OK", "Aceptar", "OK"};

// One line of the knife counters: pen label, knife, distance, warning picture, Change.
void addPenLine(std::vector<ui::ControlTemplate>& controls, int pen, int32_t knife, int32_t counter,
                int32_t warning, int32_t change) {
    // Rows are 22 units apart, starting below the headings: pen 1 gets y = 22 and pen 4 gets 22 +
    // 22 * 3 = 88. pen counts from 1; a 0 would put the row at y = 0, over the headings.
    const int16_t y = static_cast<int16_t>(22 + 22 * (pen - 1));
    const std::string number = std::to_string(pen);
    // The & stands before the digit, so the shortcut is the pen number in all four languages and
    // differs from row to row.
    controls.push_back({IDC_STATIC,
                        ControlKind::Static,
                        {"Pen &" + number + ":", "Stift &" + number + ":", "Pluma &" + number + ":",
                         "Stylo &" + number + " :"},
                        {7, static_cast<int16_t>(y + 2), 40, 9}});
    // The height of 120 far exceeds the row pitch because it makes room for the opened list, not
    // just the closed field.
    controls.push_back({knife,
                        ControlKind::ComboBox,
                        {},
                        {50, y, 110, 120},
                        Style::TabStop | Style::DropList | Style::VScroll});
    controls.push_back({counter,
                        ControlKind::Edit,
                        {},
                        {166, y, 60, 13},
                        Style::TabStop | Style::Border | Style::ReadOnly});
    // Starting 3 units higher centres the 20-unit picture on the 13-unit counter field. It ends at
    // y + 17, and the next row's picture starts at y + 19, so neighbours don't overlap.
    controls.push_back({warning,
                        ControlKind::Icon,
                        {},
                        {230, static_cast<int16_t>(y - 3), 20, 20},
                        0,
                        kIconKnifeWarning});
    controls.push_back({change,
                        ControlKind::PushButton,
                        {"Change", "Ändern", "Cambiar", "Modifier"},
                        {254, y, 56, 14},
                        Style::TabStop});
}

// The knife in each of the four pen sockets, its travelled distance and its warning.
ui::DialogTemplate moveCountDialog() {
    // The x positions 50 and 166 of the headings repeat those of the knife and counter columns in
    // addPenLine; move them together. IDOK is named as default here although its button is only
    // appended after the rows.
    ui::DialogTemplate dialog{
        .id = kDlgMoveCount,
        .caption = {"Move Counter", "Wegzähler", "Contador de recorrido", "Compteur de parcours"},
        .rect = {0, 0, 317, 135},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Knife", "Messer", "Cuchilla", "Lame"},
                 {50, 8, 110, 9}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Distance (m)", "Strecke (m)", "Distancia (m)", "Distance (m)"},
                 {166, 8, 60, 9}},
            },
        .defaultButton = IDOK,
    };
    // The ids are passed singly because they follow no common step: the knife ids rise by 3 per
    // pen, but the warning ids are 1210, then 1194 to 1196. All four share one type, so the
    // compiler won't notice two swapped arguments; the order is knife, counter, warning, change.
    addPenLine(dialog.controls, 1, kCtlMoveCountKnifePen1, kCtlMoveCountCounterPen1,
               kCtlMoveCountWarningPen1, kCtlMoveCountChangePen1);
    addPenLine(dialog.controls, 2, kCtlMoveCountKnifePen2, kCtlMoveCountCounterPen2,
               kCtlMoveCountWarningPen2, kCtlMoveCountChangePen2);
    addPenLine(dialog.controls, 3, kCtlMoveCountKnifePen3, kCtlMoveCountCounterPen3,
               kCtlMoveCountWarningPen3, kCtlMoveCountChangePen3);
    addPenLine(dialog.controls, 4, kCtlMoveCountKnifePen4, kCtlMoveCountCounterPen4,
               kCtlMoveCountWarningPen4, kCtlMoveCountChangePen4);
    // The last row's picture ends at 88 + 17 = 105, which leaves 9 units above the buttons. A
    // fifth row would start at 110 and run into them.
    dialog.controls.push_back({IDOK,
                               ControlKind::PushButton,
                               kOk,
                               {198, 114, 56, 14},
                               Style::TabStop | Style::DefaultButton});
    dialog.controls.push_back(
        {IDCANCEL, ControlKind::PushButton, kCancel, {260, 114, 50, 14}, Style::TabStop});
    return dialog;
}

// One knife: its name, its warning distance, its counter (read only) with a reset.
ui::DialogTemplate moveChangeDialog() {
    const ui::LocalText metres{"m."};
    // Fields sit 18 units apart (7, 25, 43), with each label 2 units lower to line up with the
    // text. The count field is read-only, so only the name and the warning distance can be typed.
    return {
        .id = kDlgMoveChange,
        .caption = {"Change", "Ändern", "Cambiar", "Modifier"},
        .rect = {0, 0, 234, 87},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Name:", "&Name:", "&Nombre:", "&Nom :"},
                 {7, 9, 52, 9}},
                {kCtlMoveChangeName,
                 ControlKind::Edit,
                 {},
                 {62, 7, 165, 13},
                 Style::TabStop | Style::Border},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Warning:", "&Warnung bei:", "&Aviso:", "&Alerte :"},
                 {7, 27, 52, 9}},
                {kCtlMoveChangeWarning,
                 ControlKind::Edit,
                 {},
                 {62, 25, 80, 13},
                 Style::TabStop | Style::Border},
                {IDC_STATIC, ControlKind::Static, metres, {146, 27, 12, 9}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Count:", "&Zähler:", "&Contador:", "&Compteur :"},
                 {7, 45, 52, 9}},
                {kCtlMoveChangeCount,
                 ControlKind::Edit,
                 {},
                 {62, 43, 80, 13},
                 Style::TabStop | Style::Border | Style::ReadOnly},
                {IDC_STATIC, ControlKind::Static, metres, {146, 45, 12, 9}},
                {kCtlMoveChangeReset,
                 ControlKind::PushButton,
                 {"&Reset", "&Zurücksetzen", "&Restablecer", "&Réinitialiser"},
                 {162, 42, 65, 14},
                 Style::TabStop},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {110, 66, 56, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {171, 66, 56, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

}  // namespace

// The reference stays valid until the program ends, and callers can't alter the shared table.
// Don't call this from another file's static initialiser: kOk and kCancel might not be constructed
// yet when the builders copy them.
const std::vector<ui::DialogTemplate>& CommonDialogTemplates() {
    // The builders run on the first call only, and the language guarantees a single initialisation
    // even with several threads. They are local to this file, so a new dialog becomes reachable
    // only through an entry here.
    static const std::vector<ui::DialogTemplate> dialogs = {
        moveCountDialog(),
        moveChangeDialog(),
    };
    return dialogs;
}

}  // namespace resources
