// The dialogs of the preparation tools: tool compensation, glue line and Optimize Curves, and
// the barcode search.
// Texts: English, German, Spanish, French.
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

// Lays out four tool dialogs as data, mostly through the shared control helpers, and returns them
// together from ToolDialogTemplates. Each dialog function lists its controls in tab order, with a
// label directly before the field it names so that the label's mnemonic reaches that field.
// Controls that need an unusual style or size are written out in place. Group styles decide where
// a run of radio buttons starts and ends, so moving or restyling a control can change which radios
// exclude each other.
const LocalText kLayer{"&Layer:", "&Ebene:", "&Capa:", "&Calque :"};
// Used as a check box text in both the contour and the glue line dialog. Check takes its text by
// value, so this constant is copied and stays intact for the next use.
const LocalText kLeftSide{"Left:", "Links:", "Izquierda:", "Gauche :"};

// The editable, sorted layer list.
ControlTemplate LayerList(int32_t id, int16_t x, int16_t y, int16_t width) {
    // For a combo box the height covers the opened list as well, so 90 units do not collide with
    // the rows below: in the contour dialog the rectangle reaches from 7 to 97 although the next
    // row starts at 27. Sorted orders entries by text, so an entry's index need not match the
    // order in which it was added.
    return {id,
            ControlKind::ComboBox,
            {},
            {x, y, width, 90},
            Style::TabStop | Style::Sorted | Style::VScroll | Style::Group};
}

// The contour's target layer, side and size.
ui::DialogTemplate ContourDialog() {
    // Fields start at x 60, just past the 50-wide labels that end at 57. The layer list ends at
    // 180, which leaves the column from 187 to 243 free for the buttons.
    return {
        .id = kDlgContour,
        .caption = {"Tool Compensation", "Werkzeugkorrektur", "Compensación de herramienta",
                    "Compensation d'outil"},
        .rect = {0, 0, 250, 80},
        .controls =
            {
                Label(kLayer, 7, 7, 50),
                LayerList(kCtlContourLayer, 60, 7, 120),
                Check(kCtlContourLeft, kLeftSide, 7, 27, 100),
                Label({"Size:", "Größe:", "Tamaño:", "Taille :"}, 7, 43, 50),
                Edit(kCtlContourSize, 60, 43, 70),
                Button(IDOK, kOk, 187, 7),
                Button(IDCANCEL, kCancel, 187, 25),
            },
    };
}

// The glue lines and the weeding frame.
ui::DialogTemplate GlueLineDialog() {
    // Common left edge of the layer list and the edit fields. It must stay right of both label
    // columns, which end at 7 + 95 = 102 and, for the indented rows, 15 + 90 = 105.
    constexpr int16_t kFieldX = 110;
    // Rows starting at x 15 instead of 7 are indented to show that they belong to the option
    // above; the template itself does not enable or disable them. The two source radios share row
    // 134 and one group, opened by the first. As the second one runs to 140 + 150 = 290, the
    // buttons stand side by side at the bottom rather than in a right-hand column, with 4 units
    // between them.
    return {
        .id = kDlgGlueLine,
        .caption = {"Glue Line", "Klebelinie", "Línea de cola", "Ligne de colle"},
        .rect = {0, 0, 300, 250},
        .controls =
            {
                Label(kLayer, 7, 7, 95),
                LayerList(kCtlGlueLayer, kFieldX, 7, 120),
                Check(kCtlGlueDependOnDirection,
                      {"Depend on curve direction:", "Abhängig von der Kurvenrichtung:",
                       "Según la dirección de la curva:", "Selon le sens de la courbe :"},
                      7, 25, 170),
                Check(kCtlGlueLeft, kLeftSide, 15, 38, 100),
                Label({"&Size:", "&Größe:", "&Tamaño:", "&Taille :"}, 7, 52, 95),
                Edit(kCtlGlueSize, kFieldX, 52, 70),
                Label({"&Angle gap:", "&Winkelbereich:", "&Margen de ángulo:", "&Écart d'angle :"},
                      7, 68, 95),
                Edit(kCtlGlueAngleGap, kFieldX, 68, 40),
                Label({"&Min. Size:", "&Mindestgröße:", "Tamaño &mín.:", "Taille &min. :"}, 7, 84,
                      95),
                Edit(kCtlGlueMinSize, kFieldX, 84, 70),
                Check(kCtlGlueWeedingFrame,
                      {"Add &Weeding frame:", "&Entgitterrahmen hinzufügen:",
                       "Añadir marco de &pelado:", "Ajouter un cadre d'é&chenillage :"},
                      7, 104, 170),
                Label({"&Frame Distance:", "&Rahmenabstand:", "&Distancia del marco:",
                       "&Distance du cadre :"},
                      15, 118, 90),
                Edit(kCtlGlueFrameDistance, kFieldX, 118, 70),
                Radio(kCtlGlueFromAll,
                      {"From all curves:", "Von allen Kurven:", "De todas las curvas:",
                       "De toutes les courbes :"},
                      15, 134, 120, true),
                Radio(kCtlGlueFromSelected,
                      {"From selected curves:", "Von ausgewählten Kurven:",
                       "De las curvas seleccionadas:", "Des courbes sélectionnées :"},
                      140, 134, 150, false),
                Label({"&SR Tab size:", "&SR-Laschengröße:", "Tamaño de &pestaña SR:",
                       "Taille de &patte SR :"},
                      15, 150, 90),
                Edit(kCtlGlueTabSize, kFieldX, 150, 70),
                Label({"SR &Tab distance:", "SR-&Laschenabstand:", "Distancia pes&tañas SR:",
                       "Distance entre pa&ttes SR :"},
                      15, 166, 90),
                Edit(kCtlGlueTabDistance, kFieldX, 166, 70),
                Check(kCtlGluePartialFrame,
                      {"&Partial Frame:", "&Teilrahmen:", "Marco &parcial:", "Cadre &partiel :"},
                      15, 184, 150),
                Label({"Spike Width:", "Spitzenbreite:", "Ancho de punta:", "Largeur de pointe :"},
                      15, 198, 90),
                Edit(kCtlGlueSpikeWidth, kFieldX, 198, 70),
                Button(IDOK, kOk, 177, 229),
                Button(IDCANCEL, kCancel, 237, 229),
            },
    };
}

// Optimize Curves: tolerance, breaking, where the results go, corners.
ui::DialogTemplate OptimizeDialog() {
    // Clears the labels, which end at 67 or, when indented, at 65.
    constexpr int16_t kFieldX = 70;
    // The name field is written out instead of using Edit because it needs the Group style in
    // addition to kField: that ends the group of the two radios above it. The label in between
    // does not end it, since Label sets no style. Sharp and rounded corners are check boxes with a
    // group each, so the template does not make them exclude each other. Name is the widest field,
    // ending at 190, short of the buttons at 197.
    return {
        .id = kDlgOptimize,
        .caption = {"Optimize Curves", "Kurven optimieren", "Optimizar curvas",
                    "Optimiser les courbes"},
        .rect = {0, 0, 260, 170},
        .controls =
            {
                Label({"Tolerance:", "Toleranz:", "Tolerancia:", "Tolérance :"}, 7, 7, 60),
                Edit(kCtlOptimizeTolerance, kFieldX, 7, 70),
                Check(kCtlOptimizeBreak,
                      {"Break long lines", "Lange Linien teilen", "Dividir líneas largas",
                       "Couper les lignes longues"},
                      7, 27, 150),
                Label({"Length:", "Länge:", "Longitud:", "Longueur :"}, 15, 41, 50),
                Edit(kCtlOptimizeLength, kFieldX, 41, 70),
                Radio(kCtlOptimizeReplace,
                      {"Replace existing curves", "Vorhandene Kurven ersetzen",
                       "Reemplazar las curvas existentes", "Remplacer les courbes existantes"},
                      7, 61, 180, true),
                Radio(kCtlOptimizeNewLayer,
                      {"Generate new layer", "Neue Ebene erzeugen", "Generar una capa nueva",
                       "Créer un nouveau calque"},
                      7, 75, 180, false),
                Label({"Name:", "Name:", "Nombre:", "Nom :"}, 15, 89, 50),
                {kCtlOptimizeName,
                 ControlKind::Edit,
                 {},
                 {kFieldX, 89, 120, 13},
                 kField | Style::Group},
                Check(kCtlOptimizeSharp,
                      {"Make &sharp corners", "&Scharfe Ecken", "Esquinas &agudas", "Angles &vifs"},
                      7, 109, 150),
                Check(kCtlOptimizeRound,
                      {"Make &rounded corners", "&Abgerundete Ecken", "Esquinas &redondeadas",
                       "Angles &arrondis"},
                      7, 123, 150),
                Label({"Radius:", "Radius:", "Radio:", "Rayon :"}, 15, 137, 50),
                Edit(kCtlOptimizeRadius, kFieldX, 137, 70),
                Button(IDOK, kOk, 197, 7),
                Button(IDCANCEL, kCancel, 197, 25),
            },
    };
}

// The barcode search: job folder, template, first code position, action, spacing, feed.
ui::DialogTemplate BarcodeSearchDialog() {
    // Left edge of the path, template and feed length fields; the X and Y fields have their own
    // columns.
    constexpr int16_t kFieldX = 110;
    // Serves both the job position and the stepping distance, each Label call taking its own copy.
    const LocalText kX{"X:", "X:", "X:", "X :"};
    const LocalText kY{"Y:", "Y:", "Y:", "Y :"};
    // Starts 2 units after the 150-wide field, which ends at 260, and ends at 282, flush with the
    // right edge of the frames (7 + 275). The return type has to be spelled out because a lambda
    // cannot deduce one from a braced list.
    const auto browse = [](int32_t id, int16_t y) -> ControlTemplate {
        return {id,
                ControlKind::PushButton,
                {"...", "...", "...", "..."},
                {262, y, 20, 13},
                Style::TabStop | Style::Group};
    };
    // The four action radios form one group, opened by the load option. The X stepping field is
    // written out so that it can carry Group and close that group; the frame and label before it
    // carry no such style. Both X and Y pairs use the same columns, fields at 32 and 137, so the
    // two frames line up. The template check box sits 1 unit below its field's top because it is
    // 10 units high against 13.
    return {
        .id = kDlgBarcodeSearch,
        .caption = {"Barcode Search", "Barcode-Suche", "Búsqueda de código de barras",
                    "Recherche de code-barres"},
        .rect = {0, 0, 350, 226},
        .controls =
            {
                Label({"Path for &AI files:", "Pfad der &AI-Dateien:", "Ruta de los archivos &AI:",
                       "Chemin des fichiers &AI :"},
                      7, 7, 100),
                Edit(kCtlBarcodeAIPath, kFieldX, 7, 150),
                browse(kCtlBarcodeBrowseAIPath, 7),
                Check(kCtlBarcodeTemplateLoad,
                      {"Load &Template:", "&Vorlage laden:", "Cargar &plantilla:",
                       "Charger le &modèle :"},
                      7, 25, 100),
                Edit(kCtlBarcodeTemplateName, kFieldX, 24, 150),
                browse(kCtlBarcodeBrowseTemplate, 24),
                Frame({"Position of Job (lower left)", "Position des Auftrags (unten links)",
                       "Posición del trabajo (abajo a la izquierda)",
                       "Position du travail (en bas à gauche)"},
                      7, 44, 275, 30),
                Label(kX, 15, 56, 15),
                Edit(kCtlBarcodeX, 32, 56, 70),
                Label(kY, 120, 56, 15),
                Edit(kCtlBarcodeY, 137, 56, 70),
                Radio(kCtlBarcodeLoadJob,
                      {"Load Job", "Auftrag laden", "Cargar trabajo", "Charger le travail"}, 7, 82,
                      275, true),
                Radio(kCtlBarcodeProduceJob,
                      {"Produce Job", "Auftrag produzieren", "Producir trabajo",
                       "Produire le travail"},
                      7, 96, 275, false),
                Radio(kCtlBarcodeAutoSearch,
                      {"Produce Job and Auto Search for subsequent barcodes",
                       "Auftrag produzieren und folgende Barcodes automatisch suchen",
                       "Producir trabajo y buscar automáticamente los códigos siguientes",
                       "Produire le travail et chercher les codes-barres suivants"},
                      7, 110, 275, false),
                Radio(kCtlBarcodeFeedAndSearch,
                      {"Produce Job, feed and search again",
                       "Auftrag produzieren, vorschieben und erneut suchen",
                       "Producir trabajo, avanzar y volver a buscar",
                       "Produire le travail, avancer et chercher à nouveau"},
                      7, 124, 275, false),
                Frame({"Stepping Distance:", "Schrittabstand:", "Distancia de paso:",
                       "Distance de pas :"},
                      7, 142, 275, 30),
                Label(kX, 15, 154, 15),
                {kCtlBarcodeStepX, ControlKind::Edit, {}, {32, 154, 70, 13}, kField | Style::Group},
                Label(kY, 120, 154, 15),
                Edit(kCtlBarcodeStepY, 137, 154, 70),
                Label({"Feed Length:", "Vorschublänge:", "Longitud de avance:",
                       "Longueur d'avance :"},
                      7, 182, 100),
                Edit(kCtlBarcodeFeedLength, kFieldX, 182, 70),
                Button(IDOK, kOk, 287, 7),
                Button(IDCANCEL, kCancel, 287, 25),
            },
    };
}

}  // namespace

// Takes no input and keeps no state: the four templates are assembled on each call and the vector
// belongs to the caller. A new dialog in this group has to be added to this list to be returned.
std::vector<ui::DialogTemplate> ToolDialogTemplates() {
    return {ContourDialog(), GlueLineDialog(), OptimizeDialog(), BarcodeSearchDialog()};
}

}  // namespace resources
