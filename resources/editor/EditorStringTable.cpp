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
    });
    return table;
}

}  // namespace resources
