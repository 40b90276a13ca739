// The job editor's menus. Texts: English, German, Spanish, French, each with its mnemonic and,
// after a TAB, the key of the command.
#include "platform/ui/MenuTemplate.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

using namespace editor_ids;
using ui::MenuCommand;
using ui::MenuPopup;
using ui::MenuSeparator;

// Builds the File popup as a value: a title in four languages, then the items in the order they
// are shown. The position of a text in its braces decides its language, so the order English,
// German, Spanish, French must be kept in each entry. The part after the TAB only names the key,
// in the words of that language (Ctrl, Strg, Mayús, Maj). The accelerator table is a resource of
// its own, from EditorAccelerators, so a changed key has to be changed there and in the four texts
// here.
ui::MenuItemTemplate fileMenu() {
    // Mnemonics are chosen per language so that no letter occurs twice within this popup. In
    // English, Save takes S, Save As takes A and Shape therefore takes H. In German, Save As takes
    // U and Shape takes O. Barcode Search, Statistics, Print Setup and the recent file carry no
    // mnemonic at all. Before giving a letter to a new item, check the column of that language
    // from top to bottom.
    return MenuPopup(
        {"&File", "&Datei", "&Archivo", "&Fichier"},
        {
            MenuCommand(kCmdFileNew,
                        {"&New\tCtrl+N", "&Neu\tStrg+N", "&Nuevo\tCtrl+N", "&Nouveau\tCtrl+N"}),
            MenuCommand(kCmdFileOpen, {"&Open...\tCtrl+O", "Ö&ffnen...\tStrg+O",
                                       "&Abrir...\tCtrl+O", "&Ouvrir...\tCtrl+O"}),
            MenuCommand(kCmdFileSave, {"&Save\tCtrl+S", "&Speichern\tStrg+S", "&Guardar\tCtrl+S",
                                       "&Enregistrer\tCtrl+S"}),
            MenuCommand(kCmdFileSaveAs, {"Save &As...", "Speichern &unter...", "Guardar &como...",
                                         "Enregistrer &sous..."}),
            MenuSeparator(),
            MenuCommand(
                kCmdProductionManager,
                {"P&roduction Manager...\tCtrl+R", "P&roduktionsmanager...\tStrg+R",
                 "Gestor de p&roducción...\tCtrl+R", "Gestionnaire de p&roduction...\tCtrl+R"}),
            MenuCommand(kCmdBarcodeSearch,
                        {"Barcode Search\tCtrl+Shift+R", "Barcode-Suche\tStrg+Umschalt+R",
                         "Búsqueda por código de barras\tCtrl+Mayús+R",
                         "Recherche par code-barres\tCtrl+Maj+R"}),
            MenuSeparator(),
            MenuCommand(kCmdMerge, {"&Merge", "&Zusammenführen", "Co&mbinar", "&Fusionner"}),
            MenuCommand(kCmdImport, {"&Import...\tCtrl+I", "&Importieren...\tStrg+I",
                                     "&Importar...\tCtrl+I", "&Importer...\tCtrl+I"}),
            MenuCommand(kCmdText, {"&Text", "&Text", "&Texto", "&Texte"}),
            MenuCommand(kCmdShape, {"S&hape", "F&orm", "&Forma", "For&me"}),
            MenuCommand(kCmdStatistics,
                        {"Statistics", "Statistik", "Estadísticas", "Statistiques"}),
            MenuSeparator(),
            MenuCommand(kCmdFilePrint, {"&Print...\tCtrl+P", "&Drucken...\tStrg+P",
                                        "Im&primir...\tCtrl+P", "Im&primer...\tCtrl+P"}),
            MenuCommand(kCmdFilePrintPreview, {"Print Pre&view", "Seiten&ansicht",
                                               "&Vista preliminar", "Aperçu a&vant impression"}),
            MenuCommand(kCmdFilePrintSetup,
                        {"Print Setup...", "Druckereinrichtung...", "Configurar impresión...",
                         "Configuration de l'impression..."}),
            MenuSeparator(),
            // The recent-file list takes this place; shown disabled while it is empty.
            MenuCommand(
                kCmdRecentFile,
                {"Recent File", "Zuletzt verwendete Datei", "Archivo reciente", "Fichier récent"},
                true),
            MenuSeparator(),
            MenuCommand(kCmdAppExit, {"E&xit", "&Beenden", "&Salir", "&Quitter"}),
        });
}

// Builds the Edit popup in three groups after the undo entry: layers, curves, then job and tools.
// The undo text has neither a mnemonic nor a key, since it is only a placeholder for a caption set
// while the program runs. The other texts are fixed, and an item is tied to its action by the
// command id alone, so items can be moved or reworded without touching the handlers.
ui::MenuItemTemplate editMenu() {
    // This popup has sixteen mnemonics in each language, so few letters are left. Similar captions
    // need care: Remove layer uses E because Remove Curves uses R, and in German the same pair
    // uses N and R. The Spanish Copiar capa uses O because Editar capa already has C. A letter
    // used twice would no longer pick one command directly.
    return MenuPopup(
        {"&Edit", "&Bearbeiten", "&Edición", "&Edition"},
        {
            // The undo stack shows its caption here; this text stands while it is empty.
            MenuCommand(kCmdEditUndo, {"<Nothing to undo>", "<Nichts rückgängig zu machen>",
                                       "<Nada que deshacer>", "<Rien à annuler>"}),
            MenuSeparator(),
            MenuCommand(kCmdEditLayer, {"Edit &Layer", "&Ebene bearbeiten", "Editar &capa",
                                        "Modifier le &calque"}),
            MenuCommand(kCmdAddLayer,
                        {"&Add Layer", "Ebene &hinzufügen", "&Añadir capa", "&Ajouter un calque"}),
            MenuCommand(kCmdAddRegmarkLayer,
                        {"Add Regmark Layer", "Passermarken-Ebene hinzufügen",
                         "Añadir capa de marcas de registro", "Ajouter un calque de repères"}),
            MenuCommand(kCmdCopyLayer,
                        {"&Copy Layer", "Ebene &kopieren", "C&opiar capa", "C&opier le calque"}),
            MenuCommand(kCmdCopyLayerWithCurves,
                        {"Copy Layer with Curves", "Ebene mit Kurven kopieren",
                         "Copiar capa con curvas", "Copier le calque avec les courbes"}),
            MenuCommand(kCmdRemoveLayer, {"R&emove layer", "Ebene e&ntfernen", "&Quitar capa",
                                          "Supprimer le cal&que"}),
            MenuCommand(
                kCmdSelectAllLayers,
                {"&Select all Layers\tCtrl+A", "&Alle Ebenen auswählen\tStrg+A",
                 "&Seleccionar todas las capas\tCtrl+A", "&Sélectionner tous les calques\tCtrl+A"}),
            MenuCommand(kCmdDeselectAllLayers,
                        {"&Deselect all Layers\tCtrl+D", "Ebenenauswahl aufhe&ben\tStrg+D",
                         "&Deseleccionar todas las capas\tCtrl+D",
                         "&Désélectionner tous les calques\tCtrl+D"}),
            MenuCommand(
                kCmdRemoveUnusedLayers,
                {"Remove &Unused Layers\tCtrl+U", "&Unbenutzte Ebenen entfernen\tStrg+U",
                 "Quitar capas sin &usar\tCtrl+U", "Supprimer les calques &inutilisés\tCtrl+U"}),
            MenuSeparator(),
            MenuCommand(kCmdInvertCurveDirection,
                        {"&Invert Curve Direction", "Kurvenrich&tung umkehren",
                         "&Invertir dirección de curvas", "Inv&erser le sens des courbes"}),
            MenuCommand(kCmdRemoveCurves,
                        {"&Remove Curves\tDelete", "Kurven entfe&rnen\tEntf",
                         "Quita&r curvas\tSupr", "Supp&rimer les courbes\tSuppr"}),
            MenuCommand(kCmdMirror, {"&Mirror", "&Spiegeln", "R&eflejar", "&Miroir"}),
            MenuCommand(kCmdRotate, {"R&otate", "&Drehen", "&Girar", "Rotatio&n"}),
            MenuCommand(kCmdMove, {"Mo&ve", "&Verschieben", "&Mover", "Dép&lacer"}),
            MenuCommand(kCmdEditPoints, {"Edit &Points", "Punkte bearbe&iten", "Editar &puntos",
                                         "Modifier les &points"}),
            MenuSeparator(),
            MenuCommand(kCmdEditJob, {"Edit &Job", "Au&ftrag bearbeiten", "Editar &trabajo",
                                      "Modifier le &travail"}),
            MenuCommand(kCmdFitToData, {"&Fit to Data", "An Daten an&passen",
                                        "A&justar a los datos", "A&juster aux données"}),
            MenuCommand(kCmdEditTools, {"Edit &Tools", "&Werkzeuge bearbeiten",
                                        "Editar &herramientas", "Modifier les o&utils"}),
        });
}

// Builds the View popup: the window's bars and the split, then the ruler and curve display, then
// the zoom commands. The entries carry no checked state; only the command id and the texts are
// given here.
ui::MenuItemTemplate viewMenu() {
    // The zoom keys are written with Num because they mean the plus and minus of the numeric
    // keypad. The sign after Num is part of the key's name, not a joining plus: Ctrl+Num + is Ctrl
    // with keypad plus. Zoom has the mnemonic Z in all four languages, so the other items here
    // must leave Z alone.
    return MenuPopup(
        {"&View", "&Ansicht", "&Ver", "&Affichage"},
        {
            MenuCommand(kCmdViewToolbar,
                        {"&Toolbar", "&Symbolleiste", "&Barra de herramientas", "Barre d'&outils"}),
            MenuCommand(kCmdViewStatusBar,
                        {"&Status Bar", "Status&leiste", "Barra de &estado", "Barre d'é&tat"}),
            MenuCommand(kCmdWindowSplit, {"Sp&lit", "&Teilen", "Di&vidir", "&Fractionner"}),
            MenuSeparator(),
            MenuCommand(kCmdRuler, {"&Ruler", "Li&neal", "&Regla", "&Règle"}),
            MenuCommand(kCmdCurveDirection, {"Curve &Direction", "Kurven&richtung",
                                             "&Dirección de curvas", "&Sens des courbes"}),
            MenuCommand(kCmdCurvePoints, {"Curve &Points", "Kurven&punkte", "&Puntos de curvas",
                                          "&Points des courbes"}),
            MenuSeparator(),
            MenuCommand(kCmdZoomIn, {"Zoom &In\tCtrl+Num +", "Ver&größern\tStrg+Num +",
                                     "&Ampliar\tCtrl+Num +", "Zoom a&vant\tCtrl+Num +"}),
            MenuCommand(kCmdZoomOut, {"Zoom &Out\tCtrl+Num -", "Ver&kleinern\tStrg+Num -",
                                      "Red&ucir\tCtrl+Num -", "Zoom arr&ière\tCtrl+Num -"}),
            MenuCommand(kCmdZoom, {"&Zoom", "&Zoomen", "&Zoom", "&Zoom"}),
        });
}

// Builds the Preparation popup: four commands that work on curves, and the regmark check set apart
// by a separator. None of these items names a key, so their texts have no TAB part. If one is
// given an accelerator, add the TAB and the key's name to all four texts.
ui::MenuItemTemplate preparationMenu() {
    // Spanish shows why letters are picked language by language: Línea de cola takes C, so
    // Comprobar marca de registro moves on to P, while in English C is free for Check Regmark
    // because Glue Line uses G.
    return MenuPopup(
        {"&Preparation", "&Vorbereitung", "&Preparación", "&Préparation"},
        {
            MenuCommand(kCmdOptimizeCurves, {"&Optimize Curves", "Kurven &optimieren",
                                             "&Optimizar curvas", "&Optimiser les courbes"}),
            MenuCommand(kCmdToolOffset, {"&Tool offset", "&Werkzeugversatz",
                                         "&Desplazamiento de herramienta", "&Décalage d'outil"}),
            MenuCommand(kCmdLeadInLeadOut, {"&Lead-In/Lead-Out", "&An- und Abfahrt",
                                            "&Entrada/salida", "&Entrée/sortie"}),
            MenuCommand(kCmdGlueLine,
                        {"&Glue Line", "&Klebelinie", "Línea de &cola", "Ligne de &colle"}),
            MenuSeparator(),
            MenuCommand(kCmdCheckRegmark, {"&Check Regmark", "Passermarke &prüfen",
                                           "Com&probar marca de registro", "&Vérifier le repère"}),
        });
}

// Builds the Options popup, a single group without separators or key names. Strings elsewhere send
// the user here by name: the message about an undo file that could not be written points to
// Options, System. If either caption is renamed, change that message in the same language too.
ui::MenuItemTemplate optionsMenu() {
    // German gives S to Sprache and so marks the second letter of System, while the other three
    // languages mark its first. French marks the N of Langue because L belongs to Localisateur.
    return MenuPopup(
        {"&Options", "&Optionen", "&Opciones", "&Options"},
        {
            MenuCommand(kCmdSystemOptions, {"&System", "S&ystem", "&Sistema", "&Système"}),
            MenuCommand(kCmdProductionOptions,
                        {"&Production", "&Produktion", "&Producción", "&Production"}),
            MenuCommand(kCmdLocator, {"L&ocator", "&Locator", "&Localizador", "&Localisateur"}),
            MenuCommand(kCmdPlotterConnection, {"Plotter &Connection", "Plotter&verbindung",
                                                "&Conexión del plotter", "&Connexion du traceur"}),
            MenuCommand(kCmdFileLocation, {"&File location", "&Dateiablage",
                                           "&Ubicación de archivos", "&Emplacement des fichiers"}),
            MenuCommand(kCmdLanguage, {"&Language", "&Sprache", "&Idioma", "La&ngue"}),
        });
}

// Builds the Help popup. F1 is the one key name that reads the same in all four languages, so it
// is not translated. The mnemonic goes on a letter that can be typed without an accent, as in the
// French About text, where it is the P of propos and not the À.
ui::MenuItemTemplate helpMenu() {
    // The web address has a single text because it needs no translation. Its W must stay unused by
    // the other items in each language. The caption repeats the address held in kDefaultWebAddress
    // as a literal of its own, so a new address has to be entered in both places.
    return MenuPopup({"&Help", "&Hilfe", "Ay&uda", "A&ide"},
                     {
                         MenuCommand(kCmdAbout, {"&About Velto...", "&Info über Velto...",
                                                 "&Acerca de Velto...", "À &propos de Velto..."}),
                         MenuCommand(kCmdHelpPages, {"&Help Pages\tF1", "&Hilfeseiten\tF1",
                                                     "&Páginas de ayuda\tF1", "Pages d'&aide\tF1"}),
                         MenuSeparator(),
                         // The maker's web address, opened by the command.
                         MenuCommand(kCmdWebPage, {"&www.qax.example"}),
                     });
}

}  // namespace

// Returns the editor's menus, at present only the main one under the id kMenuMain. The list is
// built on the first call and kept until the program ends, so the reference stays valid for
// callers such as InstallEditorResources, and later calls cost nothing. The language is not chosen
// here: the templates carry all their texts.
const std::vector<ui::MenuTemplate>& EditorMenus() {
    // The popups appear on the menu bar in the order of this list. Their titles share one set of
    // mnemonics per language, just as the items of a popup do: Spanish Ayuda uses U because
    // Archivo has A. A further menu would be another pair of id and popups beside this one.
    static const std::vector<ui::MenuTemplate> menus = {
        {kMenuMain,
         {fileMenu(), editMenu(), viewMenu(), preparationMenu(), optionsMenu(), helpMenu()}},
    };
    return menus;
}

}  // namespace resources
