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
    };
    return table;
}

}  // namespace resources
