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

// One layer's name, colour, tool and cutting parameters (or those of several layers at once).
// Fields stand at x 104; the "(mm/sec)" and "(1-4)" units stand right of the second speed and
// acceleration fields, whose place they take when those are not used.
ui::DialogTemplate editLayerDialog() {
    using namespace editor_ids;
    constexpr int16_t kLabelX = 7;
    constexpr int16_t kLabelWidth = 94;
    constexpr int16_t kFieldX = 104;
    constexpr int16_t kField2X = 152;
    constexpr int16_t kUnitX = 200;
    constexpr uint32_t kEdit = Style::TabStop | Style::Border;
    auto label = [&](int32_t id, ui::LocalText text, int16_t y) {
        return ui::ControlTemplate{id,
                                   ControlKind::Static,
                                   std::move(text),
                                   {kLabelX, static_cast<int16_t>(y + 2), kLabelWidth, 9}};
    };
    auto unit = [&](int32_t id, ui::LocalText text, int16_t x, int16_t y) {
        return ui::ControlTemplate{
            id, ControlKind::Static, std::move(text), {x, static_cast<int16_t>(y + 2), 52, 9}};
    };
    auto edit = [&](int32_t id, int16_t x, int16_t y, int16_t width) {
        return ui::ControlTemplate{id, ControlKind::Edit, {}, {x, y, width, 13}, kEdit};
    };
    const ui::LocalText ms{"(ms)"};
    const ui::LocalText percent{"(%)"};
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
    const ui::LocalText waitNames[4] = {
        {"Before pen down", "Vor dem Absenken", "Antes de bajar", "Avant la descente"},
        {"After pen down", "Nach dem Absenken", "Después de bajar", "Après la descente"},
        {"Before pen up", "Vor dem Anheben", "Antes de subir", "Avant la montée"},
        {"After pen up", "Nach dem Anheben", "Después de subir", "Après la montée"},
    };
    for (int16_t n = 0; n < 4; ++n) {
        const auto y = static_cast<int16_t>(124 + 15 * n);
        controls.push_back({kCtlEditLayerWait1Label + n,
                            ControlKind::Static,
                            waitNames[n],
                            {15, static_cast<int16_t>(y + 2), 86, 9}});
        controls.push_back(edit(kCtlEditLayerWait1 + n, kFieldX, y, 44));
        controls.push_back(unit(kCtlEditLayerWait1Unit + n, ms, kField2X, y));
    }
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
    controls.insert(controls.end(), std::begin(rest), std::end(rest));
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

}  // namespace

const std::vector<ui::DialogTemplate>& EditorDialogTemplates() {
    static const std::vector<ui::DialogTemplate> dialogs = {
        progressDialog(),      editLayerDialog(), enterStringDialog(),
        confirmDeleteDialog(), showTextDialog(),
    };
    return dialogs;
}

}  // namespace resources
