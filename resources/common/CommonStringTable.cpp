// The strings both programs' tables hold with the same text. Each entry: English, German,
// Spanish, French.
#include <algorithm>

#include "resources/common/CommonIds.h"
#include "resources/common/CommonResources.h"

namespace resources {

using namespace common_ids;

// Supplies the texts that both programs show alike and merges them into the table a program brings
// along. The shared list is built once and handed out by reference; merging copies its entries
// behind the program's own and sorts the result by id, so the shared list itself stays unchanged.
// Where a text holds %d or %s, the four languages keep the same placeholders in the same order. A
// printf-style call fills them by position, so a translation that swapped two of them would show
// or read the wrong argument.
const std::vector<ui::StringEntry>& CommonStringTable() {
    // A function-local static is built on the first call, under a guard that lets one thread do it
    // while others wait, and it lives until the program shuts down. The returned reference
    // therefore stays valid, and a call made while other files' globals are still being set up
    // gets a complete table too.
    static const std::vector<ui::StringEntry> table = {
        {kStrProductionBusy,
         {"Production is busy", "Die Produktion läuft noch", "La producción sigue en curso",
          "La production est encore en cours"}},
        // Plotter definition file ("PlotterMenu.xml").
        {kStrPlotterFileError,
         {"Error reading plotter definition file\n\"%s\"",
          "Fehler beim Lesen der Plotterdefinitionsdatei\n\"%s\"",
          "Error al leer el archivo de definición de plotters\n\"%s\"",
          "Erreur de lecture du fichier de définition des traceurs\n\"%s\""}},
        {kStrNoXmlReader,
         {"The XML reader could not be created", "Der XML-Leser konnte nicht erstellt werden",
          "No se pudo crear el lector XML", "Impossible de créer le lecteur XML"}},
        {kStrXmlReaderError,
         {"The XML reader reported error %d in line %d:\n%s",
          "Der XML-Leser meldet Fehler %d in Zeile %d:\n%s",
          "El lector XML informa del error %d en la línea %d:\n%s",
          "Le lecteur XML signale l'erreur %d à la ligne %d :\n%s"}},
        {kStrPlotterFileUnreadable,
         {"The file could not be read:\n%s", "Die Datei konnte nicht gelesen werden:\n%s",
          "No se pudo leer el archivo:\n%s", "Impossible de lire le fichier :\n%s"}},
        {kStrOptimizingProductionOrder,
         {"Optimizing production order", "Produktionsreihenfolge wird optimiert",
          "Optimizando el orden de producción", "Optimisation de l'ordre de production"}},
        {kStrInvalidCoordinateFormat,
         {"Invalid Coordinate format", "Ungültiges Koordinatenformat",
          "Formato de coordenada no válido", "Format de coordonnée non valide"}},
        // Spool file writing.
        {kStrSpoolNoTempDirectory,
         {"Unable to find temp directory for spool file",
          "Kein temporärer Ordner für die Spooldatei gefunden",
          "No se encontró la carpeta temporal para el archivo de spool",
          "Dossier temporaire introuvable pour le fichier spool"}},
        {kStrSpoolCannotCreate,
         {"Unable to find create spool file", "Die Spooldatei konnte nicht angelegt werden",
          "No se pudo crear el archivo de spool", "Impossible de créer le fichier spool"}},
        {kStrSpoolWriteError,
         {"Error %d writing \"%s\":\n%s", "Fehler %d beim Schreiben von \"%s\":\n%s",
          "Error %d al escribir \"%s\":\n%s", "Erreur %d lors de l'écriture de \"%s\" :\n%s"}},
        // Knife travel counters.
        {kStrDefaultKnifeName, {"Knife %d", "Messer %d", "Cuchilla %d", "Lame %d"}},
        {kStrMoveChangeWarningRange,
         {"The warning must be at least 0 m and less than 2147483648000 m.",
          "Die Warnung muss mindestens 0 m und weniger als 2147483648000 m betragen.",
          "El aviso debe ser de al menos 0 m y menor que 2147483648000 m.",
          "L'alerte doit être d'au moins 0 m et inférieure à 2147483648000 m."}},
        // The settings store.
        {kStrSettingsStoreUnusable,
         {"The settings store \"%s\" cannot be used:\n%s",
          "Der Einstellungsspeicher \"%s\" kann nicht verwendet werden:\n%s",
          "No se puede usar el almacén de configuración \"%s\":\n%s",
          "Le magasin de paramètres \"%s\" est inutilisable :\n%s"}},
        {kStrSettingsStoreWaiting,
         {"Waiting for the settings store \"%s\", which another program holds (at most %s s)",
          "Warten auf den Einstellungsspeicher \"%s\", den ein anderes Programm belegt "
          "(höchstens %s s)",
          "Esperando al almacén de configuración \"%s\", que otro programa tiene ocupado "
          "(como máximo %s s)",
          "Attente du magasin de paramètres \"%s\", qu'un autre programme occupe (au plus %s s)"}},
        {kStrSettingsStoreLocked,
         {"another program holds it locked", "ein anderes Programm hält ihn gesperrt",
          "otro programa lo mantiene bloqueado", "un autre programme le garde verrouillé"}},
        {kStrSettingsStoreDamaged,
         {"it is damaged, or was written by a newer version",
          "er ist beschädigt oder stammt von einer neueren Version",
          "está dañado o lo escribió una versión más reciente",
          "il est endommagé ou a été écrit par une version plus récente"}},
    };
    return table;
}

// The table is taken by value: a caller can move its own in to save a copy, and the steps below
// change only this function's vector. An empty table is fine and yields just the shared entries in
// id order.
std::vector<ui::StringEntry> WithCommonStrings(std::vector<ui::StringEntry> programStrings) {
    const std::vector<ui::StringEntry>& common = CommonStringTable();
    // The inserted range belongs to a different vector, so growing programStrings can't invalidate
    // the iterators being read.
    programStrings.insert(programStrings.end(), common.begin(), common.end());
    // Appending leaves two separate runs of ids, so the whole is sorted again. The stable sort
    // keeps entries of equal id in the order they were joined, the program's first. With program
    // ids 5 and 9 and shared ids 7 and 9 the result is 5, 7, 9 (program), 9 (shared); nothing here
    // drops the second 9.
    std::stable_sort(
        programStrings.begin(), programStrings.end(),
        [](const ui::StringEntry& a, const ui::StringEntry& b) { return a.id < b.id; });
    return programStrings;
}

}  // namespace resources
