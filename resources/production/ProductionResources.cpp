#include "resources/production/ProductionResources.h"

#include "resources/common/CommonDialogTemplates.h"

namespace resources {

const std::vector<ui::StringEntry>& ProductionStringTable() {
    static const std::vector<ui::StringEntry> table = {
        // The progress window's caption is the program's name.
        {104, {"Dravon"}},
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
    };
    return table;
}

const std::vector<ui::DialogTemplate>& ProductionDialogTemplates() {
    // The knife counter dialogs, which the job editor shows too.
    return CommonDialogTemplates();
}

void InstallProductionResources() {
    ui::InstallProgramResources(ProductionStringTable(), ProductionDialogTemplates());
}

}  // namespace resources
