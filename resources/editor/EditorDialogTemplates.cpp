// The job editor's dialog templates. Texts: English, German, Spanish, French (an empty
// translation shows the English text). Sizes leave room for the longest translation.
#include "platform/ui/Constants.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

using ui::ControlKind;
using namespace common_ids;
namespace Style = ui::Style;

const ui::LocalText kCancel{"Cancel", "Abbrechen", "Cancelar", "Annuler"};
const ui::LocalText kOk{"OK", "OK", "Aceptar", "OK"};

// The progress window of long operations: bar, percentage, a spare text line and Cancel.
ui::DialogTemplate progressDialog() {
    return {
        .id = kDlgProgress,
        .caption = {"Progress", "Fortschritt", "Progreso", "Progression"},
        .rect = {0, 0, 200, 62},
        .controls =
            {
                {kCtlProgressBar, ControlKind::Progress, {}, {7, 7, 186, 12}, Style::Border},
                {kCtlProgressPercent, ControlKind::Static, {" 0 %"}, {7, 24, 30, 9}},
                {kCtlProgressFirstLine, ControlKind::Static, {}, {40, 24, 153, 9}},
                {IDCANCEL, ControlKind::PushButton, kCancel, {75, 41, 50, 14}, Style::TabStop},
            },
    };
}

// One value asked under a title and two lines of explanation.
ui::DialogTemplate enterStringDialog() {
    return {
        .id = kDlgEnterString,
        .caption = {"Enter String"},
        .rect = {0, 0, 220, 78},
        .controls =
            {
                {kCtlEnterStringFirstLine, ControlKind::Static, {}, {7, 7, 206, 9}},
                {kCtlEnterStringSecondLine, ControlKind::Static, {}, {7, 18, 206, 9}},
                {kCtlEnterStringValue,
                 ControlKind::Edit,
                 {},
                 {7, 31, 206, 13},
                 Style::TabStop | Style::Border},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {53, 56, 50, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {117, 56, 50, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

// A question about deleting one item of several: Yes, Yes to All, No (default), Cancel.
ui::DialogTemplate confirmDeleteDialog() {
    return {
        .id = kDlgConfirmDelete,
        .caption = {"Confirm delete", "Löschen bestätigen", "Confirmar eliminación",
                    "Confirmer la suppression"},
        .rect = {0, 0, 306, 78},
        .controls =
            {
                {IDC_STATIC, ControlKind::Icon, {}, {7, 7, 21, 20}, 0, kIconConfirmDelete},
                {kCtlConfirmDeleteMessage, ControlKind::Static, {}, {36, 7, 263, 36}},
                {IDYES,
                 ControlKind::PushButton,
                 {"&Yes", "&Ja", "&Sí", "&Oui"},
                 {7, 55, 70, 14},
                 Style::TabStop},
                {kCtlConfirmDeleteYesToAll,
                 ControlKind::PushButton,
                 {"Yes to &All", "Ja für &alle", "Sí a &todo", "Oui pour &tout"},
                 {81, 55, 70, 14},
                 Style::TabStop},
                {IDNO,
                 ControlKind::PushButton,
                 {"&No", "&Nein", "&No", "&Non"},
                 {155, 55, 70, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {229, 55, 70, 14}, Style::TabStop},
            },
        .defaultButton = IDNO,
    };
}

// A longer text (the statistics log) in a scrolling field.
ui::DialogTemplate showTextDialog() {
    return {
        .id = kDlgShowText,
        .caption = {"Show Text"},
        .rect = {0, 0, 340, 220},
        .controls =
            {
                {kCtlShowTextField,
                 ControlKind::Edit,
                 {},
                 {7, 7, 326, 181},
                 Style::TabStop | Style::Border | Style::MultiLine | Style::VScroll |
                     Style::HScroll},
                {IDOK,
                 ControlKind::PushButton,
                 {"Fake Prod", "Produktion simulieren", "Simular producción",
                  "Simuler la production"},
                 {7, 197, 110, 14},
                 Style::TabStop},
                {IDCANCEL,
                 ControlKind::PushButton,
                 {"Quit", "Beenden", "Salir", "Quitter"},
                 {223, 197, 110, 14},
                 Style::TabStop | Style::DefaultButton},
            },
        .defaultButton = IDCANCEL,
    };
}

// The tool and colour of each of the HPGL pens 1 to 4: a drop list of the job's tools and a
// button showing the colour, which opens the colour chooser.
ui::DialogTemplate hpglImportDialog() {
    using namespace editor_ids;
    ui::DialogTemplate dialog{
        .id = kDlgHpglImport,
        .caption = {"HPGL Import", "HPGL-Import", "Importación HPGL", "Importation HPGL"},
        .rect = {0, 0, 236, 146},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::GroupBox,
                 {"Tool assignment", "Werkzeugzuordnung", "Asignación de herramientas",
                  "Affectation des outils"},
                 {7, 7, 222, 110}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"HPGL Pen", "HPGL-Stift", "Pluma HPGL", "Plume HPGL"},
                 {15, 22, 56, 9}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"velto Tool", "velto-Werkzeug", "Herramienta velto", "Outil velto"},
                 {75, 22, 100, 9}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Color", "Farbe", "Color", "Couleur"},
                 {181, 22, 40, 9}},
            },
        .defaultButton = IDOK,
    };
    const ui::LocalText penLabels[] = {
        {"Pen 1:", "Stift 1:", "Pluma 1:", "Plume 1 :"},
        {"Pen 2:", "Stift 2:", "Pluma 2:", "Plume 2 :"},
        {"Pen 3:", "Stift 3:", "Pluma 3:", "Plume 3 :"},
        {"Pen 4:", "Stift 4:", "Pluma 4:", "Plume 4 :"},
    };
    for (int16_t pen = 0; pen < 4; ++pen) {
        const auto y = static_cast<int16_t>(36 + 19 * pen);
        dialog.controls.push_back({IDC_STATIC,
                                   ControlKind::Static,
                                   penLabels[pen],
                                   {15, static_cast<int16_t>(y + 3), 56, 9}});
        dialog.controls.push_back({kCtlHpglImportTool1 + pen,
                                   ControlKind::ComboBox,
                                   {},
                                   {75, y, 100, 80},
                                   Style::TabStop | Style::DropList | Style::VScroll});
        dialog.controls.push_back({kCtlHpglImportColor1 + pen,
                                   ControlKind::PushButton,
                                   {},
                                   {181, static_cast<int16_t>(y - 1), 24, 16},
                                   Style::TabStop | Style::OwnerDraw});
    }
    dialog.controls.push_back({IDOK,
                               ControlKind::PushButton,
                               kOk,
                               {62, 125, 50, 14},
                               Style::TabStop | Style::DefaultButton});
    dialog.controls.push_back(
        {IDCANCEL, ControlKind::PushButton, kCancel, {124, 125, 50, 14}, Style::TabStop});
    return dialog;
}

}  // namespace

const std::vector<ui::DialogTemplate>& EditorDialogTemplates() {
    static const std::vector<ui::DialogTemplate> dialogs = {
        progressDialog(), enterStringDialog(), confirmDeleteDialog(),
        showTextDialog(), hpglImportDialog(),
    };
    return dialogs;
}

}  // namespace resources
