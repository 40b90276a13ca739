// The production program's dialog templates. Texts: English, German, Spanish, French (an empty
// translation shows the English text). Sizes leave room for the longest translation.
#include <string>

#include "platform/ui/Constants.h"
#include "resources/common/CommonDialogTemplates.h"
#include "resources/common/CommonIds.h"
#include "resources/production/ProductionIds.h"
#include "resources/production/ProductionResources.h"

namespace resources {

namespace {

using ui::ControlKind;
using namespace dravon_ids;
namespace Style = ui::Style;

// Used by several dialogs, without an access key so that it cannot collide with the keys of their
// other buttons. This text and kOk are namespace-scope objects that the builders copy, so
// ProductionDialogTemplates should first be called once the program's static initialisation is
// over. A call from another file's initialiser could run before they exist.
const ui::LocalText kCancel{"Cancel", "Abbrechen", "Cancelar", "Annuler"};
// The order is English, German, Spanish, French, as in each text of this file that has
// translations. Only Spanish differs here.
const ui::LocalText kOk{"OK", "OK", "Aceptar", "OK"};

// Started without a job: the job file to produce, or one of the modes.
ui::DialogTemplate DravonDialog() {
    // The letter after "&" is the access key and must be unique among the controls of one
    // language, which is why it is not always the first letter. In Spanish the five are A, O, L, P
    // and M: "Configurar" and "Comprobar" both begin with C and so use later letters. Check all
    // four languages when adding a control. The mode buttons are 6 apart, and the last is
    // narrower, 53 instead of 59, so that it ends at x = 255 like the file name field.
    return {
        .id = kDlgDravon,
        .caption = {"Dravon"},
        .rect = {0, 0, 262, 84},
        .controls =
            {
                {IDC_STATIC, ControlKind::Icon, {}, {7, 7, 20, 20}, 0, kIconDravon},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Job file:", "&Auftragsdatei:", "&Archivo de trabajo:", "&Fichier de travail :"},
                 {34, 9, 90, 9}},
                {kCtlDravonFileName,
                 ControlKind::Edit,
                 {},
                 {34, 20, 221, 13},
                 Style::TabStop | Style::Border},
                {kCtlDravonSetup,
                 ControlKind::PushButton,
                 {"&Setup", "&Einrichten", "C&onfigurar", "C&onfigurer"},
                 {7, 42, 59, 14},
                 Style::TabStop},
                {kCtlDravonCalibrate,
                 ControlKind::PushButton,
                 {"Ca&librate", "&Kalibrieren", "Ca&librar", "Ca&librer"},
                 {72, 42, 59, 14},
                 Style::TabStop},
                {kCtlDravonTest,
                 ControlKind::PushButton,
                 {"&Test", "&Test", "&Prueba", "&Test"},
                 {137, 42, 59, 14},
                 Style::TabStop},
                {kCtlDravonCheck,
                 ControlKind::PushButton,
                 {"C&heck", "&Prüfen", "Co&mprobar", "&Vérifier"},
                 {202, 42, 53, 14},
                 Style::TabStop},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {143, 63, 56, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {205, 63, 50, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

// The production program's progress window: two text lines, the percentage and the bar, and
// the knife counter of each pen with its warning picture.
ui::DialogTemplate ProgressDialog() {
    using namespace common_ids;
    // Held in a variable rather than returned at once, because the loop below adds the controls of
    // the four pens. The control ids come from common_ids, not from this program's own. No
    // defaultButton is given, as the only button is Cancel.
    ui::DialogTemplate dialog{
        .id = kDlgProgress,
        .caption = {"Dravon"},
        .rect = {0, 0, 230, 104},
        .controls =
            {
                {kCtlProgressFirstLine, ControlKind::Static, {}, {7, 7, 216, 9}},
                {kCtlProgressSecondLine, ControlKind::Static, {}, {7, 19, 216, 9}},
                {kCtlProgressPercent, ControlKind::Static, {" 0 %"}, {7, 34, 30, 9}},
                {kCtlProgressBar, ControlKind::Progress, {}, {40, 32, 183, 12}, Style::Border},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Move counters:", "Wegzähler:", "Contadores de recorrido:",
                  "Compteurs de parcours :"},
                 {7, 52, 120, 9}},
            },
    };
    // One column per pen, 55 wide: the counter text takes 36, then the warning picture follows
    // after a gap of 1. Pen 3 gets x = 7 + 55 * 2 = 117, its picture stands at 154, and the next
    // column starts at 172. The fourth picture ends at 225 in a window 230 wide, so a fifth pen
    // would need a wider window.
    for (int16_t pen = 1; pen <= 4; ++pen) {
        // int16_t operands are computed as int, so without the cast the braced rectangles below
        // would be refused as a narrowing conversion.
        const auto x = static_cast<int16_t>(7 + 55 * (pen - 1));
        // Pens count from 1 but ids from the first pen's, hence the - 1. The counter ids must be
        // four consecutive numbers, and so must the warning ids below. The text, "3: xxx m" for
        // pen 3, reserves the place of the figure and is given once because it reads the same in
        // all languages.
        dialog.controls.push_back({kCtlProgressCounterPen1 + pen - 1,
                                   ControlKind::Static,
                                   {std::to_string(pen) + ": xxx m"},
                                   {x, 66, 36, 9}});
        // Starts hidden, so a newly opened window shows no warning. The picture begins 4 above the
        // text because it is 16 high and the text 9, which puts both on about the same centre
        // line.
        dialog.controls.push_back({kCtlProgressWarningPen1 + pen - 1,
                                   ControlKind::Icon,
                                   {},
                                   {static_cast<int16_t>(x + 37), 62, 16, 16},
                                   Style::Hidden,
                                   kIconWarning});
    }
    // Added after the loop so that Cancel stays the last control in the list. It is centred: 90 +
    // 50 / 2 = 115, half of the window's 230.
    dialog.controls.push_back(
        {IDCANCEL, ControlKind::PushButton, kCancel, {90, 84, 50, 14}, Style::TabStop});
    return dialog;
}

// The serial port of the cutting table. The choices are stored as they stand, so they are the
// same in every language.
ui::DialogTemplate PortOptionsDialog() {
    // DropList limits the user to the offered entries, which the template leaves empty. The boxes
    // are given a height of 90 although the rows are only 17 apart: as usual in Windows dialogs,
    // that height includes the opened list.
    constexpr uint32_t kDropList = Style::TabStop | Style::DropList | Style::VScroll;
    // Takes the y of the field beside it and adds 2 itself, because a text 9 high is centred on a
    // field 13 high that way. Pass the same y as the field's, for example 24 for both the baud
    // rate label and its box. The text is taken by value and moved into the control.
    auto label = [](ui::LocalText text, int16_t y) {
        return ui::ControlTemplate{IDC_STATIC,
                                   ControlKind::Static,
                                   std::move(text),
                                   {7, static_cast<int16_t>(y + 2), 76, 9}};
    };
    // The port number is a free edit field, while the other four settings are lists. OK and Cancel
    // end at x = 183, which keeps the margin of 7 used on the left.
    return {
        .id = kDlgPortOptions,
        .caption = {"Comm port Options", "Schnittstellenoptionen", "Opciones del puerto serie",
                    "Options du port série"},
        .rect = {0, 0, 190, 114},
        .controls =
            {
                label({"PortNo:", "Port-Nr.:", "N.º de puerto:", "N° de port :"}, 7),
                {kCtlPortOptionsPortNo,
                 ControlKind::Edit,
                 {},
                 {86, 7, 40, 13},
                 Style::TabStop | Style::Border},
                label({"Baudrate:", "Baudrate:", "Velocidad:", "Débit :"}, 24),
                {kCtlPortOptionsBaudRate, ControlKind::ComboBox, {}, {86, 24, 60, 90}, kDropList},
                label({"Parity:", "Parität:", "Paridad:", "Parité :"}, 41),
                {kCtlPortOptionsParity, ControlKind::ComboBox, {}, {86, 41, 60, 90}, kDropList},
                label({"DataBit:", "Datenbits:", "Bits de datos:", "Bits de données :"}, 58),
                {kCtlPortOptionsDataBit, ControlKind::ComboBox, {}, {86, 58, 60, 90}, kDropList},
                label({"StopBit:", "Stoppbits:", "Bits de parada:", "Bits d'arrêt :"}, 75),
                {kCtlPortOptionsStopBit, ControlKind::ComboBox, {}, {86, 75, 60, 90}, kDropList},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {71, 93, 56, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {133, 93, 50, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

// Asked after Cancel during a production: go on, end this piece, or end the production.
ui::DialogTemplate CancelDialog() {
    // Continue is the default button, so Enter resumes the production instead of ending it. None
    // of the buttons has IDOK or IDCANCEL: each has an id of its own, and the code handling the
    // dialog must distinguish them by these. Move Counter is a fourth button beside the three
    // decisions. The widths differ to suit the longest translation, such as 92 for "Produktion
    // abbrechen", with gaps of 6 and a margin of 7 on both sides.
    return {
        .id = kDlgCancel,
        .caption = {"Cancel", "Abbrechen", "Cancelar", "Annuler"},
        .rect = {0, 0, 332, 62},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Plotting was cancelled by user", "Das Plotten wurde vom Benutzer abgebrochen",
                  "El usuario canceló el trazado", "Le traçage a été annulé par l'utilisateur"},
                 {7, 9, 318, 9}},
                {kCtlCancelContinue,
                 ControlKind::PushButton,
                 {"&Continue", "&Weiter", "&Continuar", "&Continuer"},
                 {7, 41, 60, 14},
                 Style::TabStop | Style::DefaultButton},
                {kCtlCancelJob,
                 ControlKind::PushButton,
                 {"&Cancel &Job", "&Job abbrechen", "Cancelar &trabajo", "Annuler le &travail"},
                 {73, 41, 84, 14},
                 Style::TabStop},
                {kCtlCancelProduction,
                 ControlKind::PushButton,
                 {"Cancel &Production", "&Produktion abbrechen", "Cancelar &producción",
                  "Annuler la &production"},
                 {163, 41, 92, 14},
                 Style::TabStop},
                {kCtlCancelMoveCounter,
                 ControlKind::PushButton,
                 {"&Move Counter", "&Wegzähler", "C&ontador", "C&ompteur"},
                 {261, 41, 64, 14},
                 Style::TabStop},
            },
        .defaultButton = kCtlCancelContinue,
    };
}

// The operator centres the locator on a registration mark: the locator's view with its
// crosshair, the head's position and the decisions about the mark.
ui::DialogTemplate RegmarkDialog() {
    // Shared by the three check boxes. AutoCheck makes them toggle by themselves, so their state
    // has to be read from the control.
    constexpr uint32_t kCheck = Style::TabStop | Style::AutoCheck;
    // The prompt and the position start empty and are filled while the dialog runs. Cancel
    // production has an id of its own and not IDCANCEL, since it concerns the whole production and
    // not just this mark. Access keys differ within each language; in French "celui-ci" already
    // uses C, so "Annuler la production" takes A. The buttons are 90 wide and end at x = 266,
    // which leaves room for the manual registration icon at 272, while the check boxes lie below
    // it and can use 117 for longer texts.
    return {
        .id = kDlgRegmark,
        .caption = {"Regmark"},
        .rect = {0, 0, 300, 196},
        .controls =
            {
                {kCtlRegmarkPrompt, ControlKind::Static, {}, {7, 7, 286, 18}},
                // Drawn by the dialog: the live video, or the crosshair over an empty frame.
                {kCtlRegmarkVideo,
                 ControlKind::Static,
                 {},
                 {7, 28, 160, 120},
                 Style::kOwnerDraw | Style::Border},
                {kCtlRegmarkManualIcon,
                 ControlKind::Icon,
                 {},
                 {272, 28, 20, 20},
                 0,
                 kIconManualRegistration},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {176, 50, 90, 14},
                 Style::TabStop | Style::DefaultButton},
                {kCtlRegmarkPrevious,
                 ControlKind::PushButton,
                 {"Show &Previous", "&Vorherige zeigen", "Mostrar &anterior",
                  "Afficher &précédent"},
                 {176, 68, 90, 14},
                 Style::TabStop},
                {kCtlRegmarkNext,
                 ControlKind::PushButton,
                 {"Show &Next", "&Nächste zeigen", "Mostrar &siguiente", "Afficher &suivant"},
                 {176, 86, 90, 14},
                 Style::TabStop},
                {kCtlRegmarkSkipThis,
                 ControlKind::CheckBox,
                 {"Skip &This", "&Diese überspringen", "Omitir &esta", "Ignorer &celui-ci"},
                 {176, 104, 117, 10},
                 kCheck},
                {kCtlRegmarkSkipRest,
                 ControlKind::CheckBox,
                 {"Skip &Rest", "&Rest überspringen", "Omitir el &resto", "Ignorer le &reste"},
                 {176, 117, 117, 10},
                 kCheck},
                {kCtlRegmarkManual,
                 ControlKind::CheckBox,
                 {"&Manual reg.", "&Manuelle Passung", "Registro &manual", "Repérage &manuel"},
                 {176, 130, 117, 10},
                 kCheck},
                {kCtlRegmarkCancelProduction,
                 ControlKind::PushButton,
                 {"&Cancel production", "Produktion &abbrechen", "&Cancelar producción",
                  "&Annuler la production"},
                 {176, 175, 117, 14},
                 Style::TabStop},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Move using keyboard arrows or by dragging with the mouse.\nIncrease speed by "
                  "pressing shift key. Decrease by pressing ctrl.",
                  "Mit den Pfeiltasten oder durch Ziehen mit der Maus bewegen.\nUmschalttaste: "
                  "schneller, Strg: langsamer.",
                  "Mueva con las flechas del teclado o arrastrando con el ratón.\nMayús: más "
                  "rápido, Ctrl: más lento.",
                  "Déplacez avec les flèches du clavier ou en glissant avec la souris.\nMaj : "
                  "plus vite, Ctrl : plus lentement."},
                 {7, 152, 164, 36}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Position:", "Position:", "Posición:", "Position :"},
                 {176, 150, 40, 9}},
                {kCtlRegmarkPosition, ControlKind::Static, {}, {176, 161, 117, 9}},
            },
        .defaultButton = IDOK,
    };
}

// The mark test: the analysed camera image beside the spread inside the mark and the edge
// contrast. The image frame grows to the camera's size, the dialog with it: everything else
// lies left of it or above.
ui::DialogTemplate RegTestDialog() {
    // For the two measured values: ReadOnly because they are results and not input, while the tab
    // stop still lets the user reach them with the keyboard.
    constexpr uint32_t kNumber = Style::TabStop | Style::Border | Style::ReadOnly;
    // The left column ends at x = 67 and the prompt at y = 25, so the image frame, starting at 74
    // and 28, is free to grow to the right and downwards. A control placed beyond that corner
    // would end up under the image. At the initial size the frame ends at 74 + 213 = 287 and 28 +
    // 160 = 188, leaving margins of 7 and 8 that the resizing code has to keep if the look is to
    // stay the same.
    return {
        .id = kDlgRegTest,
        .caption = {"Regmark Test", "Passermarkentest", "Prueba de marcas", "Test des repères"},
        .rect = {0, 0, 294, 196},
        .controls =
            {
                {kCtlRegTestPrompt,
                 ControlKind::Static,
                 {"Move plotterhead until regmark encircles center of video image.",
                  "Den Plotterkopf bewegen, bis die Passermarke die Mitte des Videobilds "
                  "umschließt.",
                  "Mueva el cabezal del plotter hasta que la marca rodee el centro de la imagen "
                  "de vídeo.",
                  "Déplacez la tête du traceur jusqu'à ce que le repère entoure le centre de "
                  "l'image vidéo."},
                 {7, 7, 280, 18}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Variation:", "Streuung:", "Variación:", "Variation :"},
                 {7, 30, 60, 9}},
                {kCtlRegTestVariation, ControlKind::Edit, {}, {7, 41, 60, 13}, kNumber},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Contrast:", "Kontrast:", "Contraste:", "Contraste :"},
                 {7, 58, 60, 9}},
                {kCtlRegTestContrast, ControlKind::Edit, {}, {7, 69, 60, 13}, kNumber},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {7, 90, 60, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {7, 108, 60, 14}, Style::TabStop},
                // Drawn by the dialog: the annotated camera image.
                {kCtlRegTestVideo,
                 ControlKind::Static,
                 {},
                 {74, 28, 213, 160},
                 Style::kOwnerDraw | Style::Border},
            },
        .defaultButton = IDOK,
    };
}

// Given in English only, so the other languages show these same texts. "State" and "Message" in
// the two value fields just hold the place until real values are set through their ids.
ui::DialogTemplate ClipBoardDialog() {
    using namespace dravon_ids;
    // The state field is 18 high, enough for two lines of 9, and ends at y = 25 before the message
    // row at 30. A third line would need the rows below moved down.
    return ui::DialogTemplate{
        .id = kDlgClipBoard,
        .caption = {"ClipBoard Interface"},
        .rect = {0, 0, 250, 74},
        .controls =
            {
                {IDC_STATIC, ControlKind::Static, {"State:"}, {7, 7, 60, 9}},
                {kCtlClipBoardState, ControlKind::Static, {"State"}, {70, 7, 173, 18}},
                {IDC_STATIC, ControlKind::Static, {"Last message:"}, {7, 30, 60, 9}},
                {kCtlClipBoardMessage, ControlKind::Static, {"Message"}, {70, 30, 173, 9}},
                {kCtlClipBoardContinue,
                 ControlKind::PushButton,
                 {"&Continue"},
                 {7, 53, 60, 14},
                 Style::TabStop | Style::DefaultButton},
            },
        .defaultButton = kCtlClipBoardContinue,
    };
}

}  // namespace

// The complete set for the production program: its own dialogs followed by the shared ones. The
// reference stays valid until the program ends, and callers cannot change the list through it.
const std::vector<ui::DialogTemplate>& ProductionDialogTemplates() {
    // A lambda called on the spot lets the list be put together in several steps and still be
    // const. It runs only on the first call, and the language guarantees that simultaneous first
    // calls wait for it.
    static const std::vector<ui::DialogTemplate> kDialogs = [] {
        std::vector<ui::DialogTemplate> all = {
            DravonDialog(), ProgressDialog(), PortOptionsDialog(),
            CancelDialog(), RegmarkDialog(),  ClipBoardDialog(),
        };
        // Appended as a temporary, so it is moved into the list, whereas the six templates in the
        // braces above are copied.
        all.push_back(RegTestDialog());
        // The knife counter dialogs, which the job editor shows too.
        const std::vector<ui::DialogTemplate>& common = CommonDialogTemplates();
        // Copies the shared templates, so the common list stays whole for its other users and
        // later changes to either list would not reach the other. Both sets now share one list, so
        // a new dialog id here must differ from the common ones as well.
        all.insert(all.end(), common.begin(), common.end());
        return all;
    }();
    return kDialogs;
}

}  // namespace resources
