// The job editor's string table. Each entry: English, German, Spanish, French. The strings
// shared with the production program are added from resources/common.
#include "resources/common/CommonIds.h"
#include "resources/common/CommonResources.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

// Returns the complete table, with the texts of all languages in each entry. In an entry the
// position decides the language, and a single text serves where nothing is to be translated, as
// for the status panes with numbers only. Texts with %s or %d must keep the same placeholders in
// the same order in all four languages, since the caller passes one list of arguments:
// kStrScriptLineError takes the line number first and the path second in each. A translation that
// needs another word order has to be phrased around this.
const std::vector<ui::StringEntry>& EditorStringTable() {
    using namespace editor_ids;
    // Built from the inside out on the first call: the entries below go to WithCommandStrings,
    // which appends the menu commands' prompts and tooltips, and WithCommonStrings then adds the
    // shared strings. Spaces and line breaks at the ends of texts count, because some are joined
    // with other text: kStrErrorReading ends with an opening quote and kStrUndoCaption with a
    // space. In kStrDocStrings the parts are found by counting \n, so the empty second part must
    // stay. Literals split over several lines are joined without a space, so each piece carries
    // its own.
    static const std::vector<ui::StringEntry> kTable = WithCommonStrings(WithCommandStrings({
        {common_ids::kStrProgressCaption, {"Progress", "Fortschritt", "Progreso", "Progression"}},
        // The document type: window title, document name, new-file name, filter name,
        // filter extension, file-type id and name; the same in every language.
        {kStrDocStrings, {"Velto\n\nJob\nVelto Jobs (*.Vtj)\n.Vtj\nVelto.Document\nVelto Job"}},
        // The job file dialog's question before it replaces a file (the path comes first).
        {kStrAlreadyExists,
         {" already exist.\nDo you want to replace it?",
          " ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?",
          " ya existe.\n¿Desea reemplazarlo?", " existe déjà.\nVoulez-vous le remplacer ?"}},
        {kStrLayerContainsCurves,
         {"Layer \"%s\" contains curves\nRemove anyway?",
          "Ebene \"%s\" enthält Kurven\nTrotzdem entfernen?",
          "La capa \"%s\" contiene curvas\n¿Eliminarla de todos modos?",
          "Le calque \"%s\" contient des courbes\nLe supprimer quand même ?"}},
        // Editing operations and layer commands.
        {kStrLayerLacksTool,
         {"The following layer lacks a valid tool selection",
          "Der folgenden Ebene fehlt eine gültige Werkzeugauswahl",
          "A la siguiente capa le falta una selección de herramienta válida",
          "Le calque suivant n'a pas d'outil valide"}},
        {kStrLayersLackTool,
         {"The following layers lack a valid tool selection",
          "Den folgenden Ebenen fehlt eine gültige Werkzeugauswahl",
          "A las siguientes capas les falta una selección de herramienta válida",
          "Les calques suivants n'ont pas d'outil valide"}},
        {kStrCorrectBeforeProducing,
         {"Please correct before producing", "Bitte vor der Produktion korrigieren",
          "Corríjalo antes de producir", "Veuillez corriger avant de produire"}},
        {kStrMultipleLayers, {"Multiple", "Mehrere", "Varias", "Plusieurs"}},
        {kStrRemoveLayer,
         {"Remove layer \"%s\"", "Ebene \"%s\" entfernen", "Eliminar la capa \"%s\"",
          "Supprimer le calque \"%s\""}},
        {kStrRemoveLayers,
         {"Remove %d layers", "%d Ebenen entfernen", "Eliminar %d capas", "Supprimer %d calques"}},
        {kStrRemoveAllLayers,
         {"You are about to remove all layers.\nKeep layers with curves?\n\nSelect Yes to "
          "remove empty layers\nSelect No to remove all layers and curves\nSelect Cancel to "
          "return without removing anything",
          "Sie sind dabei, alle Ebenen zu entfernen.\nEbenen mit Kurven behalten?\n\nJa "
          "entfernt die leeren Ebenen\nNein entfernt alle Ebenen und Kurven\nAbbrechen "
          "kehrt zurück, ohne etwas zu entfernen",
          "Va a eliminar todas las capas.\n¿Conservar las capas con curvas?\n\nSí elimina "
          "las capas vacías\nNo elimina todas las capas y curvas\nCancelar vuelve sin "
          "eliminar nada",
          "Vous allez supprimer tous les calques.\nConserver les calques avec courbes ?\n\n"
          "Oui supprime les calques vides\nNon supprime tous les calques et courbes\nAnnuler "
          "revient sans rien supprimer"}},
        {kStrReallyRemoveLayersWithCurves,
         {"Really remove layers with curves?", "Ebenen mit Kurven wirklich entfernen?",
          "¿Eliminar realmente las capas con curvas?",
          "Supprimer vraiment les calques avec courbes ?"}},
        {kStrFileNotFound,
         {"File not found", "Datei nicht gefunden", "Archivo no encontrado",
          "Fichier introuvable"}},
        {kStrRemoveEmptyLayers,
         {"Remove all empty layers", "Alle leeren Ebenen entfernen",
          "Eliminar todas las capas vacías", "Supprimer tous les calques vides"}},
        {kStrEnterToolName,
         {"Enter tool name", "Werkzeugnamen eingeben", "Introduzca el nombre de la herramienta",
          "Entrez le nom de l'outil"}},
        {kStrNewTool, {"New Tool", "Neues Werkzeug", "Nueva herramienta", "Nouvel outil"}},
        // The tool editor: loading a ".tool" file, and a router's labels.
        {kStrNotAToolFile,
         {"The selected file is not a Tool file", "Die gewählte Datei ist keine Werkzeugdatei",
          "El archivo seleccionado no es un archivo de herramienta",
          "Le fichier sélectionné n'est pas un fichier d'outil"}},
        {kStrToolExists,
         {"Tool \"%s\" already exist\nOverwrite ?",
          "Werkzeug \"%s\" ist bereits vorhanden\nÜberschreiben?",
          "La herramienta \"%s\" ya existe\n¿Sobrescribir?",
          "L'outil \"%s\" existe déjà\nRemplacer ?"}},
        {kStrVelocity, {"Velocity", "Geschwindigkeit", "Velocidad", "Vitesse"}},
        {kStrZAxis, {"Z-Axis", "Z-Achse", "Eje Z", "Axe Z"}},
        // Job files, undo and the job document.
        {kStrFormatError,
         {"Format error in file", "Formatfehler in der Datei", "Error de formato en el archivo",
          "Erreur de format dans le fichier"}},
        {kStrUnknownError,
         {"Unknown error: %d", "Unbekannter Fehler: %d", "Error desconocido: %d",
          "Erreur inconnue : %d"}},
        {kStrInvalidCoordinateFormat,
         {"Invalid Coordinate format", "Ungültiges Koordinatenformat",
          "Formato de coordenada no válido", "Format de coordonnée non valide"}},
        // The program: status panes (sized by these texts), messages of the main window.
        {kStrPaneMousePosition, {"(9999999999, 9999999999)"}},
        {kStrPaneExtent, {"X=999999999.999,  Y=999999999.999"}},
        {kStrPaneCurveCount,
         {"9999 Curves, 99999999 Points", "9999 Kurven, 99999999 Punkte",
          "9999 curvas, 99999999 puntos", "9999 courbes, 99999999 points"}},
        {kStrCurvesPoints,
         {"%d Curves, %d Points", "%d Kurven, %d Punkte", "%d curvas, %d puntos",
          "%d courbes, %d points"}},
        {kStrDeleteSelectedCurves,
         {"Delete all selected curves", "Alle ausgewählten Kurven löschen",
          "Eliminar todas las curvas seleccionadas", "Supprimer toutes les courbes sélectionnées"}},
        {kStrLayerListAll, {"All", "Alle", "Todas", "Tous"}},
        {kStrLayerListNone, {"None", "Keine", "Ninguna", "Aucun"}},
        {kStrHelpFile, {"ManEng\\Help.pdf"}},
        {kStrNoPdfReader,
         {"Cannot launch PDF reader, Adobe Acrobat might not be installed.\nIf you got an "
          "internet connection, I can take you to the Adobe homepage,\nso that you can install "
          "Adobe Acrobat.\n\nDo you want that?",
          "Der PDF-Reader kann nicht gestartet werden, Adobe Acrobat ist möglicherweise nicht "
          "installiert.\nWenn Sie eine Internetverbindung haben, kann ich Sie zur Adobe-Homepage "
          "bringen,\ndamit Sie Adobe Acrobat installieren können.\n\nMöchten Sie das?",
          "No se puede iniciar el lector de PDF, puede que Adobe Acrobat no esté instalado.\nSi "
          "tiene conexión a internet, puedo llevarle a la página de Adobe,\npara que pueda "
          "instalar Adobe Acrobat.\n\n¿Desea hacerlo?",
          "Impossible de lancer le lecteur PDF, Adobe Acrobat n'est peut-être pas installé.\nSi "
          "vous avez une connexion internet, je peux vous amener sur le site d'Adobe,\npour que "
          "vous puissiez installer Adobe Acrobat.\n\nLe voulez-vous ?"}},
        {kStrNoStatisticsFound,
         {"No statistics found", "Keine Statistik gefunden", "No se encontraron estadísticas",
          "Aucune statistique trouvée"}},
        {kStrStatisticsCaption, {"Statistics", "Statistik", "Estadísticas", "Statistiques"}},
        {kStrBrowseJobFolder,
         {"Store job files in:", "Auftragsdateien speichern in:",
          "Guardar los archivos de trabajo en:", "Enregistrer les fichiers de travail dans :"}},
        {kStrBrowseImportFolder,
         {"Import files from:", "Dateien importieren aus:", "Importar archivos de:",
          "Importer les fichiers depuis :"}},
        {kStrBrowseToolFolder,
         {"Store tool files in:", "Werkzeugdateien speichern in:",
          "Guardar los archivos de herramientas en:", "Enregistrer les fichiers d'outils dans :"}},
        {kStrBrowseProdOptionFolder,
         {"Store production options files in:", "Produktionsoptionsdateien speichern in:",
          "Guardar los archivos de opciones de producción en:",
          "Enregistrer les fichiers d'options de production dans :"}},
        {kStrReady, {"Ready", "Bereit", "Listo", "Prêt"}},
        {kStrErrorReading,
         {"Error reading \"", "Fehler beim Lesen von \"", "Error al leer \"",
          "Erreur de lecture de \""}},
        // A router's command language: the acceleration field holds the spindle speed and
        // speeds are inches per minute.
        {kStrSpindleRpm,
         {"Spindle RPM", "Spindeldrehzahl", "RPM del husillo", "Vitesse de broche"}},
        {kStrInchesPerMinute, {"In/min", "Zoll/min", "pulg/min", "po/min"}},
        {kStrUndoLayerSelection,
         {"Layer selection", "Ebenenauswahl", "Selección de capas", "Sélection de calques"}},
        {kStrUndoCurveSelection,
         {"Curve Selection", "Kurvenauswahl", "Selección de curvas", "Sélection de courbes"}},
        {kStrUndoMoveCurvesToLayer,
         {"Move curves to layer", "Kurven auf Ebene verschieben", "Mover curvas a la capa",
          "Déplacer les courbes vers le calque"}},
        {kStrUndoMoveLayer,
         {"Move Layer", "Ebene verschieben", "Mover capa", "Déplacer le calque"}},
        {kStrUndoCaption, {"Undo: ", "Rückgängig: ", "Deshacer: ", "Annuler : "}},
        {kStrUndoFileNotWritten,
         {"The undo file \"%s\" could not be written:\n%s\n\nThe command was not carried "
          "out. Undo can be switched off in the system options (Options, System).",
          "Die Rückgängig-Datei \"%s\" konnte nicht geschrieben werden:\n%s\n\nDer Befehl "
          "wurde nicht ausgeführt. Rückgängig lässt sich in den Systemoptionen (Optionen, "
          "System) abschalten.",
          "No se pudo escribir el archivo para deshacer \"%s\":\n%s\n\nEl comando no se ha "
          "ejecutado. La función Deshacer se puede desactivar en las opciones del sistema "
          "(Opciones, Sistema).",
          "Impossible d'écrire le fichier d'annulation \"%s\" :\n%s\n\nLa commande n'a pas "
          "été exécutée. L'annulation peut être désactivée dans les options système (Options, "
          "Système)."}},
        {kStrUndoFileNotRead,
         {"The undo file \"%s\" could not be read:\n%s\n\nNothing was undone.",
          "Die Rückgängig-Datei \"%s\" konnte nicht gelesen werden:\n%s\n\nEs wurde nichts "
          "rückgängig gemacht.",
          "No se pudo leer el archivo para deshacer \"%s\":\n%s\n\nNo se ha deshecho nada.",
          "Impossible de lire le fichier d'annulation \"%s\" :\n%s\n\nRien n'a été "
          "annulé."}},
        // Drawing import.
        {kStrErrorAllocatingImporter,
         {"Error allocating importer", "Fehler beim Anlegen des Importfilters",
          "Error al crear el importador", "Erreur lors de la création de l'importateur"}},
        {kStrPhotoshopImport,
         {"Photoshop import\n", "Photoshop-Import\n", "Importación de Photoshop\n",
          "Importation Photoshop\n"}},
        {kStrNotImplementedYet,
         {"Not implemented yet", "Noch nicht implementiert", "Aún no implementado",
          "Pas encore implémenté"}},
        // Command scripts: the path is always an argument.
        {kStrScriptReadError,
         {"Error reading scriptfile %s", "Fehler beim Lesen der Skriptdatei %s",
          "Error al leer el archivo de script %s", "Erreur de lecture du fichier script %s"}},
        {kStrScriptLineError,
         {"Error at line %d in scriptfile \"%s\"", "Fehler in Zeile %d der Skriptdatei \"%s\"",
          "Error en la línea %d del archivo de script \"%s\"",
          "Erreur à la ligne %d du fichier script \"%s\""}},
        {kStrUnknownFileFormat,
         {"Unknown file format", "Unbekanntes Dateiformat", "Formato de archivo desconocido",
          "Format de fichier inconnu"}},
        {kStrBinaryDxfNotSupported,
         {"Binary DXF files are not supported", "Binäre DXF-Dateien werden nicht unterstützt",
          "Los archivos DXF binarios no son compatibles",
          "Les fichiers DXF binaires ne sont pas pris en charge"}},
        {kStrCoordinateOutOfRange,
         {"Coordinate out of range", "Koordinate außerhalb des zulässigen Bereichs",
          "Coordenada fuera de rango", "Coordonnée hors limites"}},
        {kStrNoCurvesFound,
         {"No curves found in \"%s\"", "Keine Kurven in \"%s\" gefunden",
          "No se encontraron curvas en \"%s\"", "Aucune courbe trouvée dans \"%s\""}},
        // The Illustrator and EPS reader (with kStrFormatError and kStrFileNotFound).
        {kStrOutOfMemory,
         {"Out of memory", "Nicht genügend Speicher", "Memoria insuficiente",
          "Mémoire insuffisante"}},
        {kStrNotValidEps,
         {"File is not valid EPS", "Die Datei ist keine gültige EPS-Datei",
          "El archivo no es un EPS válido", "Le fichier n'est pas un fichier EPS valide"}},
        // Text to curves.
        {kStrErrorCreatingFont,
         {"Error creating font", "Fehler beim Erstellen der Schrift", "Error al crear la fuente",
          "Erreur lors de la création de la police"}},
        // HPGL import.
        {kStrHpglUnknownCommand,
         {"Unknown command \"%s\" at pos %d in file",
          "Unbekannter Befehl \"%s\" an Position %d in der Datei",
          "Comando desconocido \"%s\" en la posición %d del archivo",
          "Commande inconnue \"%s\" à la position %d du fichier"}},
        {kStrHpglErrorInterpreting,
         {"Error interpreting command \"%s\" near pos %d in file",
          "Fehler beim Auswerten des Befehls \"%s\" bei Position %d in der Datei",
          "Error al interpretar el comando \"%s\" cerca de la posición %d del archivo",
          "Erreur d'interprétation de la commande \"%s\" vers la position %d du fichier"}},
        // Production options.
        {kStrProdOptionsSaveError,
         {"Could not save \"%s\":\n%s", "\"%s\" konnte nicht gespeichert werden:\n%s",
          "No se pudo guardar \"%s\":\n%s", "Impossible d'enregistrer \"%s\" :\n%s"}},
        // Production manager and long jobs.
        {kStrRegistrationPlacement, {"Placement", "Platzierung", "Colocación", "Placement"}},
        {kStrRegistrationLinearCompensation,
         {"Linear Compensation", "Lineare Kompensation", "Compensación lineal",
          "Compensation linéaire"}},
        {kStrRegistrationRegisterLayer,
         {"Register Layer", "Passerebene", "Capa de registro", "Calque de repérage"}},
        {kStrRegistrationRegisterCurve,
         {"Register Curve", "Passerkurve", "Curva de registro", "Courbe de repérage"}},
        {kStrRegistrationFullCompensation,
         {"Full Compensation", "Volle Kompensation", "Compensación completa",
          "Compensation complète"}},
        {kStrRegistrationEdgeTorlek,
         {"Edge recognition (Torlek)", "Kantenerkennung (Torlek)",
          "Reconocimiento de borde (Torlek)", "Détection du bord (Torlek)"}},
        {kStrRegistrationEdgeCamera,
         {"Edge recognition (Camera)", "Kantenerkennung (Kamera)",
          "Reconocimiento de borde (cámara)", "Détection du bord (caméra)"}},
        {kStrOutsideBothDirections,
         {"Warning\nData outside plotter area in both directions\nContinue ?",
          "Warnung\nDaten außerhalb des Plotterbereichs in beiden Richtungen\nFortfahren?",
          "Advertencia\nDatos fuera del área del plóter en ambas direcciones\n¿Continuar?",
          "Attention\nDonnées hors de la zone du traceur dans les deux directions\nContinuer ?"}},
        {kStrOutsideXDirection,
         {"Warning\nData outside plotter area in x direction\nContinue ?",
          "Warnung\nDaten außerhalb des Plotterbereichs in X-Richtung\nFortfahren?",
          "Advertencia\nDatos fuera del área del plóter en dirección X\n¿Continuar?",
          "Attention\nDonnées hors de la zone du traceur en direction X\nContinuer ?"}},
        {kStrOutsideYDirection,
         {"Warning\nData outside plotter area in y direction\nContinue ?",
          "Warnung\nDaten außerhalb des Plotterbereichs in Y-Richtung\nFortfahren?",
          "Advertencia\nDatos fuera del área del plóter en dirección Y\n¿Continuar?",
          "Attention\nDonnées hors de la zone du traceur en direction Y\nContinuer ?"}},
        {kStrOverlapOutOfRange,
         {"The overlap must be at least 0 and less than the table length (%s).",
          "Die Überlappung muss mindestens 0 und kleiner als die Tischlänge (%s) sein.",
          "El solapamiento debe ser al menos 0 y menor que la longitud de la mesa (%s).",
          "Le chevauchement doit être d'au moins 0 et inférieur à la longueur de la table (%s)."}},
        {kStrProductionNotStarted,
         {"The production program could not be started:\n%s",
          "Das Produktionsprogramm konnte nicht gestartet werden:\n%s",
          "No se pudo iniciar el programa de producción:\n%s",
          "Le programme de production n'a pas pu être démarré :\n%s"}},
        {kStrChangesRecovered,
         {"Velto was ended by the system while the job had unsaved changes.\nThe changed job was "
          "kept in:\n%s",
          "Velto wurde vom System beendet, als der Auftrag ungesicherte Änderungen hatte.\nDer "
          "geänderte Auftrag wurde gesichert in:\n%s",
          "El sistema cerró Velto cuando el trabajo tenía cambios sin guardar.\nEl trabajo "
          "modificado se guardó en:\n%s",
          "Velto a été fermé par le système alors que le travail avait des modifications non "
          "enregistrées.\nLe travail modifié a été conservé dans :\n%s"}},
        {kStrSelectAllCurves,
         {"Select all curves on active layers", "Alle Kurven auf aktiven Ebenen auswählen",
          "Seleccionar todas las curvas de las capas activas",
          "Sélectionner toutes les courbes des calques actifs"}},
        {kStrDeselectAllCurves,
         {"Deselect all curves on all layers", "Auswahl aller Kurven auf allen Ebenen aufheben",
          "Deseleccionar todas las curvas de todas las capas",
          "Désélectionner toutes les courbes de tous les calques"}},
        // The preparation tools.
        {kStrOptimizeCurves,
         {"Optimize Curves", "Kurven optimieren", "Optimizar curvas", "Optimiser les courbes"}},
        {kStrToolCompensation,
         {"Tool Compensation", "Werkzeugkorrektur", "Compensación de herramienta",
          "Compensation d'outil"}},
        {kStrGlueLine, {"Glue Line", "Klebelinie", "Línea de cola", "Ligne de colle"}},
        {kStrOpenCurvesNoGlue,
         {"%d open curve(s) selected\nno glue line will be applied to these curves",
          "%d offene Kurve(n) ausgewählt\nDiese Kurven erhalten keine Klebelinie",
          "%d curva(s) abierta(s) seleccionada(s)\nestas curvas no recibirán línea de cola",
          "%d courbe(s) ouverte(s) sélectionnée(s)\naucune ligne de colle ne sera appliquée à "
          "ces courbes"}},
        {kStrOpenCurvesSelected,
         {"%d open curve(s) selected\nThe result might differ from your expectation",
          "%d offene Kurve(n) ausgewählt\nDas Ergebnis kann von Ihrer Erwartung abweichen",
          "%d curva(s) abierta(s) seleccionada(s)\nEl resultado puede diferir de lo esperado",
          "%d courbe(s) ouverte(s) sélectionnée(s)\nLe résultat peut différer de vos attentes"}},
    }));
    // The table lives until the program ends and is not changed after it is built, so callers may
    // keep the reference. A change of language needs no new table, as the entries hold every
    // translation they have.
    return kTable;
}

}  // namespace resources
