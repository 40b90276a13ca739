// The dialogs of the editing commands: the work area, the system options, mirror, rotate and
// move, the locator, the lead-in/lead-out, the text, one curve point and one mark. Texts:
// English, German, Spanish, French.
#include <utility>
#include <vector>

#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"
#include "resources/editor/TemplateControls.h"

namespace resources {

namespace {

using namespace editor_ids;
using ui::ControlKind;
using ui::ControlTemplate;
using ui::LocalText;
namespace Style = ui::Style;
using namespace template_controls;

// Builds the layouts of the editing commands' dialogs as plain data, with each text in its
// languages beside the control that shows it. One function makes one dialog and returns it by
// value; Mirror and Rotate share a helper that appends their common lower part. The last function
// collects the results and is the one way out of this file, as the others are local to it. Nothing
// here reads or writes a setting: the control ids are the link to the code that fills and reads
// the fields. The position of a control in its list matters too, since Windows dialogs take the
// tab order from it.
const LocalText kInch{"Inch", "Zoll", "Pulgadas", "Pouces"};
// A single text is given where the wording is the same in all four languages, as with "X:" and the
// weight names further down.
const LocalText kMm{"mm."};
const LocalText kClockwise{"Clockwise", "Im Uhrzeigersinn", "Sentido horario", "Sens horaire"};
const LocalText kCounterClockwise{"Counter Clockwise", "Gegen den Uhrzeigersinn",
                                  "Sentido antihorario", "Sens antihoraire"};
const LocalText kDirection{"Direction", "Richtung", "Dirección", "Direction"};
const LocalText kCenter{"Center", "Mitte", "Centro", "Centre"};
// The three centre texts appear in both Mirror and Rotate, so their access keys must fit both
// dialogs. In Mirror they stand beside V and H: English uses S, A and W, German A, L and R,
// Spanish S, T and R, French S, T and Z. Before changing a letter, check it against the direction
// choices of the same language.
const LocalText kCenterSelected{"Center of &Selected curves", "Mitte der &ausgewählten Kurven",
                                "Centro de las curvas &seleccionadas",
                                "Centre des courbes &sélectionnées"};
const LocalText kCenterAll{"Center of &All curves", "Mitte a&ller Kurven",
                           "Centro de &todas las curvas", "Centre de &toutes les courbes"};
const LocalText kCenterWorkArea{"Center of &Workarea", "Mitte des A&rbeitsbereichs",
                                "Centro del área de t&rabajo", "Centre de la &zone de travail"};
const LocalText kLeft{"Left", "Links", "Izquierda", "Gauche"};
const LocalText kRight{"Right", "Rechts", "Derecha", "Droite"};
const LocalText kRadius{"Radius:", "Radius:", "Radio:", "Rayon :"};

// The work area: offset (lower left corner) and size.
ui::DialogTemplate EditJobDialog() {
    // A label's access key moves the focus to the next control that can take it, so each label
    // stands directly before its first field: Offset leads to X, Size to the width. The second
    // column follows from the first, 85 + 72 + 4 = 161. "Fit to data" is written out because it
    // needs its own width of 100. Cancel starts 63 from the right edge and 21 above the bottom
    // (240 - 63 = 177, 92 - 21 = 71), with OK 60 further left; the other dialogs with a bottom
    // button row use the same distances.
    return {
        .id = kDlgEditJob,
        .caption = {"Edit Job", "Auftrag bearbeiten", "Editar trabajo", "Modifier le travail"},
        .rect = {0, 0, 240, 92},
        .controls =
            {
                Label({"&Offset:", "&Versatz:", "&Desplazamiento:", "&Décalage :"}, 7, 7, 75),
                Edit(kCtlEditJobX, 85, 7, 72),
                Edit(kCtlEditJobY, 161, 7, 72),
                Label({"&Size:", "&Größe:", "&Tamaño:", "&Taille :"}, 7, 25, 75),
                Edit(kCtlEditJobWidth, 85, 25, 72),
                Edit(kCtlEditJobHeight, 161, 25, 72),
                {kCtlEditJobFitToData,
                 ControlKind::PushButton,
                 {"&Fit to data", "An Daten an&passen", "&Ajustar a los datos",
                  "&Ajuster aux données"},
                 {85, 45, 100, 14},
                 Style::TabStop},
                Button(IDOK, kOk, 117, 71),
                Button(IDCANCEL, kCancel, 177, 71),
            },
    };
}

// The system options.
ui::DialogTemplate EditOptionsDialog() {
    // The label column starts at 7 and so ends at 135, which leaves 3 before the fields at
    // kFieldX. A longer translation has to fit this width, and widening it means moving kFieldX as
    // well.
    constexpr int16_t kLabelWidth = 128;
    constexpr int16_t kFieldX = 138;
    // The screen tolerance field is written out instead of made with Edit because it adds
    // Style::Group to kField, which starts a new group after the import unit radio buttons. The
    // two check boxes that share a row with a threshold field sit 2 lower than the field (87
    // beside 85, 104 beside 102), so that their text lines up with the text inside the taller
    // field. The direction radio buttons are indented to 17 to show that they belong to the check
    // box above them.
    return {
        .id = kDlgEditOptions,
        .caption = {"Edit Options", "Optionen bearbeiten", "Editar opciones",
                    "Modifier les options"},
        .rect = {0, 0, 252, 206},
        .controls =
            {
                Frame({"Units", "Einheiten", "Unidades", "Unités"}, 7, 4, 115, 40),
                Radio(kCtlEditOptionsInch, kInch, 15, 16, 95, true),
                Radio(kCtlEditOptionsMm, kMm, 15, 29, 95, false),
                Frame({"Import units", "Importeinheiten", "Unidades de importación",
                       "Unités d'importation"},
                      130, 4, 115, 40),
                Radio(kCtlEditOptionsImportInch, kInch, 138, 16, 95, true),
                Radio(kCtlEditOptionsImportMm, kMm, 138, 29, 95, false),
                Label({"Tolerance on screen:", "Toleranz am Bildschirm:", "Tolerancia en pantalla:",
                       "Tolérance à l'écran :"},
                      7, 51, kLabelWidth),
                {kCtlEditOptionsScreenTolerance,
                 ControlKind::Edit,
                 {},
                 {kFieldX, 51, 50, 13},
                 kField | Style::Group},
                Label({"pixels", "Pixel", "píxeles", "pixels"}, 192, 51, 50),
                Label({"Tolerance when producing:", "Toleranz bei der Produktion:",
                       "Tolerancia al producir:", "Tolérance en production :"},
                      7, 68, kLabelWidth),
                Edit(kCtlEditOptionsProductionTolerance, kFieldX, 68, 72),
                Check(kCtlEditOptionsConnect,
                      {"&Connect open curves", "Offene Kurven &verbinden",
                       "&Conectar curvas abiertas", "&Relier les courbes ouvertes"},
                      7, 87, kLabelWidth),
                Edit(kCtlEditOptionsConnectThreshold, kFieldX, 85, 72),
                Check(kCtlEditOptionsReject,
                      {"&Reject small curves", "&Kleine Kurven verwerfen",
                       "&Descartar curvas pequeñas", "Re&jeter les petites courbes"},
                      7, 104, kLabelWidth),
                Edit(kCtlEditOptionsRejectThreshold, kFieldX, 102, 72),
                Check(
                    kCtlEditOptionsSetDirection,
                    {"Set curve &Direction after import", "Kurven&richtung nach dem Import setzen",
                     "Fijar la &dirección de las curvas al importar",
                     "Fixer le &sens des courbes après l'importation"},
                    7, 121, 238),
                Radio(kCtlEditOptionsClockwise, kClockwise, 17, 135, 105, true),
                Radio(kCtlEditOptionsCounterClockwise, kCounterClockwise, 130, 135, 115, false),
                Check(kCtlEditOptionsInvertInside,
                      {"Invert direction for inside curves", "Richtung für innere Kurven umkehren",
                       "Invertir la dirección de las curvas interiores",
                       "Inverser le sens des courbes intérieures"},
                      7, 150, 238),
                Check(kCtlEditOptionsDisableUndo,
                      {"Disable Undo system", "Rückgängig-Funktion abschalten",
                       "Desactivar la función Deshacer", "Désactiver l'annulation"},
                      7, 165, 238),
                Button(IDOK, kOk, 129, 185),
                Button(IDCANCEL, kCancel, 189, 185),
            },
    };
}

// The centre choices of Mirror and Rotate in a frame from y down, and OK and Cancel on the
// right.
void AddCenterAndButtons(std::vector<ControlTemplate>& controls, int16_t y, int32_t selected,
                         int32_t all, int32_t workArea) {
    // Gives the y of the nth choice: 13 below the top of the frame for the first, then 13 more for
    // each one after it. With y = 50 the rows are 63, 76 and 89. The cast is needed because
    // int16_t arithmetic is done in int, and the control helpers take the narrower type in their
    // coordinates.
    const auto row = [y](int16_t n) { return static_cast<int16_t>(y + 13 + 13 * n); };
    // The frame goes in ahead of the choices it surrounds, as in the other dialogs here. Its
    // height of 55 covers three rows; a fourth choice would need 13 more, in the frame and in the
    // height of both dialogs.
    controls.push_back(Frame(kCenter, 7, y, 213, 55));
    // Of the three, the first gets true and the others false, the same pattern as in the other
    // radio button sets of these dialogs. A choice added later belongs after this one, with false.
    controls.push_back(Radio(selected, kCenterSelected, 15, row(0), 200, true));
    controls.push_back(Radio(all, kCenterAll, 15, row(1), 200, false));
    controls.push_back(Radio(workArea, kCenterWorkArea, 15, row(2), 200, false));
    // The buttons do not move with y: they stay at the top right in both dialogs. Their x follows
    // from the frame, 7 + 213 + 7 = 227. Being appended last, they also come last in the tab
    // order, after the direction and centre choices.
    controls.push_back(Button(IDOK, kOk, 227, 8));
    controls.push_back(Button(IDCANCEL, kCancel, 227, 26));
}

// Mirror: direction and centre.
ui::DialogTemplate MirrorDialog() {
    // The dialog is kept in a variable instead of being returned at once, because the centre
    // choices and the buttons are still to be appended to its controls.
    ui::DialogTemplate dialog{
        .id = kDlgMirror,
        .caption = {"Mirror", "Spiegeln", "Reflejar", "Miroir"},
        .rect = {0, 0, 290, 112},
        .controls =
            {
                Frame(kDirection, 7, 4, 213, 42),
                Radio(kCtlMirrorVertically,
                      {"&Vertically (up/down)", "&Vertikal (oben/unten)",
                       "&Verticalmente (arriba/abajo)", "&Verticalement (haut/bas)"},
                      15, 17, 200, true),
                Radio(kCtlMirrorHorizontally,
                      {"&Horizontally (left/right)", "&Horizontal (links/rechts)",
                       "&Horizontalmente (izquierda/derecha)", "&Horizontalement (gauche/droite)"},
                      15, 30, 200, false),
            },
    };
    // The y of 50 leaves a gap of 4 below the direction frame, which ends at 4 + 42 = 46. The
    // centre frame then ends at 105, 7 above the bottom of the dialog. The three ids have the same
    // type, so a swapped pair would compile and silently attach a choice to the wrong id; keep the
    // order selected, all, work area.
    AddCenterAndButtons(dialog.controls, 50, kCtlMirrorCenterSelected, kCtlMirrorCenterAll,
                        kCtlMirrorCenterWorkArea);
    return dialog;
}

// Rotate: angle, direction and centre.
ui::DialogTemplate RotateDialog() {
    // Same layout as Mirror with the angle row put on top, which pushes both frames down by 21:
    // the direction frame from 4 to 25, the centre frame from 50 to 71. The direction rows keep
    // the spacing of 13 inside their frame, 25 + 13 = 38 and 38 + 13 = 51.
    ui::DialogTemplate dialog{
        .id = kDlgRotate,
        .caption = {"Rotate", "Drehen", "Girar", "Rotation"},
        .rect = {0, 0, 290, 132},
        .controls =
            {
                Label({"Angle:", "Winkel:", "Ángulo:", "Angle :"}, 7, 7, 45),
                Edit(kCtlRotateAngle, 55, 7, 60),
                Label({"deg.", "Grad", "grados", "degrés"}, 120, 7, 40),
                Frame(kDirection, 7, 25, 213, 42),
                Radio(kCtlRotateClockwise, kClockwise, 15, 38, 200, true),
                Radio(kCtlRotateCounterClockwise, kCounterClockwise, 15, 51, 200, false),
            },
    };
    // Again 4 below the frame above, 25 + 42 + 4 = 71, with the ids in the order the helper
    // expects.
    AddCenterAndButtons(dialog.controls, 71, kCtlRotateCenterSelected, kCtlRotateCenterAll,
                        kCtlRotateCenterWorkArea);
    return dialog;
}

// Move: the distance.
ui::DialogTemplate MoveDialog() {
    // The frame ends at 7 + 123 = 130 and the buttons start 7 further right. Both fields end at
    // 120, inside the frame, and its lower edge at 55 leaves 7 to the bottom of the dialog.
    return {
        .id = kDlgMove,
        .caption = {"Move", "Verschieben", "Mover", "Déplacer"},
        .rect = {0, 0, 200, 62},
        .controls =
            {
                Frame({"Distance", "Abstand", "Distancia", "Distance"}, 7, 4, 123, 51),
                Label({"X:"}, 15, 17, 15),
                Edit(kCtlMoveX, 35, 17, 85),
                Label({"Y:"}, 15, 35, 15),
                Edit(kCtlMoveY, 35, 35, 85),
                Button(IDOK, kOk, 137, 8),
                Button(IDCANCEL, kCancel, 137, 26),
            },
    };
}

// The locator: pointer pen, camera circles, Z axis, edge sensor.
ui::DialogTemplate LocatorDialog() {
    // Labels at the left margin end at 7 + 130 = 137. Those inside the frame are indented to 15
    // and are 125 wide, so they end at 140. Both stay clear of the fields at kFieldX, which lets
    // framed and unframed fields share one column.
    constexpr int16_t kLabelWidth = 130;
    constexpr int16_t kFieldX = 148;
    // The second label has no text but an id, so that the dialog's code can find it and write the
    // kind of locator into it; the other labels are fixed and have no id. The Y field of the edge
    // sensor stands in the common field column, while its X field is fitted in to the left: 33 +
    // 80 = 113, before the Y label at 128. The access keys differ within each language, for
    // example L, S, U, Z and P in English.
    return {
        .id = kDlgLocator,
        .caption = {"Locator", "Lokalisierung", "Localizador", "Localisateur"},
        .rect = {0, 0, 260, 226},
        .controls =
            {
                Label({"Locator:", "Lokalisierung:", "Localizador:", "Localisateur :"}, 7, 7,
                      kLabelWidth),
                Label({}, kFieldX, 7, 100, kCtlLocatorKind),
                Label({"Pen no, for &Locator:", "Stift-Nr. für &Lokalisierung:",
                       "N.º de pluma para &localizar:", "N° de plume pour &localiser :"},
                      7, 23, kLabelWidth),
                Edit(kCtlLocatorPen, kFieldX, 23, 40),
                Check(kCtlLocatorUseSelectPen,
                      {"Use &Select Pen (SP) before locator:",
                       "&Stiftauswahl (SP) vor der Lokalisierung:",
                       "Usar &selección de pluma (SP) antes:",
                       "Utiliser la &sélection de plume (SP) avant :"},
                      7, 41, 246),
                Check(kCtlLocatorUsePenDown,
                      {"&Use PenDown (PD) with locator:", "Stift &absenken (PD) beim Lokalisieren:",
                       "&Usar bajar pluma (PD) al localizar:", "&Utiliser plume baissée (PD) :"},
                      7, 55, 246),
                Frame({"Circle diameter", "Kreisdurchmesser", "Diámetro del círculo",
                       "Diamètre du cercle"},
                      7, 69, 246, 48),
                Label({"for Camera offset measure:", "für Kameraversatz-Messung:",
                       "para medir la cámara:", "pour la mesure caméra :"},
                      15, 82, 125),
                Edit(kCtlLocatorCalibDiameter, kFieldX, 82, 80),
                Label({"for Camera offset check:", "für Kameraversatz-Prüfung:",
                       "para comprobar la cámara:", "pour le contrôle caméra :"},
                      15, 99, 125),
                Edit(kCtlLocatorCheckDiameter, kFieldX, 99, 80),
                Check(kCtlLocatorUseZAxis,
                      {"Use &Z-Axis positioning:", "&Z-Achsen-Positionierung:",
                       "Usar posicionamiento del eje &Z:", "Positionnement en &Z :"},
                      7, 124, 246),
                Label({"Z &Position:", "Z-&Position:", "&Posición Z:", "&Position Z :"}, 15, 138,
                      125),
                Edit(kCtlLocatorZPosition, kFieldX, 138, 80),
                Frame({"Offset for Edge sensor", "Versatz für Kantensensor",
                       "Desplazamiento del sensor de borde", "Décalage du capteur de bord"},
                      7, 157, 246, 34),
                Label({"X:"}, 15, 171, 15),
                Edit(kCtlLocatorEdgeX, 33, 171, 80),
                Label({"Y:"}, 128, 171, 15),
                Edit(kCtlLocatorEdgeY, kFieldX, 171, 80),
                Button(IDOK, kOk, 137, 205),
                Button(IDCANCEL, kCancel, 197, 205),
            },
    };
}

// Lead-in and lead-out: each on or off, its side and its radius.
ui::DialogTemplate LeadInDialog() {
    // The right half repeats the left one shifted by 128: 7 becomes 135, 15 becomes 143, 55
    // becomes 183 and 70 becomes 198. A change to one half needs the same change in the other to
    // keep them aligned. Each half has its own pair of side choices, and the true on each "Left"
    // keeps the pairs apart. The controls are listed half by half, so the tab key finishes the
    // lead-in before it reaches the lead-out.
    return {
        .id = kDlgLeadIn,
        .caption = {"Lead-in/Lead-out", "Ein-/Auslauf", "Entrada/Salida", "Entrée/Sortie"},
        .rect = {0, 0, 262, 82},
        .controls =
            {
                Check(kCtlLeadInCheck, {"Lead-in:", "Einlauf:", "Entrada:", "Entrée :"}, 7, 7, 115),
                Radio(kCtlLeadInLeft, kLeft, 15, 21, 50, true),
                Radio(kCtlLeadInRight, kRight, 70, 21, 52, false),
                Label(kRadius, 15, 36, 38),
                Edit(kCtlLeadInRadius, 55, 36, 67),
                Check(kCtlLeadOutCheck, {"Lead-out:", "Auslauf:", "Salida:", "Sortie :"}, 135, 7,
                      115),
                Radio(kCtlLeadOutLeft, kLeft, 143, 21, 50, true),
                Radio(kCtlLeadOutRight, kRight, 198, 21, 52, false),
                Label(kRadius, 143, 36, 38),
                Edit(kCtlLeadOutRadius, 183, 36, 67),
                Button(IDOK, kOk, 139, 61),
                Button(IDCANCEL, kCancel, 199, 61),
            },
    };
}

// Text to curves: layer, position, height, weight, italic and font on top; below them either
// the text or, with "Text Sequence", the numbered grid's fields. The dialog moves the text up
// into the sequence fields' rows when it opens and shortens itself by as much, so the
// template holds the text below them. The weight names are the same in every language.
ui::DialogTemplate TextDialog() {
    // WantReturn makes Enter start a new line in the text. Without it Enter would press the
    // default button, OK, and close the dialog in the middle of typing. The scroll bars are there
    // for text that is longer or wider than the box.
    constexpr uint32_t kMultiLineText =
        kField | Style::MultiLine | Style::WantReturn | Style::VScroll | Style::HScroll;
    // The names run from the thinnest to the heaviest, and the list that shows them is not Sorted,
    // so that order is kept: Thin is entry 0, Normal 3 and Bold 6. Sorting it, or inserting a name
    // in between, would shift the entries for any code that goes by their index.
    const std::vector<LocalText> weights = {{"Thin"},   {"Extra Light"}, {"Light"},
                                            {"Normal"}, {"Medium"},      {"SemiBold"},
                                            {"Bold"},   {"Ultra Bold"},  {"Heavy"}};
    // The five labels of the sequence fields have ids, unlike the other labels, so that the
    // dialog's code can reach them together with their fields. Those rows lie at 118, 137 and 156,
    // and the text box starts below them at 176 and ends at 227, 7 above the bottom. A sequence
    // row that is moved or added therefore shifts the text box and the dialog's height too. The
    // layer box lacks DropList, so a name can be typed as well as picked; the weight box has it
    // and accepts only its own entries.
    return {
        .id = kDlgText,
        .caption = {"Text", "Text", "Texto", "Texte"},
        .rect = {0, 0, 380, 234},
        .controls =
            {
                Label({"&Layer:", "&Ebene:", "&Capa:", "&Calque :"}, 7, 7, 58),
                {kCtlTextLayer,
                 ControlKind::ComboBox,
                 {},
                 {68, 7, 120, 90},
                 Style::TabStop | Style::Sorted | Style::VScroll},
                Label({"&Position", "&Position", "&Posición", "&Position"}, 7, 26, 58),
                Label({"X:"}, 68, 26, 10),
                Edit(kCtlTextPosX, 80, 26, 50),
                Label({"Y:"}, 136, 26, 10),
                Edit(kCtlTextPosY, 148, 26, 50),
                Label({"&Height:", "&Höhe:", "&Altura:", "&Hauteur :"}, 7, 45, 58),
                Edit(kCtlTextHeight, 68, 45, 62),
                Label({"&Weight:", "&Stärke:", "&Grosor:", "&Graisse :"}, 7, 64, 58),
                {kCtlTextWeight,
                 ControlKind::ComboBox,
                 {},
                 {68, 64, 90, 120},
                 Style::TabStop | Style::DropList | Style::VScroll,
                 0,
                 weights},
                Check(kCtlTextItalic, {"&Italic", "&Kursiv", "&Cursiva", "&Italique"}, 68, 83, 120),
                Check(kCtlTextSequence,
                      {"Text &Sequence", "Text&folge", "&Secuencia de texto", "&Séquence de texte"},
                      68, 99, 130),
                Label({"&Font:", "Sc&hrift:", "&Fuente:", "&Police :"}, 206, 5, 100),
                {kCtlTextFontList,
                 ControlKind::ListBox,
                 {},
                 {206, 18, 110, 92},
                 Style::TabStop | Style::Sorted | Style::VScroll | Style::Border},
                Button(IDOK, kOk, 317, 7),
                Button(IDCANCEL, kCancel, 317, 25),
                Label({"P&refix:", "&Präfix:", "P&refijo:", "P&réfixe :"}, 7, 118, 58,
                      kCtlTextPrefixLabel),
                Edit(kCtlTextPrefix, 68, 118, 50),
                Label({"Start &value:", "Start&wert:", "&Valor inicial:", "&Valeur initiale :"},
                      124, 118, 70, kCtlTextValueLabel),
                Edit(kCtlTextValue, 196, 118, 40),
                Label({"P&ostfix:", "Post&fix:", "S&ufijo:", "S&uffixe :"}, 242, 118, 40,
                      kCtlTextPostfixLabel),
                Edit(kCtlTextPostfix, 284, 118, 50),
                Label({"&Count X/Y:", "&Anzahl X/Y:", "&Cantidad X/Y:", "&Nombre X/Y :"}, 7, 137,
                      58, kCtlTextCountLabel),
                Edit(kCtlTextCountX, 68, 137, 40),
                Edit(kCtlTextCountY, 114, 137, 40),
                Label({"S&tep X/Y:", "Sc&hritt X/Y:", "&Paso X/Y:", "P&as X/Y :"}, 7, 156, 58,
                      kCtlTextStepLabel),
                Edit(kCtlTextStepX, 68, 156, 62),
                Edit(kCtlTextStepY, 136, 156, 62),
                {kCtlTextText, ControlKind::Edit, {}, {7, 176, 327, 51}, kMultiLineText},
            },
        .defaultButton = IDOK,
    };
}

// One curve point: its position and its type (the list is filled when the dialog opens).
ui::DialogTemplate EditPointDialog() {
    // The type box is a DropList, so a value can be picked but not typed. Its height of 90 counts
    // the opened list, as is usual for Windows combo boxes, which is why 47 + 90 = 137 may exceed
    // the dialog's own height of 70. With IDOK as the default button, Enter in a coordinate field
    // accepts the dialog.
    return {
        .id = kDlgEditPoint,
        .caption = {"Point", "Punkt", "Punto", "Point"},
        .rect = {0, 0, 200, 70},
        .controls =
            {
                Label({"X:"}, 7, 7, 15),
                Edit(kCtlEditPointX, 27, 7, 95),
                Label({"Y:"}, 7, 26, 15),
                Edit(kCtlEditPointY, 27, 26, 95),
                Label({"&Type:", "&Typ:", "&Tipo:", "&Type :"}, 7, 47, 40),
                {kCtlEditPointType,
                 ControlKind::ComboBox,
                 {},
                 {50, 47, 72, 90},
                 Style::TabStop | Style::DropList | Style::VScroll},
                Button(IDOK, kOk, 137, 7),
                Button(IDCANCEL, kCancel, 137, 25),
            },
        .defaultButton = IDOK,
    };
}

// One registration mark: the layer it goes into (chosen or typed), its centre and diameter.
ui::DialogTemplate AddRegmarkDialog() {
    // Rows follow each other at 19 (7, 26, 45, 64), and the labels end at 57, just before the
    // fields at 60. The layer box is Sorted, so its entries appear by name and not in the order in
    // which they are added; code that fills it can't take an entry's index for a layer number.
    return {
        .id = kDlgAddRegmark,
        .caption = {"Add Regmark", "Passermarke hinzufügen", "Añadir marca de registro",
                    "Ajouter un repère"},
        .rect = {0, 0, 220, 90},
        .controls =
            {
                Label({"&Layer:", "&Ebene:", "&Capa:", "&Calque :"}, 7, 7, 50),
                {kCtlAddRegmarkLayer,
                 ControlKind::ComboBox,
                 {},
                 {60, 7, 90, 90},
                 Style::TabStop | Style::Sorted | Style::VScroll},
                Label({"X:"}, 7, 26, 50),
                Edit(kCtlAddRegmarkX, 60, 26, 90),
                Label({"Y:"}, 7, 45, 50),
                Edit(kCtlAddRegmarkY, 60, 45, 90),
                Label({"&Size:", "&Größe:", "&Tamaño:", "&Taille :"}, 7, 64, 50),
                Edit(kCtlAddRegmarkSize, 60, 64, 90),
                Button(IDOK, kOk, 157, 7),
                Button(IDCANCEL, kCancel, 157, 25),
            },
        .defaultButton = IDOK,
    };
}

}  // namespace

// A new dialog function has to be entered here as well, because nothing outside this file can call
// it directly. Each call builds the templates afresh and hands them to the caller, who may change
// them without affecting later calls.
std::vector<ui::DialogTemplate> EditingDialogTemplates() {
    return {EditJobDialog(),   EditOptionsDialog(), MirrorDialog(), RotateDialog(),
            MoveDialog(),      LocatorDialog(),     LeadInDialog(), TextDialog(),
            EditPointDialog(), AddRegmarkDialog()};
}

}  // namespace resources
