// The dialogs of the program itself: the language choice. Texts: English, German, Spanish,
// French.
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

ControlTemplate Radio(int32_t id, LocalText text, int16_t y, bool first) {
    return {id,
            ControlKind::RadioButton,
            std::move(text),
            {14, y, 100, 10},
            Style::TabStop | Style::AutoCheck | (first ? Style::Group : 0u)};
}

ControlTemplate Button(int32_t id, LocalText text, int16_t y) {
    return {id,
            ControlKind::PushButton,
            std::move(text),
            {160, y, 56, 14},
            Style::TabStop | Style::Group | (id == IDOK ? Style::DefaultButton : 0u)};
}

// The language of menus, dialogs and messages from the next start on.
ui::DialogTemplate LanguageDialog() {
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

}  // namespace

std::vector<ui::DialogTemplate> ShellDialogTemplates() {
    return {LanguageDialog()};
}

}  // namespace resources
