// The job editor's string table. Each entry: English, German, Spanish, French.
#include "resources/editor/EditorResources.h"

namespace resources {

const std::vector<ui::StringEntry>& EditorStringTable() {
    static const std::vector<ui::StringEntry> table = {
        {104, {"Progress", "Fortschritt", "Progreso", "Progression"}},
        {1036,
         {"Layer \"%s\" contains curves\nRemove anyway?",
          "Ebene \"%s\" enthält Kurven\nTrotzdem entfernen?",
          "La capa \"%s\" contiene curvas\n¿Eliminarla de todos modos?",
          "Le calque \"%s\" contient des courbes\nLe supprimer quand même ?"}},
        {1039,
         {"Enter tool name", "Werkzeugnamen eingeben", "Introduzca el nombre de la herramienta",
          "Entrez le nom de l'outil"}},
        {1040, {"New Tool", "Neues Werkzeug", "Nueva herramienta", "Nouvel outil"}},
        {1055,
         {"Production is busy", "Die Produktion läuft noch", "La producción sigue en curso",
          "La production est encore en cours"}},
        {1057,
         {"Invalid Coordinate format", "Ungültiges Koordinatenformat",
          "Formato de coordenada no válido", "Format de coordonnée non valide"}},
        // Plotter definition file ("PlotterMenu.xml").
        {1140,
         {"Error reading plotter definition file\n\"%s\"",
          "Fehler beim Lesen der Plotterdefinitionsdatei\n\"%s\"",
          "Error al leer el archivo de definición de plotters\n\"%s\"",
          "Erreur de lecture du fichier de définition des traceurs\n\"%s\""}},
        {1141,
         {"The XML reader could not be created", "Der XML-Leser konnte nicht erstellt werden",
          "No se pudo crear el lector XML", "Impossible de créer le lecteur XML"}},
        {1142,
         {"The XML reader reported error %d in line %d:\n%s",
          "Der XML-Leser meldet Fehler %d in Zeile %d:\n%s",
          "El lector XML informa del error %d en la línea %d:\n%s",
          "Le lecteur XML signale l'erreur %d à la ligne %d :\n%s"}},
        {1143,
         {"The file could not be read:\n%s", "Die Datei konnte nicht gelesen werden:\n%s",
          "No se pudo leer el archivo:\n%s", "Impossible de lire le fichier :\n%s"}},
        {1150,
         {"Optimizing production order", "Produktionsreihenfolge wird optimiert",
          "Optimizando el orden de producción", "Optimisation de l'ordre de production"}},
        // Spool file writing.
        {1400,
         {"Unable to find temp directory for spool file",
          "Kein temporärer Ordner für die Spooldatei gefunden",
          "No se encontró la carpeta temporal para el archivo de spool",
          "Dossier temporaire introuvable pour le fichier spool"}},
        {1401,
         {"Unable to find create spool file", "Die Spooldatei konnte nicht angelegt werden",
          "No se pudo crear el archivo de spool", "Impossible de créer le fichier spool"}},
        {1402,
         {"Error %d writing \"%s\":\n%s", "Fehler %d beim Schreiben von \"%s\":\n%s",
          "Error %d al escribir \"%s\":\n%s", "Erreur %d lors de l'écriture de \"%s\" :\n%s"}},
        {1403,
         {"The warning must be at least 0 m and less than 2147483648000 m.",
          "Die Warnung muss mindestens 0 m und weniger als 2147483648000 m betragen.",
          "El aviso debe ser de al menos 0 m y menor que 2147483648000 m.",
          "L'alerte doit être d'au moins 0 m et inférieure à 2147483648000 m."}},
        // Production options.
        {1410,
         {"Could not save \"%s\":\n%s", "\"%s\" konnte nicht gespeichert werden:\n%s",
          "No se pudo guardar \"%s\":\n%s", "Impossible d'enregistrer \"%s\" :\n%s"}},
    };
    return table;
}

}  // namespace resources
