// The job editor's dialog templates. Texts: English, German, Spanish, French (an empty
// translation shows the English text). Sizes leave room for the longest translation.
#include <utility>

#include "platform/ui/Constants.h"
#include "resources/common/CommonDialogTemplates.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

using ui::ControlKind;
using namespace common_ids;
namespace Style = ui::Style;

// Both button texts are shared by the builders below, so a change here shows in every dialog that
// uses them. The narrowest button carrying this one is 50 units wide, and a longer translation has
// to fit that width.
const ui::LocalText kCancel{"Cancel", "Abbrechen", "Cancelar", "Annuler"};
// For IDOK buttons that simply accept the dialog. Where IDOK stands for another action, as in the
// long job dialog and the text dialog, the builder writes its own caption next to the same id.
const ui::LocalText kOk{"OK", "OK", "Aceptar", "OK"};

// The progress window of long operations: bar, percentage, a spare text line and Cancel.
ui::DialogTemplate progressDialog() {
    // The bar, the percentage and the spare line each have an id of their own, because they change
    // while the operation runs; the " 0 %" is only the starting text. The percentage ends at x 37
    // and the spare line runs from 40 to 193, the right edge of the bar. No default button is
    // named, so the template marks nothing for Enter to press. Cancel is centred: (200 - 50) / 2 =
    // 75.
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

// One layer's name, colour, tool and cutting parameters (or those of several layers at once).
// Fields stand at x 104; the "(mm/sec)" and "(1-4)" units stand right of the second speed and
// acceleration fields, whose place they take when those are not used.
ui::DialogTemplate editLayerDialog() {
    using namespace editor_ids;
    // The columns follow from each other: a 44 unit field at 104 ends at 148, and a gap of 4 gives
    // 152 for the second field, which ends at 196, so the units start at 200. Labels end at 7 + 94
    // = 101, just short of the fields. Change one width and the columns to its right have to move
    // with it.
    constexpr int16_t kLabelX = 7;
    constexpr int16_t kLabelWidth = 94;
    constexpr int16_t kFieldX = 104;
    constexpr int16_t kField2X = 152;
    constexpr int16_t kUnitX = 200;
    constexpr uint32_t kEdit = Style::TabStop | Style::Border;
    // The id is a parameter because a parameter's label may have to be found again together with
    // its field; labels that stay as they are pass IDC_STATIC. The text is set 2 units below the
    // row, which centres its 9 units on a 13 unit field. The cast is needed because int16_t plus
    // int gives int, which a braced initialiser will not narrow back.
    auto label = [&](int32_t id, ui::LocalText text, int16_t y) {
        return ui::ControlTemplate{id,
                                   ControlKind::Static,
                                   std::move(text),
                                   {kLabelX, static_cast<int16_t>(y + 2), kLabelWidth, 9}};
    };
    // Takes x, unlike the label helper, because a unit stands right of the first field (152) in
    // most rows but right of the second (200) for velocity and acceleration. It uses the same 2
    // unit drop, so label, field and unit of a row share one line of text.
    auto unit = [&](int32_t id, ui::LocalText text, int16_t x, int16_t y) {
        return ui::ControlTemplate{
            id, ControlKind::Static, std::move(text), {x, static_cast<int16_t>(y + 2), 52, 9}};
    };
    // Takes the row's y unchanged: the field is the tallest part of a row, and labels and units
    // are centred on it. Callers therefore pass the same y to all three helpers.
    auto edit = [&](int32_t id, int16_t x, int16_t y, int16_t width) {
        return ui::ControlTemplate{id, ControlKind::Edit, {}, {x, y, width, 13}, kEdit};
    };
    // Kept as named constants because several rows repeat them. The helper takes its text by
    // value, so each use works on a copy and these stay intact for the next row.
    const ui::LocalText ms{"(ms)"};
    const ui::LocalText percent{"(%)"};
    // Rows are listed from top to bottom, each label directly before its field, and the list keeps
    // that order in the template. The tool list's rectangle is 90 high and so runs across the rows
    // below it; that height is room for the opened list, not for the closed field. The wait time
    // label at y 111 has no field beside it: it is the heading of the four rows that the loop
    // below adds.
    std::vector<ui::ControlTemplate> controls = {
        label(IDC_STATIC, {"&Name:", "&Name:", "&Nombre:", "&Nom :"}, 7),
        edit(kCtlEditLayerName, kFieldX, 7, 110),
        {kCtlEditLayerColor,
         ControlKind::PushButton,
         {"&Color", "&Farbe", "&Color", "&Couleur"},
         {220, 6, 62, 15},
         Style::TabStop},
        label(IDC_STATIC, {"&Tool:", "&Werkzeug:", "&Herramienta:", "&Outil :"}, 25),
        {kCtlEditLayerTool,
         ControlKind::ComboBox,
         {},
         {kFieldX, 25, 110, 90},
         Style::TabStop | Style::DropList | Style::VScroll},
        label(kCtlEditLayerPenLabel, {"&Pen:", "&Stift:", "&Pluma:", "&Plume :"}, 43),
        edit(kCtlEditLayerPen, kFieldX, 43, 44),
        unit(kCtlEditLayerPenRange, {"(1-8)"}, kField2X, 43),
        label(kCtlEditLayerVelocityLabel,
              {"&Velocity:", "&Geschwindigkeit:", "&Velocidad:", "&Vitesse :"}, 60),
        edit(kCtlEditLayerVelocity, kFieldX, 60, 44),
        edit(kCtlEditLayerVelocity2, kField2X, 60, 44),
        unit(kCtlEditLayerVelocityUnit, {"(mm/sec)", "(mm/s)", "(mm/s)", "(mm/s)"}, kUnitX, 60),
        label(kCtlEditLayerAccelerationLabel,
              {"&Acceleration:", "&Beschleunigung:", "&Aceleración:", "&Accélération :"}, 77),
        edit(kCtlEditLayerAcceleration, kFieldX, 77, 44),
        edit(kCtlEditLayerAcceleration2, kField2X, 77, 44),
        unit(kCtlEditLayerAccelerationRange, {"(1-4)"}, kUnitX, 77),
        label(kCtlEditLayerPressureLabel,
              {"&Knife pressure:", "&Messerdruck:", "&Presión de cuchilla:",
               "&Pression du couteau :"},
              94),
        edit(kCtlEditLayerPressure, kFieldX, 94, 44),
        unit(kCtlEditLayerPressureUnit, {"(gram)", "(Gramm)", "(gramos)", "(grammes)"}, kField2X,
             94),
        label(kCtlEditLayerWaitLabel,
              {"&Wait time:", "&Wartezeit:", "&Tiempo de espera:", "&Temps d'attente :"}, 111),
    };
    // The index here is the offset that the loop adds to the first label, field and unit id.
    // Reordering the names without the ids would put a caption beside another wait time's field.
    const ui::LocalText waitNames[4] = {
        {"Before pen down", "Vor dem Absenken", "Antes de bajar", "Avant la descente"},
        {"After pen down", "Nach dem Absenken", "Después de bajar", "Après la descente"},
        {"Before pen up", "Vor dem Anheben", "Antes de subir", "Avant la montée"},
        {"After pen up", "Nach dem Anheben", "Después de subir", "Après la montée"},
    };
    // Adds the rows at y 124, 139, 154 and 169. The three id series must each be four consecutive
    // numbers, because the loop counts up from the first: for n = 2 it uses kCtlEditLayerWait1 + 2
    // at y 154. The last field ends at 169 + 13 = 182, which leaves 6 units before the Z-axis row
    // at 188.
    for (int16_t n = 0; n < 4; ++n) {
        const auto y = static_cast<int16_t>(124 + 15 * n);
        // Built by hand and not with the label helper, because these captions are indented to x 15
        // below their heading. The width of 86 makes them end at 101, the same right edge as the
        // other labels.
        controls.push_back({kCtlEditLayerWait1Label + n,
                            ControlKind::Static,
                            waitNames[n],
                            {15, static_cast<int16_t>(y + 2), 86, 9}});
        controls.push_back(edit(kCtlEditLayerWait1 + n, kFieldX, y, 44));
        controls.push_back(unit(kCtlEditLayerWait1Unit + n, ms, kField2X, y));
    }
    // These controls wait in an array until the loop has run, so that the wait rows keep their
    // place between the heading and the Z-axis rows. Both buttons end at or before x 282, level
    // with the colour button above, which leaves the 7 unit margin of the 289 wide dialog.
    const ui::ControlTemplate rest[] = {
        label(kCtlEditLayerZUpLabel,
              {"&Z-Axis up:", "&Z-Achse oben:", "Eje &Z arriba:", "Axe &Z haut :"}, 188),
        edit(kCtlEditLayerZUp, kFieldX, 188, 70),
        label(kCtlEditLayerZDownLabel,
              {"Z-Axis down:", "Z-Achse unten:", "Eje Z abajo:", "Axe Z bas :"}, 204),
        edit(kCtlEditLayerZDown, kFieldX, 204, 70),
        label(kCtlEditLayerLaserPowerLabel,
              {"Laser Power:", "Laserleistung:", "Potencia del láser:", "Puissance laser :"}, 221),
        edit(kCtlEditLayerLaserPower, kFieldX, 221, 44),
        unit(kCtlEditLayerLaserPowerUnit, percent, kField2X, 221),
        label(kCtlEditLayerMinimalPowerLabel,
              {"Minimal Power:", "Mindestleistung:", "Potencia mínima:", "Puissance minimale :"},
              237),
        edit(kCtlEditLayerMinimalPower, kFieldX, 237, 44),
        unit(kCtlEditLayerMinimalPowerUnit, percent, kField2X, 237),
        label(kCtlEditLayerLaserFrequencyLabel,
              {"Laser Frequency:", "Laserfrequenz:", "Frecuencia del láser:", "Fréquence laser :"},
              253),
        edit(kCtlEditLayerLaserFrequency, kFieldX, 253, 44),
        unit(kCtlEditLayerLaserFrequencyUnit, {"(Hz)"}, kField2X, 253),
        {IDOK,
         ControlKind::PushButton,
         kOk,
         {166, 275, 56, 14},
         Style::TabStop | Style::DefaultButton},
        {IDCANCEL, ControlKind::PushButton, kCancel, {226, 275, 56, 14}, Style::TabStop},
    };
    // An array has no members of its own to give a range, hence std::begin and std::end. The
    // elements are const and are therefore copied, not moved, into the list.
    controls.insert(controls.end(), std::begin(rest), std::end(rest));
    // Designated initialisers have to keep the order in which DialogTemplate declares its members;
    // those left out, such as resizable, take their defaults. IDOK is named twice, by the button's
    // DefaultButton style and by defaultButton here, and the two must agree. The height is the
    // buttons' lower edge plus the margin: 275 + 14 + 7 = 296.
    return {
        .id = kDlgEditLayer,
        .caption = {"Edit Layer", "Ebene bearbeiten", "Editar capa", "Modifier le calque"},
        .rect = {0, 0, 289, 296},
        .controls = controls,
        .defaultButton = IDOK,
    };
}

// One value asked under a title and two lines of explanation.
ui::DialogTemplate enterStringDialog() {
    // Both explanation lines are empty here and have ids of their own, so whatever they are to say
    // has to be set when the dialog is opened. Each is a single 9 unit line; a longer explanation
    // has to be split between the two. The buttons are centred as a pair: 53 units stay free left
    // of OK and right of Cancel.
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

// A text sent around the tables: its label, its field and the button of its command menu.
void addTableText(std::vector<ui::ControlTemplate>& controls, int16_t y, ui::LocalText label,
                  int32_t field, int32_t menuButton) {
    // Appends three controls, so the order of the calls decides the order in the dialog. A block
    // is 23 units high, a label line and a 13 unit field starting 10 below it, which fits the
    // callers' step of 25. The label spans the full 326 units, from x 7 to 333, above both the
    // field and the button.
    controls.push_back({IDC_STATIC, ControlKind::Static, std::move(label), {7, y, 326, 9}});
    // The Group style starts a new group at this field. It matters most for the first block, which
    // comes after the search area radio buttons: without it their group would run on into the text
    // fields. The field ends at 311, 4 units before the button.
    controls.push_back({field,
                        ControlKind::Edit,
                        {},
                        {7, static_cast<int16_t>(y + 10), 304, 13},
                        Style::TabStop | Style::Border | Style::Group});
    // The button belongs to the field just before it only by position and by the pair of ids
    // passed in, so a caller must not mix ids of two texts. It ends at 315 + 18 = 333, flush with
    // the label above.
    controls.push_back({menuButton,
                        ControlKind::PushButton,
                        {">"},
                        {315, static_cast<int16_t>(y + 10), 18, 13},
                        Style::TabStop});
}

// The production options: plotter, camera offset, extended search, table texts.
ui::DialogTemplate prodOptionsDialog() {
    using namespace editor_ids;
    // Held in a variable, not returned at once, because the table texts and the lower buttons are
    // appended afterwards. The fixed part reaches down to y 126, where the search box ends. Among
    // the three radius choices only the first has Group and TabStop, which makes them one group
    // with a single tab stop; a further choice belongs directly behind them, without Group. Texts
    // that are never addressed share IDC_STATIC, so that id cannot be used to find a control.
    ui::DialogTemplate dialog{
        .id = kDlgProdOptions,
        .caption = {"Production options", "Produktionsoptionen", "Opciones de producción",
                    "Options de production"},
        .rect = {0, 0, 340, 271},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Plotter:", "&Plotter:", "&Plóter:", "&Traceur :"},
                 {7, 9, 60, 9}},
                {kCtlProdOptionsPlotter,
                 ControlKind::ComboBox,
                 {},
                 {70, 7, 160, 120},
                 Style::TabStop | Style::DropList | Style::VScroll},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Length (X):", "Länge (X):", "Longitud (X):", "Longueur (X) :"},
                 {7, 27, 60, 9}},
                {kCtlProdOptionsTableX,
                 ControlKind::Edit,
                 {},
                 {70, 25, 60, 13},
                 Style::TabStop | Style::Border},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Height (Y):", "Höhe (Y):", "Altura (Y):", "Hauteur (Y) :"},
                 {140, 27, 60, 9}},
                {kCtlProdOptionsTableY,
                 ControlKind::Edit,
                 {},
                 {205, 25, 60, 13},
                 Style::TabStop | Style::Border},
                {IDC_STATIC,
                 ControlKind::GroupBox,
                 {"Camera offset", "Kameraversatz", "Desplazamiento de la cámara",
                  "Décalage de la caméra"},
                 {7, 44, 326, 32}},
                {IDC_STATIC, ControlKind::Static, {"X:"}, {14, 58, 12, 9}},
                {kCtlProdOptionsCameraX,
                 ControlKind::Edit,
                 {},
                 {28, 56, 60, 13},
                 Style::TabStop | Style::Border},
                {IDC_STATIC, ControlKind::Static, {"Y:"}, {96, 58, 12, 9}},
                {kCtlProdOptionsCameraY,
                 ControlKind::Edit,
                 {},
                 {110, 56, 60, 13},
                 Style::TabStop | Style::Border},
                {kCtlProdOptionsMeasure,
                 ControlKind::PushButton,
                 {"Measure", "Messen", "Medir", "Mesurer"},
                 {190, 55, 64, 14},
                 Style::TabStop},
                {kCtlProdOptionsCheck,
                 ControlKind::PushButton,
                 {"Check", "Prüfen", "Comprobar", "Vérifier"},
                 {260, 55, 64, 14},
                 Style::TabStop},
                {IDC_STATIC,
                 ControlKind::GroupBox,
                 {"Extended Search for Regmarks", "Erweiterte Suche nach Passermarken",
                  "Búsqueda ampliada de marcas de registro", "Recherche étendue des repères"},
                 {7, 82, 326, 44}},
                {kCtlProdOptionsExtendedEnable,
                 ControlKind::CheckBox,
                 {"&Enable", "&Ein", "&Activar", "&Activer"},
                 {14, 95, 70, 10},
                 Style::TabStop | Style::AutoCheck},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"&Regmark Diameter:", "&Markendurchmesser:", "&Diámetro de marca:",
                  "&Diamètre du repère :"},
                 {90, 96, 80, 9}},
                {kCtlProdOptionsRegmarkDiameter,
                 ControlKind::Edit,
                 {},
                 {172, 94, 60, 13},
                 Style::TabStop | Style::Border},
                {kCtlProdOptionsArea2Radius,
                 ControlKind::RadioButton,
                 {"2 * Radius", "2 * Radius", "2 * radio", "2 * rayon"},
                 {14, 110, 70, 10},
                 Style::TabStop | Style::Group | Style::AutoCheck},
                {kCtlProdOptionsArea35Radius,
                 ControlKind::RadioButton,
                 {"3.5 * Radius", "3.5 * Radius", "3.5 * radio", "3.5 * rayon"},
                 {90, 110, 70, 10},
                 Style::AutoCheck},
                {kCtlProdOptionsArea5Radius,
                 ControlKind::RadioButton,
                 {"5 * Radius", "5 * Radius", "5 * radio", "5 * rayon"},
                 {172, 110, 70, 10},
                 Style::AutoCheck},
            },
        .defaultButton = IDOK,
    };
    // The four blocks stand at y 132, 157, 182 and 207. The first begins 6 units below the search
    // box. Inserting a block means moving all that follows by 25 and raising the dialog's height
    // of 271 by as much.
    addTableText(dialog.controls, 132,
                 {"Before &First table:", "Vor dem &ersten Tisch:", "Antes de la &primera mesa:",
                  "Avant la &première table :"},
                 kCtlProdOptionsBeforeFirst, kCtlProdOptionsMenuBeforeFirst);
    // Going by the labels, the first and the last table have texts of their own. With three
    // tables, "Before First" belongs to table 1 and this one to tables 2 and 3.
    addTableText(
        dialog.controls, 157,
        {"&Before tables (apart from first):", "&Vor jedem Tisch (außer dem ersten):",
         "A&ntes de cada mesa (salvo la primera):", "Avant &chaque table (sauf la première) :"},
        kCtlProdOptionsBeforeTables, kCtlProdOptionsMenuBeforeTables);
    // The counterpart at the other end: with three tables it belongs to tables 1 and 2, and "After
    // Last" to table 3.
    addTableText(
        dialog.controls, 182,
        {"&After tables (apart from last):", "&Nach jedem Tisch (außer dem letzten):",
         "&Después de cada mesa (salvo la última):", "&Après chaque table (sauf la dernière) :"},
        kCtlProdOptionsAfterTables, kCtlProdOptionsMenuAfterTables);
    // This block ends at 207 + 23 = 230, and the check box after it starts at 234.
    addTableText(dialog.controls, 207,
                 {"After &Last table:", "Nach dem &letzten Tisch:", "Después de la ú&ltima mesa:",
                  "Après la &dernière table :"},
                 kCtlProdOptionsAfterLast, kCtlProdOptionsMenuAfterLast);
    // From here on the controls have no label of their own and are appended directly. They lie
    // below the last text block, so a change in the number of blocks moves them too.
    dialog.controls.push_back({kCtlProdOptionsFeedAfterTable,
                               ControlKind::CheckBox,
                               {"Feed after table", "Vorschub nach dem Tisch",
                                "Avance después de la mesa", "Avance après la table"},
                               {7, 234, 160, 10},
                               Style::TabStop | Style::AutoCheck});
    // Load and Save stand at the left margin, OK and Cancel end at the right one, with the gap
    // from 131 to 209 between the pairs. All four share y 250, and 250 + 14 + 7 gives the dialog
    // height of 271.
    dialog.controls.push_back({kCtlProdOptionsLoad,
                               ControlKind::PushButton,
                               {"L&oad", "&Laden", "&Cargar", "C&harger"},
                               {7, 250, 60, 14},
                               Style::TabStop});
    dialog.controls.push_back({kCtlProdOptionsSave,
                               ControlKind::PushButton,
                               {"&Save", "&Speichern", "&Guardar", "&Enregistrer"},
                               {71, 250, 60, 14},
                               Style::TabStop});
    // The DefaultButton style here matches the defaultButton already set when the dialog variable
    // was made; the id is named there before the button itself is in the list.
    dialog.controls.push_back({IDOK,
                               ControlKind::PushButton,
                               kOk,
                               {209, 250, 60, 14},
                               Style::TabStop | Style::DefaultButton});
    dialog.controls.push_back(
        {IDCANCEL, ControlKind::PushButton, kCancel, {273, 250, 60, 14}, Style::TabStop});
    return dialog;
}

// The production manager: placement and size, copies and steps, registration, the material,
// the knives of the four pens, and the production mode (a recent options file).
ui::DialogTemplate ProdDialog() {
    using namespace editor_ids;
    // Four style sets for the kinds of input in this dialog. The two for combo boxes differ only
    // in DropList: the fixed choices have it, while the offset, width and height boxes do not,
    // since a length need not be one of the listed entries.
    constexpr uint32_t kField = Style::TabStop | Style::Border;
    constexpr uint32_t kCheck = Style::TabStop | Style::AutoCheck;
    constexpr uint32_t kLengthCombo = Style::TabStop | Style::VScroll;
    constexpr uint32_t kDropList = Style::TabStop | Style::DropList | Style::VScroll;
    // Adds 2 to y to centre the text on a 13 unit field, so callers pass the y of the row. The id
    // is fixed to IDC_STATIC: a text that must be found later cannot be made with this helper.
    auto label = [](ui::LocalText text, int16_t x, int16_t y, int16_t width) {
        return ui::ControlTemplate{IDC_STATIC,
                                   ControlKind::Static,
                                   std::move(text),
                                   {x, static_cast<int16_t>(y + 2), width, 9}};
    };
    // Takes y as it stands, the row's top edge. Where a field needs more than the plain style, as
    // the scale and the X step do to open a group after radio buttons, the control is written out
    // in full.
    auto field = [&](int32_t id, int16_t x, int16_t y, int16_t width) {
        return ui::ControlTemplate{id, ControlKind::Edit, {}, {x, y, width, 13}, kField};
    };
    // Does not shift y, unlike the label helper, so a check box beside a field gets a y that is 2
    // larger. In the row at 16, the label and the field are passed 16 and the "Calculate" check
    // 18, which lines up the texts.
    auto check = [&](int32_t id, ui::LocalText text, int16_t x, int16_t y, int16_t width) {
        return ui::ControlTemplate{
            id, ControlKind::CheckBox, std::move(text), {x, y, width, 10}, kCheck};
    };
    // A group box is only a frame and a title; it does not shift what stands in it. The controls
    // inside are given in dialog coordinates, so moving a box means moving each of them as well.
    auto group = [](ui::LocalText text, int16_t x, int16_t y, int16_t width, int16_t height) {
        return ui::ControlTemplate{
            IDC_STATIC, ControlKind::GroupBox, std::move(text), {x, y, width, height}};
    };
    // Two columns, x 7 to 217 and 223 to 433, with 4 units between boxes. The left boxes must add
    // up to the right one: Position 50, a gap of 4 and Size 84 make the 138 of Copies, so both
    // columns end at y 142. Registration and Material then share y 146 to 232, and Knives spans
    // both columns from 236 to 298. Radio buttons form a group from the one with Group onward, and
    // the edit behind them carries Group to end it. Combo heights include the opened list and
    // overlap the rows below.
    std::vector<ui::ControlTemplate> controls = {
        // Position.
        group({"Position", "Position", "Posición", "Position"}, 7, 4, 210, 50),
        label({"Offset &X:", "Versatz &X:", "Desplaz. &X:", "Décalage &X :"}, 14, 16, 66),
        {kCtlProdOffsetX, ControlKind::ComboBox, {}, {82, 16, 76, 80}, kLengthCombo},
        label({"Offset &Y:", "Versatz &Y:", "Desplaz. &Y:", "Décalage &Y :"}, 14, 34, 66),
        {kCtlProdOffsetY, ControlKind::ComboBox, {}, {82, 34, 76, 80}, kLengthCombo},
        check(kCtlProdUpdateOffset, {"Update", "Nachführen", "Actualizar", "Corriger"}, 162, 18,
              52),
        // Size.
        group({"Size", "Größe", "Tamaño", "Taille"}, 7, 58, 210, 84),
        {kCtlProdSizeScale,
         ControlKind::RadioButton,
         {"&Scale:", "&Skalierung:", "&Escala:", "É&chelle :"},
         {14, 72, 66, 10},
         Style::TabStop | Style::Group | Style::AutoCheck},
        {kCtlProdSizeWidth,
         ControlKind::RadioButton,
         {"&Width:", "&Breite:", "&Anchura:", "&Largeur :"},
         {14, 90, 66, 10},
         Style::AutoCheck},
        {kCtlProdSizeHeight,
         ControlKind::RadioButton,
         {"&Height:", "&Höhe:", "A&ltura:", "&Hauteur :"},
         {14, 108, 66, 10},
         Style::AutoCheck},
        {kCtlProdScale, ControlKind::Edit, {}, {82, 70, 76, 13}, kField | Style::Group},
        label({"%"}, 162, 70, 12),
        {kCtlProdWidth, ControlKind::ComboBox, {}, {82, 88, 76, 80}, kLengthCombo},
        {kCtlProdHeight, ControlKind::ComboBox, {}, {82, 106, 76, 80}, kLengthCombo},
        check(kCtlProdUseWorkArea,
              {"&Use WorkArea", "&Arbeitsbereich verwenden", "&Usar área de trabajo",
               "&Utiliser la zone de travail"},
              14, 126, 196),
        // Copies.
        group({"Copies", "Kopien", "Copias", "Copies"}, 223, 4, 210, 138),
        label({"Total:", "Gesamt:", "Total:", "Total :"}, 230, 16, 60),
        field(kCtlProdTotalCopies, 292, 16, 40),
        check(kCtlProdCalculate, {"Calculate", "Berechnen", "Calcular", "Calculer"}, 340, 18, 88),
        label({"Steps X:", "Anzahl X:", "Pasos X:", "Pas X :"}, 230, 34, 60),
        field(kCtlProdStepsX, 292, 34, 40),
        label({"Steps Y:", "Anzahl Y:", "Pasos Y:", "Pas Y :"}, 230, 52, 60),
        field(kCtlProdStepsY, 292, 52, 40),
        {kCtlProdStepSize,
         ControlKind::RadioButton,
         {"Step Si&ze", "Schritt&weite", "&Tamaño de paso", "Ta&ille du pas"},
         {230, 72, 96, 10},
         Style::TabStop | Style::Group | Style::AutoCheck},
        {kCtlProdStepDistance,
         ControlKind::RadioButton,
         {"&Distance", "&Abstand", "&Distancia", "&Distance"},
         {330, 72, 96, 10},
         Style::AutoCheck},
        label({"X:"}, 230, 86, 12),
        {kCtlProdStepX, ControlKind::Edit, {}, {244, 86, 76, 13}, kField | Style::Group},
        label({"Y:"}, 330, 86, 12),
        field(kCtlProdStepY, 344, 86, 76),
        check(kCtlProdXBeforeY,
              {"Step Horizontal (X) before Vertical (Y)", "Erst horizontal (X), dann vertikal (Y)",
               "Horizontal (X) antes que vertical (Y)", "Horizontal (X) avant vertical (Y)"},
              230, 106, 196),
        check(kCtlProdSelectedLayers,
              {"Selected &Layers only", "Nur ausgewählte &Ebenen", "Sólo las &capas seleccionadas",
               "Calques sélectionnés &uniquement"},
              230, 124, 196),
        // Registration.
        group({"Registration", "Passermarken", "Registro", "Repérage"}, 7, 146, 210, 86),
        {kCtlProdRegistration, ControlKind::ComboBox, {}, {14, 158, 196, 100}, kDropList},
        check(kCtlProdManualRegistration,
              {"Manual registration", "Manuelle Passerung", "Registro manual", "Repérage manuel"},
              14, 178, 196),
        check(kCtlProdFurthestFirst,
              {"Furthest regmark first", "Entfernteste Marke zuerst", "Marca más lejana primero",
               "Repère le plus éloigné d'abord"},
              14, 196, 196),
        check(kCtlProdTrackDeviation,
              {"Track increasing deviation", "Zunehmender Abweichung folgen",
               "Seguir la desviación creciente", "Suivre l'écart croissant"},
              14, 214, 196),
        // Material.
        group({"Material", "Material", "Material", "Matière"}, 223, 146, 210, 86),
        {kCtlProdSheetMode, ControlKind::ComboBox, {}, {230, 158, 196, 60}, kDropList},
        label({"&Park pos.", "&Parkpos.", "Pos. &reposo", "Pos. &parcage"}, 230, 176, 60),
        field(kCtlProdParkX, 292, 176, 64),
        field(kCtlProdParkY, 362, 176, 64),
        label({"Feed Length", "Vorschublänge", "Long. de avance", "Long. d'avance"}, 230, 196, 60),
        field(kCtlProdFeedLength, 292, 196, 64),
        // Knives.
        group({"Knives", "Messer", "Cuchillas", "Lames"}, 7, 236, 426, 62),
        {kCtlProdKnifeWarning,
         ControlKind::Icon,
         {},
         {14, 250, 21, 20},
         0,
         common_ids::kIconKnifeWarning},
        {kCtlProdMoveCounter,
         ControlKind::PushButton,
         {"&Move Counter", "&Messerzähler", "&Contador", "&Compteurs"},
         {14, 278, 80, 14},
         Style::TabStop},
        // The production mode and the buttons.
        label({"Production mode:", "Produktionsmodus:", "Modo de producción:",
               "Mode de production :"},
              7, 306, 90),
        {kCtlProdProductionMode, ControlKind::ComboBox, {}, {100, 306, 116, 120}, kDropList},
        {kCtlProdOptions,
         ControlKind::PushButton,
         {"&Options", "&Optionen", "&Opciones", "&Options"},
         {223, 305, 66, 14},
         Style::TabStop},
        {IDOK,
         ControlKind::PushButton,
         kOk,
         {295, 305, 66, 14},
         Style::TabStop | Style::DefaultButton},
        {IDCANCEL, ControlKind::PushButton, kCancel, {367, 305, 66, 14}, Style::TabStop},
    };
    // The four pens: the knife's name and its counter in metres.
    const int32_t knives[4] = {kCtlProdKnifePen1, kCtlProdKnifePen2, kCtlProdKnifePen3,
                               kCtlProdKnifePen4};
    // Index for index the same pens as in the array of knife ids. Written out as lists, the ids
    // need not be consecutive, unlike in the dialogs that count up from a first id.
    const int32_t counters[4] = {kCtlProdCounterPen1, kCtlProdCounterPen2, kCtlProdCounterPen3,
                                 kCtlProdCounterPen4};
    // The first index is the pen, the second the language, in the order that LocalText takes them:
    // English, German, Spanish, French. The loop passes the four entries of a row one by one to
    // build the text.
    const char* const pens[4][4] = {{"Pen 1:", "Stift 1:", "Pluma 1:", "Plume 1 :"},
                                    {"Pen 2:", "Stift 2:", "Pluma 2:", "Plume 2 :"},
                                    {"Pen 3:", "Stift 3:", "Pluma 3:", "Plume 3 :"},
                                    {"Pen 4:", "Stift 4:", "Pluma 4:", "Plume 4 :"}};
    // Fills the box column by column, two pens in each: pen index 0 goes to (42, 248), 1 to (42,
    // 262), 2 to (240, 248) and 3 to (240, 262).
    for (int16_t pen = 0; pen < 4; ++pen) {
        // The left column starts at 42 to clear the warning icon, which covers x 14 to 35. The
        // right one starts at 240 and its last text ends at 240 + 168 + 12 = 420, inside the box
        // that ends at 433.
        auto x = static_cast<int16_t>(pen < 2 ? 42 : 240);
        // Even indexes take the upper line, odd ones the lower. The lower line's text ends at 262
        // + 2 + 9 = 273, above the counter button at 278.
        auto y = static_cast<int16_t>(pen % 2 == 0 ? 248 : 262);
        controls.push_back(
            label({pens[pen][0], pens[pen][1], pens[pen][2], pens[pen][3]}, x, y, 36));
        // Empty until the knife's name is filled in by way of this id. It is not made with the
        // label helper, which cannot give an id, so the 2 unit drop that the helper adds is
        // repeated here; without it the name would stand higher than the pen's caption.
        controls.push_back({knives[pen],
                            ControlKind::Static,
                            {},
                            {static_cast<int16_t>(x + 38), static_cast<int16_t>(y + 2), 70, 9}});
        // Right-aligned, so that counters of different length end at the same place, 2 units
        // before the "m." that follows: 152 + 56 = 208 against 210 in the left column.
        controls.push_back({counters[pen],
                            ControlKind::Static,
                            {},
                            {static_cast<int16_t>(x + 110), static_cast<int16_t>(y + 2), 56, 9},
                            Style::AlignRight});
        // Passes y without the 2, because the label helper adds it. Adding it here too would drop
        // the unit below its number.
        controls.push_back(label({"m."}, static_cast<int16_t>(x + 168), y, 12));
    }
    // The sheet modes.
    for (ui::ControlTemplate& control : controls) {
        // The entries are added afterwards, since the initialiser above gives only id, kind, text,
        // rectangle and style. The loop variable must be a non-const reference: with a copy, the
        // entries would be lost at the end of each pass. The list has no Sorted style, so the
        // entries keep this order and their positions are 0, 1 and 2; code that goes by the
        // position depends on it. The search has to come before the list is moved into the
        // template.
        if (control.id == kCtlProdSheetMode) {
            control.items = {
                {"One copy per sheet", "Eine Kopie pro Bogen", "Una copia por hoja",
                 "Une copie par feuille"},
                {"Multiple copies per sheet", "Mehrere Kopien pro Bogen", "Varias copias por hoja",
                 "Plusieurs copies par feuille"},
                {"RollFeed with registermarks", "Rollenvorschub mit Passermarken",
                 "Avance de rollo con marcas", "Avance rouleau avec repères"},
            };
        }
    }
    // The list is moved out here and must not be used afterwards, so any further change to the
    // controls belongs above this statement. The height of 326 is the button row's lower edge, 305
    // + 14 = 319, plus the margin of 7.
    return {
        .id = kDlgProd,
        .caption = {"Production Manager", "Produktionsmanager", "Administrador de producción",
                    "Gestionnaire de production"},
        .rect = {0, 0, 440, 326},
        .controls = std::move(controls),
        .defaultButton = IDOK,
    };
}

// A job longer than the table: the overlap and the feed positions in a preview that grows with
// the dialog.
ui::DialogTemplate LongJobDialog() {
    using namespace editor_ids;
    // The message holds a line break and its field is 20 units high, room for two lines of 9; a
    // translation must keep to two lines as well. IDOK is captioned "Run" but stays the accepting
    // button and the default. The buttons stand at the top right, above the preview, so that the
    // preview can use the full width from 7 to 323 and the height down to 193. Of the dialogs
    // built here this is the only one marked resizable.
    return {
        .id = kDlgLongJob,
        .caption = {"Long Job", "Langer Auftrag", "Trabajo largo", "Travail long"},
        .rect = {0, 0, 330, 200},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Job is longer than plottertable.\nSpecify feeding points.",
                  "Der Auftrag ist länger als der Plottertisch.\nVorschubpunkte festlegen.",
                  "El trabajo es más largo que la mesa.\nIndique los puntos de avance.",
                  "Le travail dépasse la table du traceur.\nIndiquez les points d'avance."},
                 {7, 7, 240, 20}},
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Overlap:", "Überlappung:", "Solapamiento:", "Chevauchement :"},
                 {7, 34, 64, 9}},
                {kCtlLongJobOverlap,
                 ControlKind::Edit,
                 {},
                 {74, 32, 76, 13},
                 Style::TabStop | Style::Border},
                {IDOK,
                 ControlKind::PushButton,
                 {"Run", "Start", "Ejecutar", "Lancer"},
                 {267, 7, 56, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {267, 25, 56, 14}, Style::TabStop},
                // Drawn by the dialog; disabled, so that a press on it is the dialog's, which
                // drags a position.
                {kCtlLongJobPreview,
                 ControlKind::PushButton,
                 {},
                 {7, 52, 316, 141},
                 Style::kOwnerDraw | Style::Disabled},
            },
        .defaultButton = IDOK,
        .resizable = true,
    };
}

// A question about deleting one item of several: Yes, Yes to All, No (default), Cancel.
ui::DialogTemplate confirmDeleteDialog() {
    // No is the default both by its style and by defaultButton, so pressing Enter without reading
    // deletes nothing; change both together or not at all. The message is empty here and gets its
    // text through its id; 36 units give it four lines of 9. In the icon's entry the 0 is the
    // style, written out only because the icon id comes after it. Four buttons of 70 with gaps of
    // 4 fill the width exactly: 7 + 4 * 70 + 3 * 4 = 299, and the margin of 7 makes 306.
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
    // The standard ids carry unusual captions: IDOK is the button for the simulated production and
    // IDCANCEL the one that quits. A caller that gets IDOK must not take it as a plain
    // confirmation. Quit is the default, by its style and by defaultButton, so Enter closes the
    // dialog and starts nothing. The field scrolls both ways, as log lines can be longer than its
    // 326 units.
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

// The tool editor: the tool list, the four texts with their command-menu buttons (bitmap, no
// text), and per parameter its Use check and default; the second speed and acceleration stand
// in a column of their own under the "Pen up:" heading.
ui::DialogTemplate EditToolsDialog() {
    using namespace editor_ids;
    // The layout is worked out from these values: a Use check starts at x 7 and is 122 wide, so it
    // ends at 129, just before the fields at 132. Rows begin at y 140, below the texts and the
    // "Pen up:" heading, and follow every 15 units.
    constexpr uint32_t kEdit = Style::TabStop | Style::Border;
    constexpr uint32_t kCheck = Style::TabStop | Style::AutoCheck;
    constexpr int16_t kFieldX = 132;
    constexpr int16_t kRowHeight = 15;
    constexpr int16_t kFirstRow = 140;
    // The list has to exist before the helpers below, which hold it by reference and append to it
    // directly. The order of the calls is therefore the order of the controls, and a call moved to
    // another place moves its controls in the list too.
    std::vector<ui::ControlTemplate> controls = {
        {IDC_STATIC,
         ControlKind::Static,
         {"&Tool:", "&Werkzeug:", "&Herramienta:", "&Outil :"},
         {7, 9, 60, 9}},
        {kCtlEditToolsTool,
         ControlKind::ComboBox,
         {},
         {70, 7, 160, 90},
         Style::TabStop | Style::DropList | Style::VScroll},
    };
    // Appends a label, a field and its menu button, laid out as in the production options but for
    // a dialog 10 units narrower: the field ends at 301 and the button at 323. The button's
    // caption stays empty, since a picture takes its place. Group on the field makes each text
    // start a group of its own.
    auto text = [&](int16_t y, ui::LocalText label, int32_t field, int32_t menuButton) {
        controls.push_back({IDC_STATIC, ControlKind::Static, std::move(label), {7, y, 200, 9}});
        controls.push_back({field,
                            ControlKind::Edit,
                            {},
                            {7, static_cast<int16_t>(y + 10), 294, 13},
                            kEdit | Style::Group});
        controls.push_back({menuButton,
                            ControlKind::PushButton,
                            {},
                            {305, static_cast<int16_t>(y + 10), 18, 13},
                            Style::TabStop});
    };
    // The four texts stand 25 units apart, at 26, 51, 76 and 101, each 23 high. The last one ends
    // at 124, leaving 4 units before the "Pen up:" heading.
    text(26, {"Before &Layer:", "Vor der &Ebene:", "Antes de la &capa:", "Avant le &calque :"},
         kCtlEditToolsBeforeLayer, kCtlEditToolsMenuBeforeLayer);
    text(51, {"After Layer:", "Nach der Ebene:", "Después de la capa:", "Après le calque :"},
         kCtlEditToolsAfterLayer, kCtlEditToolsMenuAfterLayer);
    text(76,
         {"Before  each &Curve:", "Vor jeder &Kurve:", "Antes de cada c&urva:",
          "Avant chaque co&urbe :"},
         kCtlEditToolsBeforeCurve, kCtlEditToolsMenuBeforeCurve);
    text(101,
         {"After each Curve:", "Nach jeder Kurve:", "Después de cada curva:",
          "Après chaque courbe :"},
         kCtlEditToolsAfterCurve, kCtlEditToolsMenuAfterCurve);
    // The heading starts at x 240, exactly above the two check boxes without caption in the
    // velocity and acceleration rows, to which it gives their meaning. It has an id of its own, so
    // that code can reach it, which the shared IDC_STATIC would not allow.
    controls.push_back({kCtlEditToolsPenUpLabel,
                        ControlKind::Static,
                        {"Pen up:", "Stift oben:", "Pluma arriba:", "Plume levée :"},
                        {240, 128, 83, 9}});
    // Gives the top of the check box in row n, counted from 0: row(4) = 140 + 15 * 4 = 200. The
    // other helpers shift from this value. Since it returns int16_t, the result can stand in a
    // braced rectangle without a cast.
    auto row = [](int n) { return static_cast<int16_t>(kFirstRow + kRowHeight * n); };
    // Each call opens a new group with the Group style, so a row's Use check and the values behind
    // it belong together. The first call for a row should come before that row's fields.
    auto check = [&](int32_t id, ui::LocalText label, int n) {
        controls.push_back({id,
                            ControlKind::CheckBox,
                            std::move(label),
                            {7, row(n), 122, 10},
                            kCheck | Style::Group});
    };
    // Raised by 2 because a field is 13 high and the check box 10, which centres the one on the
    // other: in row 0 the field covers 138 to 151 and the check 140 to 150.
    auto edit = [&](int32_t id, int16_t x, int n, int16_t width) {
        controls.push_back(
            {id, ControlKind::Edit, {}, {x, static_cast<int16_t>(row(n) - 2), width, 13}, kEdit});
    };
    // Lowered by 1, since the text is 9 high against the check's 10, so both end on the same line:
    // in row 4 at y 210. Only the Z-axis row needs it, for the names of its two values.
    auto label = [&](ui::LocalText textOf, int16_t x, int n, int16_t width) {
        controls.push_back({IDC_STATIC,
                            ControlKind::Static,
                            std::move(textOf),
                            {x, static_cast<int16_t>(row(n) + 1), width, 9}});
    };
    // Row numbers are given by hand, 0 to 8, in this and the following calls. To insert a
    // parameter, raise the numbers of all the rows after it and the row that the buttons are
    // placed from.
    check(kCtlEditToolsUseSP,
          {"&Pen Select (SP)", "&Stiftwahl (SP)", "Selección de &pluma (SP)",
           "Choix de la &plume (SP)"},
          0);
    edit(kCtlEditToolsSP, kFieldX, 0, 50);
    check(kCtlEditToolsUseVS,
          {"&Velocity Select (VS)", "&Geschwindigkeit (VS)", "&Velocidad (VS)", "&Vitesse (VS)"},
          1);
    edit(kCtlEditToolsVS, kFieldX, 1, 50);
    // The second velocity can be switched on apart from the first, hence its own check. It is
    // pushed directly, without the helper, because it needs another x and no Group: it stays in
    // the group that the row's first check opened. Its caption is empty, as the row and the column
    // heading say what it is.
    controls.push_back(
        {kCtlEditToolsUseVS2, ControlKind::CheckBox, {}, {240, row(1), 12, 10}, kCheck});
    edit(kCtlEditToolsVS2, 254, 1, 50);
    // Built like the velocity row, with the second pair at the same x positions, 240 and 254, so
    // that both rows line up under the heading.
    check(kCtlEditToolsUseAS,
          {"&Acceleration (AS)", "&Beschleunigung (AS)", "&Aceleración (AS)", "&Accélération (AS)"},
          2);
    edit(kCtlEditToolsAS, kFieldX, 2, 50);
    controls.push_back(
        {kCtlEditToolsUseAS2, ControlKind::CheckBox, {}, {240, row(2), 12, 10}, kCheck});
    edit(kCtlEditToolsAS2, 254, 2, 50);
    check(kCtlEditToolsUseFS,
          {"&Knife pressure (FS)", "&Messerdruck (FS)", "Presión de &cuchilla (FS)",
           "Pression du &couteau (FS)"},
          3);
    edit(kCtlEditToolsFS, kFieldX, 3, 50);
    // One check covers both heights. The row is divided by hand: "Up" from 132 to 166 with its
    // field from 168 to 232, then "Down" from 240 to 270 with its field from 272 to 323, the right
    // margin.
    check(kCtlEditToolsUseZP, {"&Z-Axis (ZP)", "&Z-Achse (ZP)", "Eje &Z (ZP)", "Axe &Z (ZP)"}, 4);
    label({"Up:", "Oben:", "Arriba:", "Haut :"}, kFieldX, 4, 34);
    edit(kCtlEditToolsZUp, 168, 4, 64);
    label({"Down:", "Unten:", "Abajo:", "Bas :"}, 240, 4, 30);
    edit(kCtlEditToolsZDown, 272, 4, 51);
    check(kCtlEditToolsUsePW,
          {"&Waiting times (PW)", "&Wartezeiten (PW)", "&Tiempos de espera (PW)",
           "&Temps d'attente (PW)"},
          5);
    // One check covers four waiting times. Their ids must be consecutive from kCtlEditToolsPW1.
    // The fields stand at x 132, 180, 228 and 276, 44 wide with gaps of 4, and the last ends at
    // 320, so a fifth would not fit the 330 wide dialog.
    for (int16_t n = 0; n < 4; ++n) {
        edit(kCtlEditToolsPW1 + n, static_cast<int16_t>(kFieldX + 48 * n), 5, 44);
    }
    // The three laser rows have one value each and no second column, so only the first field
    // position is used from here on.
    check(kCtlEditToolsUseLL,
          {"Laser Power (LL)", "Laserleistung (LL)", "Potencia del láser (LL)",
           "Puissance laser (LL)"},
          6);
    edit(kCtlEditToolsLL, kFieldX, 6, 50);
    check(kCtlEditToolsUseML,
          {"Minimal Power (ML)", "Mindestleistung (ML)", "Potencia mínima (ML)",
           "Puissance minimale (ML)"},
          7);
    edit(kCtlEditToolsML, kFieldX, 7, 50);
    check(kCtlEditToolsUseLF,
          {"Laser Frequency (LF)", "Laserfrequenz (LF)", "Frecuencia del láser (LF)",
           "Fréquence laser (LF)"},
          8);
    edit(kCtlEditToolsLF, kFieldX, 8, 50);
    // Row 9 is the first free one after rows 0 to 8, so the buttons start at 275 + 4 = 279. The
    // dialog's height is taken from this value: with one more parameter and row(10) here, buttons
    // and height would both move down by 15 with no other change.
    const int16_t buttons = row(9) + 4;
    // Only id and caption differ among these buttons; the loop gives them the same size and style
    // and places them in this order from left to right.
    const std::pair<int32_t, ui::LocalText> commands[] = {
        {kCtlEditToolsAdd, {"A&dd", "&Hinzufügen", "&Añadir", "A&jouter"}},
        {kCtlEditToolsRemove, {"&Remove", "&Entfernen", "&Quitar", "&Supprimer"}},
        {kCtlEditToolsSave, {"&Save", "&Speichern", "&Guardar", "&Enregistrer"}},
        {kCtlEditToolsLoad, {"L&oad", "&Laden", "&Cargar", "C&harger"}},
    };
    // The buttons land at x 7, 61, 115 and 169, and the last one ends at 219, 2 units before OK.
    // There is no room for a fifth: it would start at 223, on top of OK.
    int16_t x = 7;
    for (const auto& [id, caption] : commands) {
        controls.push_back(
            {id, ControlKind::PushButton, caption, {x, buttons, 50, 14}, Style::TabStop});
        x = static_cast<int16_t>(x + 54);
    }
    // OK and Cancel are placed from the right margin, not by the running x: Cancel ends at 273 +
    // 50 = 323. They share the buttons' y, so they follow it when rows are added.
    controls.push_back({IDOK,
                        ControlKind::PushButton,
                        kOk,
                        {221, buttons, 50, 14},
                        Style::TabStop | Style::DefaultButton});
    controls.push_back(
        {IDCANCEL, ControlKind::PushButton, kCancel, {273, buttons, 50, 14}, Style::TabStop});
    // The height adds the 14 of the buttons and the margin of 7 to their top edge: 279 + 21 = 300.
    // The list is copied into the template, because it is passed as a named variable without
    // std::move.
    return {
        .id = kDlgEditTools,
        .caption = {"Edit Tools", "Werkzeuge bearbeiten", "Editar herramientas",
                    "Modifier les outils"},
        .rect = {0, 0, 330, static_cast<int16_t>(buttons + 21)},
        .controls = controls,
        .defaultButton = IDOK,
    };
}

// A new registration-mark layer: name, colour, mark size, and a mark near each corner, its
// place absolute or measured from a corner of the work area or of the drawing.
ui::DialogTemplate AddRegmarkLayerDialog() {
    using namespace editor_ids;
    constexpr uint32_t kEdit = Style::TabStop | Style::Border;
    // The three radio buttons choose what the coordinates below are measured from and form one
    // group: only the first has Group and TabStop. The column headings stand outside the box, at
    // the x positions the loop uses for its fields, 90 and 156, each 60 wide and centred over
    // them. If a column is moved, its heading has to move too.
    std::vector<ui::ControlTemplate> controls = {
        {IDC_STATIC,
         ControlKind::Static,
         {"&Name:", "&Name:", "&Nombre:", "&Nom :"},
         {7, 9, 50, 9}},
        {kCtlAddRegmarkLayerName, ControlKind::Edit, {}, {60, 7, 120, 13}, kEdit},
        {kCtlAddRegmarkLayerColor,
         ControlKind::PushButton,
         {"&Color", "&Farbe", "&Color", "&Couleur"},
         {188, 6, 70, 15},
         Style::TabStop},
        {IDC_STATIC,
         ControlKind::GroupBox,
         {"Coordinates", "Koordinaten", "Coordenadas", "Coordonnées"},
         {7, 27, 251, 52}},
        {kCtlAddRegmarkLayerAbsolute,
         ControlKind::RadioButton,
         {"Absolute", "Absolut", "Absolutas", "Absolues"},
         {14, 39, 236, 10},
         Style::TabStop | Style::Group | Style::AutoCheck},
        {kCtlAddRegmarkLayerFromWorkArea,
         ControlKind::RadioButton,
         {"Distance from corner of workarea", "Abstand von der Ecke des Arbeitsbereichs",
          "Distancia desde la esquina del área de trabajo",
          "Distance depuis le coin de la zone de travail"},
         {14, 51, 236, 10},
         Style::AutoCheck},
        {kCtlAddRegmarkLayerFromEnclosing,
         ControlKind::RadioButton,
         {"Distance from corner of enclosing rectangle",
          "Abstand von der Ecke des umschließenden Rechtecks",
          "Distancia desde la esquina del rectángulo envolvente",
          "Distance depuis le coin du rectangle englobant"},
         {14, 63, 236, 10},
         Style::AutoCheck},
        {IDC_STATIC, ControlKind::Static, {"X"}, {90, 85, 60, 9}, Style::AlignCenter},
        {IDC_STATIC, ControlKind::Static, {"Y"}, {156, 85, 60, 9}, Style::AlignCenter},
        {IDC_STATIC, ControlKind::Static, {"Add", "Setzen", "Añadir", "Ajouter"}, {220, 85, 38, 9}},
    };
    // The order is tied to the ids that the loop counts out, starting with the top left corner.
    // Swapping two names here would label one corner's fields as another's.
    const ui::LocalText corners[4] = {
        {"Top left", "Oben links", "Arriba izquierda", "En haut à gauche"},
        {"Top right", "Oben rechts", "Arriba derecha", "En haut à droite"},
        {"Bottom left", "Unten links", "Abajo izquierda", "En bas à gauche"},
        {"Bottom right", "Unten rechts", "Abajo derecha", "En bas à droite"},
    };
    // One row per corner, at y 97, 114, 131 and 148. The ids are computed, so the X and Y ids must
    // alternate in eight consecutive numbers from kCtlAddRegmarkLayerTopLeftX, and the four Add
    // ids must follow each other. For the bottom left corner, n = 2: X is the first id + 4, Y is +
    // 5, Add is its first id + 2, and the row stands at 131.
    for (int16_t n = 0; n < 4; ++n) {
        const auto y = static_cast<int16_t>(97 + 17 * n);
        controls.push_back(
            {IDC_STATIC, ControlKind::Static, corners[n], {7, static_cast<int16_t>(y + 2), 80, 9}});
        controls.push_back(
            {kCtlAddRegmarkLayerTopLeftX + 2 * n, ControlKind::Edit, {}, {90, y, 60, 13}, kEdit});
        controls.push_back({kCtlAddRegmarkLayerTopLeftX + 2 * n + 1,
                            ControlKind::Edit,
                            {},
                            {156, y, 60, 13},
                            kEdit});
        // Without a caption, as the "Add" heading above stands for the whole column. The drop of 1
        // unit sets the 10 high check about the middle of the 13 high fields.
        controls.push_back({kCtlAddRegmarkLayerTopLeftAdd + n,
                            ControlKind::CheckBox,
                            {},
                            {226, static_cast<int16_t>(y + 1), 12, 10},
                            Style::TabStop | Style::AutoCheck});
    }
    // Kept apart until the loop is done, so that the corner rows come before the mark size in the
    // list. The last corner row ends at 148 + 13 = 161, and the size field starts at 165.
    const ui::ControlTemplate rest[] = {
        {IDC_STATIC,
         ControlKind::Static,
         {"Regmark Size:", "Markengröße:", "Tamaño de marca:", "Taille du repère :"},
         {7, 167, 80, 9}},
        {kCtlAddRegmarkLayerSize, ControlKind::Edit, {}, {90, 165, 60, 13}, kEdit},
        {IDOK,
         ControlKind::PushButton,
         kOk,
         {150, 187, 50, 14},
         Style::TabStop | Style::DefaultButton},
        {IDCANCEL, ControlKind::PushButton, kCancel, {208, 187, 50, 14}, Style::TabStop},
    };
    controls.insert(controls.end(), std::begin(rest), std::end(rest));
    // The width leaves 7 units right of the box and the buttons, which end at 258, and the height
    // 7 units below the buttons, which end at 187 + 14 = 201.
    return {
        .id = kDlgAddRegmarkLayer,
        .caption = {"Add Regmark Layer", "Passermarkenebene hinzufügen",
                    "Añadir capa de marcas de registro", "Ajouter un calque de repères"},
        .rect = {0, 0, 265, 208},
        .controls = controls,
        .defaultButton = IDOK,
    };
}

// A shape into a layer: position, size and kind, each kind's button showing its picture.
// English in every language.
ui::DialogTemplate ShapeDialog() {
    using namespace editor_ids;
    constexpr uint32_t kEdit = Style::TabStop | Style::Border;
    // Each text gives only the English entry, apart from the shared OK and Cancel. The layer list
    // is Sorted, so a position in it says nothing about the order in which layers were added; an
    // entry has to be recognised by its text or by data kept with it. The three shapes are one
    // radio group, opened by Circle. They are 16 units high, where plain radio buttons in the
    // other dialogs take 10, to leave room for their pictures.
    return {
        .id = kDlgShape,
        .caption = {"Insert Shape"},
        .rect = {0, 0, 230, 134},
        .controls =
            {
                {IDC_STATIC, ControlKind::Static, {"&Layer:"}, {7, 9, 40, 9}},
                {kCtlShapeLayer,
                 ControlKind::ComboBox,
                 {},
                 {50, 7, 173, 90},
                 Style::TabStop | Style::Sorted | Style::VScroll},
                {IDC_STATIC, ControlKind::Static, {"&Position"}, {7, 30, 40, 9}},
                {IDC_STATIC, ControlKind::Static, {"X:"}, {50, 30, 12, 9}},
                {kCtlShapeX, ControlKind::Edit, {}, {64, 28, 64, 13}, kEdit},
                {IDC_STATIC, ControlKind::Static, {"Y:"}, {145, 30, 12, 9}},
                {kCtlShapeY, ControlKind::Edit, {}, {159, 28, 64, 13}, kEdit},
                {IDC_STATIC, ControlKind::Static, {"&Size"}, {7, 49, 40, 9}},
                {IDC_STATIC, ControlKind::Static, {"W:"}, {50, 49, 12, 9}},
                {kCtlShapeWidth, ControlKind::Edit, {}, {64, 47, 64, 13}, kEdit},
                {IDC_STATIC, ControlKind::Static, {"H:"}, {145, 49, 12, 9}},
                {kCtlShapeHeight, ControlKind::Edit, {}, {159, 47, 64, 13}, kEdit},
                {IDC_STATIC, ControlKind::GroupBox, {"Shape"}, {7, 66, 216, 38}},
                {kCtlShapeCircle,
                 ControlKind::RadioButton,
                 {"Circle"},
                 {14, 80, 60, 16},
                 Style::TabStop | Style::Group | Style::AutoCheck},
                {kCtlShapeRectangle,
                 ControlKind::RadioButton,
                 {"Rectangle"},
                 {80, 80, 72, 16},
                 Style::AutoCheck},
                {kCtlShapeTriangle,
                 ControlKind::RadioButton,
                 {"Tri"},
                 {158, 80, 60, 16},
                 Style::AutoCheck},
                {IDOK,
                 ControlKind::PushButton,
                 kOk,
                 {115, 113, 50, 14},
                 Style::TabStop | Style::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, kCancel, {173, 113, 50, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

// The tool and colour of each of the HPGL pens 1 to 4: a drop list of the job's tools and a
// button showing the colour, which opens the colour chooser.
ui::DialogTemplate HpglImportDialog() {
    using namespace editor_ids;
    // Only the frame and the three column headings are listed here; the rows and the buttons are
    // appended below. The headings at x 15, 75 and 181 use the same positions as the loop, so both
    // have to be changed together.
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
    // One entry per pen, in the order of the ids that the loop counts up; the index is the pen
    // number less 1.
    const ui::LocalText penLabels[] = {
        {"Pen 1:", "Stift 1:", "Pluma 1:", "Plume 1 :"},
        {"Pen 2:", "Stift 2:", "Pluma 2:", "Plume 2 :"},
        {"Pen 3:", "Stift 3:", "Pluma 3:", "Plume 3 :"},
        {"Pen 4:", "Stift 4:", "Pluma 4:", "Plume 4 :"},
    };
    // Rows stand at y 36, 55, 74 and 93. The tool and colour ids must each be four consecutive
    // numbers: pen 3 has index 2 and uses kCtlHpglImportTool1 + 2 and kCtlHpglImportColor1 + 2 at
    // y 74. The offsets of +3 for the text and -1 for the button centre both on the closed list.
    for (int16_t pen = 0; pen < 4; ++pen) {
        const auto y = static_cast<int16_t>(36 + 19 * pen);
        dialog.controls.push_back({IDC_STATIC,
                                   ControlKind::Static,
                                   penLabels[pen],
                                   {15, static_cast<int16_t>(y + 3), 56, 9}});
        // The height of 80 is for the opened list and reaches over the rows below; the rows
        // themselves are only 19 apart. The list has no entries here, since the tools depend on
        // the job.
        dialog.controls.push_back({kCtlHpglImportTool1 + pen,
                                   ControlKind::ComboBox,
                                   {},
                                   {75, y, 100, 80},
                                   Style::TabStop | Style::DropList | Style::VScroll});
        // With kOwnerDraw the button's face is painted by the dialog's code, so it has no caption
        // and shows no colour by itself. At 16 high in a step of 19, the buttons keep 3 units
        // between them, and the last ends at 108, inside the frame that ends at 117.
        dialog.controls.push_back({kCtlHpglImportColor1 + pen,
                                   ControlKind::PushButton,
                                   {},
                                   {181, static_cast<int16_t>(y - 1), 24, 16},
                                   Style::TabStop | Style::kOwnerDraw});
    }
    // The pair is centred: 62 units stay free on the left of OK, and 236 - 174 = 62 on the right
    // of Cancel.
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

// Returns a reference to one list that is built on the first call and lives until the program
// ends, so callers may keep references to its templates. The builders read kOk and kCancel,
// constants at namespace scope, so the first call should not come from the static initialiser of
// another file, which might run before them.
const std::vector<ui::DialogTemplate>& EditorDialogTemplates() {
    // The lambda runs once, while the static is being initialised, and C++ makes other threads
    // that call at that moment wait for it. Filling the list inside a lambda lets the result be
    // const: after this nothing can add or change a template.
    static const std::vector<ui::DialogTemplate> dialogs = [] {
        // The order here is not that of the functions above, and nothing sorts the list, so a
        // template should be looked up by its id and not by its position. A new builder has to be
        // added here, or its dialog is not in the list.
        std::vector<ui::DialogTemplate> all = {
            progressDialog(),    editLayerDialog(), enterStringDialog(),     ProdDialog(),
            prodOptionsDialog(), LongJobDialog(),   confirmDeleteDialog(),   showTextDialog(),
            HpglImportDialog(),  EditToolsDialog(), AddRegmarkLayerDialog(), ShapeDialog(),
        };
        // The result is held in a variable because insert needs both ends of the same list:
        // calling the function once for begin and again for end could give iterators into two
        // different lists. The same holds for the two lists after it.
        std::vector<ui::DialogTemplate> editing = EditingDialogTemplates();
        all.insert(all.end(), editing.begin(), editing.end());
        std::vector<ui::DialogTemplate> tools = ToolDialogTemplates();
        all.insert(all.end(), tools.begin(), tools.end());
        std::vector<ui::DialogTemplate> shell = ShellDialogTemplates();
        all.insert(all.end(), shell.begin(), shell.end());
        // Bound by reference, which saves copying the whole list first; insert then copies each
        // template, so the common list itself is left as it was. These come last, after all the
        // editor's own templates.
        const std::vector<ui::DialogTemplate>& common = CommonDialogTemplates();
        all.insert(all.end(), common.begin(), common.end());
        return all;
    }();
    return dialogs;
}

}  // namespace resources
