// The job editor's string table. Each entry: English, German, Spanish, French. The strings
// shared with the production program are added from resources/common.
#include "resources/common/CommonIds.h"
#include "resources/common/CommonResources.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

const std::vector<ui::StringEntry>& EditorStringTable() {
    using namespace editor_ids;
    static const std::vector<ui::StringEntry> table = WithCommonStrings({
        {common_ids::kStrProgressCaption, {"Progress", "Fortschritt", "Progreso", "Progression"}},
        {kStrLayerContainsCurves,
         {"Layer \"%s\" contains curves\nRemove anyway?",
          "Ebene \"%s\" enthält Kurven\nTrotzdem entfernen?",
          "La capa \"%s\" contiene curvas\n¿Eliminarla de todos modos?",
          "Le calque \"%s\" contient des courbes\nLe supprimer quand même ?"}},
        {kStrEnterToolName,
         {"Enter tool name", "Werkzeugnamen eingeben", "Introduzca el nombre de la herramienta",
          "Entrez le nom de l'outil"}},
        {kStrNewTool, {"New Tool", "Neues Werkzeug", "Nueva herramienta", "Nouvel outil"}},
        {kStrInvalidCoordinateFormat,
         {"Invalid Coordinate format", "Ungültiges Koordinatenformat",
          "Formato de coordenada no válido", "Format de coordonnée non valide"}},
        // A router's command language: the acceleration field holds the spindle speed and
        // speeds are inches per minute.
        {kStrSpindleRpm,
         {"Spindle RPM", "Spindeldrehzahl", "RPM del husillo", "Vitesse de broche"}},
        {kStrInchesPerMinute, {"In/min", "Zoll/min", "pulg/min", "po/min"}},
        // Production options.
        {kStrProdOptionsSaveError,
         {"Could not save \"%s\":\n%s", "\"%s\" konnte nicht gespeichert werden:\n%s",
          "No se pudo guardar \"%s\":\n%s", "Impossible d'enregistrer \"%s\" :\n%s"}},
    });
    return table;
}

}  // namespace resources
