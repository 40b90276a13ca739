// The dialogs of the program itself: the language choice and the working folders. Texts: English,
// German, Spanish, French.
#include <utility>
#include <vector>

#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

using namespace editor_ids;
using ui::ControlKind;
using ui::ControlTemplate;
using ui::LocalText;
namespace Style = ui::Style;

// Builds the templates of two dialogs as plain data: ids, four-language texts, rectangles and
// style bits, with no behaviour attached. Small helpers fix the columns and sizes of repeated
// controls, so the dialog functions pass little more than an id, a text and a row. The order in
// each control list matters, since it sets the tab order, the field a label's mnemonic jumps to
// and the extent of each radio group. ShellDialogTemplates at the end hands both templates out.
ControlTemplate Radio(int32_t id, LocalText text, int16_t y, bool first) {
    return {id,
            ControlKind::RadioButton,
            std::move(text),
            {14, y, 100, 10},
            Style::TabStop | Style::AutoCheck | (first ? Style::Group : 0u)};
}

// The buttons form a column at x 160, ending at 216 in the 224-wide language dialog. Group on each
// one also closes a radio group listed before it. Only IDOK becomes the default button, the one
// Enter presses.
ControlTemplate Button(int32_t id, LocalText text, int16_t y) {
    return {id,
            ControlKind::PushButton,
            std::move(text),
            {160, y, 56, 14},
            Style::TabStop | Style::Group | (id == IDOK ? Style::DefaultButton : 0u)};
}

// The language of menus, dialogs and messages from the next start on.
ui::DialogTemplate LanguageDialog() {
    // The four radios share one group: the first opens it and the OK button's Group style ends it,
    // so checking one clears the others. Texts are positional (English, German, Spanish, French),
    // and a swapped pair would still compile. The hint is 20 units high, which leaves room for the
    // longer translations to wrap.
    return {
        .id = kDlgLanguage,
        .caption = {"Language", "Sprache", "Idioma", "Langue"},
        .rect = {0, 0, 224, 112},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::GroupBox,
                 {"Language", "Sprache", "Idioma", "Langue"},
                 {7, 4, 140, 76}},
                Radio(kCtlLanguageNeutral, {"Neutral", "Neutral", "Neutro", "Neutre"}, 16, true),
                Radio(kCtlLanguageEnglish, {"English", "Englisch", "Inglés", "Anglais"}, 28, false),
                Radio(kCtlLanguageGerman, {"German", "Deutsch", "Alemán", "Allemand"}, 40, false),
                Radio(kCtlLanguageSpanish, {"Spanish", "Spanisch", "Español", "Espagnol"}, 52,
                      false),
                Radio(kCtlLanguageFrench, {"French", "Französisch", "Francés", "Français"}, 64,
                      false),
                {IDC_STATIC,
                 ControlKind::Static,
                 {"New language will not be available until you restart Velto",
                  "Die neue Sprache steht erst nach einem Neustart von Velto zur Verfügung",
                  "El nuevo idioma no estará disponible hasta que reinicie Velto",
                  "La nouvelle langue ne sera disponible qu'après le redémarrage de Velto"},
                 {7, 86, 210, 20}},
                Button(IDOK, {"OK", "OK", "Aceptar", "OK"}, 8),
                Button(IDCANCEL, {"Cancel", "Abbrechen", "Cancelar", "Annuler"}, 26),
            },
    };
}

// The label sits 2 units below the row's top, so its 8-unit height is centred on the 12-unit edit
// field: row 24 gives label 26 to 34, field 24 to 36. The cast is needed because y + 2 is an int,
// which braces refuse to narrow.
ControlTemplate FolderLabel(LocalText text, int16_t y) {
    return {
        IDC_STATIC, ControlKind::Static, std::move(text), {7, static_cast<int16_t>(y + 2), 62, 8}};
}

// List it straight after its FolderLabel: a static text cannot take the focus, so its mnemonic
// moves on to the next control.
ControlTemplate FolderEdit(int32_t id, int16_t y) {
    return {id, ControlKind::Edit, {}, {70, y, 196, 12}, Style::TabStop};
}

// Starts 4 units right of the edit field, which ends at 70 + 196 = 266.
ControlTemplate BrowseButton(int32_t id, int16_t y) {
    return {id,
            ControlKind::PushButton,
            {"...", "...", "...", "..."},
            {270, y, 18, 12},
            Style::TabStop};
}

// Like Radio but 200 wide for the longer sentences; it ends at 214, inside the Apply frame that
// ends at 227.
ControlTemplate ApplyRadio(int32_t id, LocalText text, int16_t y, bool first) {
    return {id,
            ControlKind::RadioButton,
            std::move(text),
            {14, y, 200, 10},
            Style::TabStop | Style::AutoCheck | (first ? Style::Group : 0u)};
}

// The default working folders and when they replace the current ones.
ui::DialogTemplate FileLocationDialog() {
    // Each folder takes a label, field and browse button on one row, 16 units apart. OK and Cancel
    // are written out because Button would place them at x 160, over the Apply frame; here they
    // start at 234. OK's Group style ends the group of the three Apply radios.
    return {
        .id = kDlgFileLocation,
        .caption = {"File location", "Dateiablage", "Ubicación de archivos",
                    "Emplacement des fichiers"},
        .rect = {0, 0, 296, 150},
        .controls =
            {
                FolderLabel({"&Jobs", "&Aufträge", "&Trabajos", "&Travaux"}, 8),
                FolderEdit(kCtlFileLocationJobs, 8),
                BrowseButton(kCtlFileLocationBrowseJobs, 8),
                FolderLabel({"&Import", "&Import", "&Importar", "&Importer"}, 24),
                FolderEdit(kCtlFileLocationImport, 24),
                BrowseButton(kCtlFileLocationBrowseImport, 24),
                FolderLabel({"&Tools", "&Werkzeuge", "&Herramientas", "&Outils"}, 40),
                FolderEdit(kCtlFileLocationTools, 40),
                BrowseButton(kCtlFileLocationBrowseTools, 40),
                FolderLabel(
                    {"&Prod options", "&Prod.-Optionen", "&Opciones prod.", "&Options prod."}, 56),
                FolderEdit(kCtlFileLocationProdOptions, 56),
                BrowseButton(kCtlFileLocationBrowseProdOptions, 56),
                {IDC_STATIC,
                 ControlKind::GroupBox,
                 {"Apply", "Anwenden", "Aplicar", "Appliquer"},
                 {7, 74, 220, 52}},
                ApplyRadio(kCtlFileLocationApplyOnLeaving,
                           {"When leaving this &Dialog", "Beim Verlassen dieses &Dialogs",
                            "Al salir de este &diálogo", "En quittant ce &dialogue"},
                           86, true),
                ApplyRadio(kCtlFileLocationApplyOnStart,
                           {"When &Starting velto", "Beim &Starten von Velto", "Al &iniciar Velto",
                            "Au &démarrage de Velto"},
                           98, false),
                ApplyRadio(kCtlFileLocationApplyEachAccess,
                           {"&For each file access", "&Bei jedem Dateizugriff",
                            "&En cada acceso a archivos", "À &chaque accès aux fichiers"},
                           110, false),
                {IDOK,
                 ControlKind::PushButton,
                 {"OK", "OK", "Aceptar", "OK"},
                 {234, 92, 56, 14},
                 Style::TabStop | Style::Group | Style::DefaultButton},
                {IDCANCEL,
                 ControlKind::PushButton,
                 {"Cancel", "Abbrechen", "Cancelar", "Annuler"},
                 {234, 110, 56, 14},
                 Style::TabStop | Style::Group},
            },
    };
}

}  // namespace

// Both templates are built anew on each call, so a caller's changes to the result do not reach
// later calls.
std::vector<ui::DialogTemplate> ShellDialogTemplates() {
    return {LanguageDialog(), FileLocationDialog()};
}

}  // namespace resources
