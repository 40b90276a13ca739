/*
 * Holds texts of the framework itself, such as button labels, file dialog captions and input
 * prompts, each under its id with its four translations. The table is constant data behind a
 * single accessor, and picking a language is left to whoever reads an entry. The texts are UTF-8
 * here and need converting to Latin-1 before the rest of the system uses them.
 */
#include "platform/ui/FrameworkStrings.h"

namespace ui {

// Built on the first call and kept until the program ends, so the reference stays valid and later
// calls cost nothing.
const std::vector<StringEntry>& FrameworkStringTable() {
    // The translations stand in the order English, German, Spanish, French; swapping two would
    // show the wrong language without any error. A translation must keep the placeholders of the
    // English text, in the same number and kind, since the id alone tells a caller what to fill
    // in. The "&" marks the access key, which should differ among controls shown together: the
    // German abort, retry and ignore buttons use A, W and I.
    static const std::vector<StringEntry> table = {
        {kStringEnterInteger,
         {"Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein.",
          "Introduzca un número entero.", "Veuillez entrer un nombre entier."}},
        {kStringEnterNumber,
         {"Please enter a number.", "Bitte geben Sie eine Zahl ein.", "Introduzca un número.",
          "Veuillez entrer un nombre."}},
        {kStringButtonOk, {"OK", "OK", "Aceptar", "OK"}},
        {kStringButtonCancel, {"Cancel", "Abbrechen", "Cancelar", "Annuler"}},
        {kStringButtonAbort, {"&Abort", "&Abbrechen", "&Anular", "&Abandonner"}},
        {kStringButtonRetry, {"&Retry", "&Wiederholen", "&Reintentar", "&Recommencer"}},
        {kStringButtonIgnore, {"&Ignore", "&Ignorieren", "&Omitir", "&Ignorer"}},
        {kStringButtonYes, {"&Yes", "&Ja", "&Sí", "&Oui"}},
        {kStringButtonNo, {"&No", "&Nein", "&No", "&Non"}},
        {kStringOpenTitle, {"Open", "Öffnen", "Abrir", "Ouvrir"}},
        {kStringSaveAsTitle, {"Save As", "Speichern unter", "Guardar como", "Enregistrer sous"}},
        {kStringReplaceQuestion,
         {"%s already exists.\nDo you want to replace it?",
          "%s ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?",
          "%s ya existe.\n¿Desea reemplazarlo?", "%s existe déjà.\nVoulez-vous le remplacer ?"}},
        {kStringFileNotFound,
         {"%s\nFile not found.\nCheck the file name and try again.",
          "%s\nDatei nicht gefunden.\nÜberprüfen Sie den Dateinamen, und wiederholen Sie den "
          "Vorgang.",
          "%s\nNo se encuentra el archivo.\nCompruebe el nombre del archivo e inténtelo de "
          "nuevo.",
          "%s\nFichier introuvable.\nVérifiez le nom du fichier et réessayez."}},
        {kStringLookIn, {"Look &in:", "Suchen &in:", "&Buscar en:", "&Regarder dans :"}},
        {kStringFileNameLabel, {"File &name:", "Datei&name:", "&Nombre:", "&Nom du fichier :"}},
        {kStringFileTypeLabel, {"Files of &type:", "Datei&typ:", "&Tipo:", "&Type de fichier :"}},
        {kStringOpenButton, {"&Open", "Ö&ffnen", "&Abrir", "&Ouvrir"}},
        {kStringSaveButton, {"&Save", "&Speichern", "&Guardar", "&Enregistrer"}},
        {kStringEnterIntegerBetween,
         {"Please enter an integer between %d and %d.",
          "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein.",
          "Introduzca un número entero entre %d y %d.",
          "Veuillez entrer un nombre entier compris entre %d et %d."}},
        {kStringEnterNumberBetween,
         {"Please enter a number between %s and %s.",
          "Bitte geben Sie eine Zahl zwischen %s und %s ein.",
          "Introduzca un número entre %s y %s.",
          "Veuillez entrer un nombre compris entre %s et %s."}},
    };
    return table;
}

}  // namespace ui
