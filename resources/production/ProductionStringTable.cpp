// The production program's string table. Each entry: English, German, Spanish, French. The
// strings shared with the job editor are added from resources/common.
#include "resources/common/CommonIds.h"
#include "resources/common/CommonResources.h"
#include "resources/production/ProductionIds.h"
#include "resources/production/ProductionResources.h"

namespace resources {

// Builds the table on the first call and returns the same one afterwards;
// InstallProductionResources passes it to the registry. The using directive covers only the ids of
// dravon_ids, which is why the progress caption, an id from common/, is written with its
// namespace. To add a message, give it an id in ProductionIds.h and an entry here with its texts
// in the fixed language order, since nothing but the position in the braces tells which language a
// text belongs to.
const std::vector<ui::StringEntry>& ProductionStringTable() {
    using namespace dravon_ids;
    // The placeholders of an entry must have the same types in the same order in each language,
    // because the caller passes one argument list whatever the language. kStrFeederFault takes
    // alarm, seconds and awaited status, so each translation is worded to run %s, %d, %s; a
    // smoother sentence that put the seconds first would read a text as a number. Neighbouring
    // literals are joined with nothing between them: a text split over lines needs its space
    // inside the quotes, and a comma lost between two languages silently merges them into one text
    // and moves the later ones up a place.
    static const std::vector<ui::StringEntry> kTable = WithCommonStrings({
        // The progress window's caption is the program's name.
        {common_ids::kStrProgressCaption, {"Dravon"}},
        // The production run.
        {kStrUnexpectedEnd,
         {"Unexpected end of file in \"%s\"", "Unerwartetes Dateiende in \"%s\"",
          "Fin de archivo inesperado en \"%s\"", "Fin de fichier inattendue dans \"%s\""}},
        {kStrErrorReading,
         {"Error reading \"%s\"", "Fehler beim Lesen von \"%s\"", "Error al leer \"%s\"",
          "Erreur de lecture de \"%s\""}},
        {kStrErrorSendingCurves,
         {"Error sending curves to plotter", "Fehler beim Senden der Kurven an den Plotter",
          "Error al enviar las curvas al plotter",
          "Erreur lors de l'envoi des courbes au traceur"}},
        {kStrWaitingForPlotter,
         {"Waiting for plotter", "Warten auf den Plotter", "Esperando al plotter",
          "Attente du traceur"}},
        {kStrNoProgressBar,
         {"Could not create progress bar", "Die Fortschrittsanzeige konnte nicht erstellt werden",
          "No se pudo crear la barra de progreso", "Impossible de créer la barre de progression"}},
        {kStrSending, {"Sending ", "Senden ", "Enviando ", "Envoi "}},
        {kStrProblemsOpeningPort,
         {"Problems opening port %d\nUse Dravon /Setup",
          "Probleme beim Öffnen von Port %d\nDravon /Setup verwenden",
          "Problemas al abrir el puerto %d\nUse Dravon /Setup",
          "Problèmes à l'ouverture du port %d\nUtilisez Dravon /Setup"}},
        {kStrNoConnection,
         {"No connection to plotter", "Keine Verbindung zum Plotter",
          "No hay conexión con el plotter", "Pas de connexion au traceur"}},
        {kStrCanceledByUser,
         {"Canceled by user", "Vom Benutzer abgebrochen", "Cancelado por el usuario",
          "Annulé par l'utilisateur"}},
        // The port options of "/SETUP".
        {kStrNothingChanged,
         {"Nothing changed", "Nichts geändert", "No se ha cambiado nada", "Rien n'a été modifié"}},
        {kStrNewOptionsSaved,
         {"New options saved", "Neue Einstellungen gespeichert", "Nuevas opciones guardadas",
          "Nouvelles options enregistrées"}},
        // The job file.
        {kStrCannotOpenFile,
         {"File \"%s\" could not be opened", "Die Datei \"%s\" konnte nicht geöffnet werden",
          "No se pudo abrir el archivo \"%s\"", "Impossible d'ouvrir le fichier \"%s\""}},
        {kStrNotSpoolFile,
         {"File \"%s\" is not a correct spoolfile", "Die Datei \"%s\" ist keine gültige Spooldatei",
          "El archivo \"%s\" no es un archivo de spool correcto",
          "Le fichier \"%s\" n'est pas un fichier spool correct"}},
        {kStrFileAccessError,
         {"Error %d accessing \"%s\":\n%s", "Fehler %d beim Zugriff auf \"%s\":\n%s",
          "Error %d al acceder a \"%s\":\n%s", "Erreur %d lors de l'accès à \"%s\" :\n%s"}},
        // Mark location.
        {kStrCannotCreateRegmarkView,
         {"Cannot create RegmarkView", "RegmarkView kann nicht erstellt werden",
          "No se puede crear RegmarkView", "Impossible de créer RegmarkView"}},
        {kStrCenterOnRegmark,
         {"Move plotterhead until locator is centered on the regmark.",
          "Den Plotterkopf bewegen, bis der Locator auf der Passermarke zentriert ist.",
          "Mueva el cabezal del plotter hasta que el localizador quede centrado en la marca.",
          "Déplacez la tête du traceur jusqu'à ce que le localisateur soit centré sur le "
          "repère."}},
        {kStrCannotReadImage,
         {"Cannot read image", "Das Bild kann nicht gelesen werden", "No se puede leer la imagen",
          "Impossible de lire l'image"}},
        {kStrOutOfMemory,
         {"Out of memory", "Nicht genügend Speicher", "Memoria insuficiente",
          "Mémoire insuffisante"}},
        {kStrCameraInterface,
         {"Camera interface", "Kameraschnittstelle", "Interfaz de cámara", "Interface caméra"}},
        {kStrDriverOpenError,
         {"Error %d while opening driver", "Fehler %d beim Öffnen des Treibers",
          "Error %d al abrir el controlador", "Erreur %d à l'ouverture du pilote"}},
        {kStrNoVideoConnection,
         {"Can't connect to DirectX", "Keine Verbindung zu DirectX möglich",
          "No se puede conectar con DirectX", "Connexion à DirectX impossible"}},
        {kStrNoLiveVideo,
         {"Can't put live video in current video format on current S/VGA",
          "Live-Video ist im aktuellen Videoformat auf der aktuellen S/VGA nicht möglich",
          "No se puede mostrar vídeo en directo en el formato de vídeo actual en la S/VGA actual",
          "Impossible d'afficher la vidéo en direct dans le format vidéo actuel sur la S/VGA "
          "actuelle"}},
        // The camera's causes.
        {kStrCameraUnknownFormat,
         {"unknown video format", "unbekanntes Videoformat", "formato de vídeo desconocido",
          "format vidéo inconnu"}},
        {kStrCameraFormatFileUnopenable,
         {"the format file cannot be opened", "die Formatdatei kann nicht geöffnet werden",
          "no se puede abrir el archivo de formato",
          "le fichier de format ne peut pas être ouvert"}},
        {kStrCameraBadFormatFile,
         {"the format file is damaged", "die Formatdatei ist beschädigt",
          "el archivo de formato está dañado", "le fichier de format est endommagé"}},
        {kStrCameraDeviceUnsuitable,
         {"the device cannot deliver frames of this format",
          "das Gerät kann keine Bilder in diesem Format liefern",
          "el dispositivo no puede entregar imágenes de este formato",
          "le périphérique ne peut pas fournir d'images dans ce format"}},
        {kStrCameraNotOpen,
         {"the camera is not open", "die Kamera ist nicht geöffnet", "la cámara no está abierta",
          "la caméra n'est pas ouverte"}},
        {kStrCameraNoFrame,
         {"no frame from the camera", "kein Bild von der Kamera", "ninguna imagen de la cámara",
          "aucune image de la caméra"}},
        {kStrCameraBadFrame,
         {"the camera delivered a damaged frame", "die Kamera lieferte ein beschädigtes Bild",
          "la cámara entregó una imagen dañada", "la caméra a fourni une image endommagée"}},
        {kStrCameraBadBuffer,
         {"wrong frame buffer size", "falsche Größe des Bildspeichers",
          "tamaño incorrecto del búfer de imagen", "taille de tampon d'image incorrecte"}},
        {kStrCameraTiffNotWritten,
         {"the image cannot be written as TIFF", "das Bild kann nicht als TIFF geschrieben werden",
          "la imagen no se puede escribir como TIFF", "l'image ne peut pas être écrite en TIFF"}},
        {kStrNoCameraOnMachine,
         {"no camera on this machine", "keine Kamera an diesem Rechner",
          "ninguna cámara en este equipo", "aucune caméra sur cette machine"}},
        // The camera modes.
        {kStrVideoCalibration,
         {"Video Calibration", "Videokalibrierung", "Calibración de vídeo", "Calibrage vidéo"}},
        {kStrCheckCalibration,
         {"Check Calibration", "Kalibrierung prüfen", "Comprobar calibración",
          "Vérifier le calibrage"}},
        {kStrNoVideoSystem,
         {"Could not initialize video system", "Das Videosystem konnte nicht initialisiert werden",
          "No se pudo inicializar el sistema de vídeo",
          "Impossible d'initialiser le système vidéo"}},
        {kStrMoveToCalibrationArea,
         {"Move plotterhead to area where you want to cut/draw the calibration mark.",
          "Den Plotterkopf an die Stelle bewegen, an der die Kalibriermarke geschnitten/"
          "gezeichnet werden soll.",
          "Mueva el cabezal del plotter a la zona donde desea cortar/dibujar la marca de "
          "calibración.",
          "Déplacez la tête du traceur vers la zone où vous voulez découper/dessiner le repère "
          "de calibrage."}},
        {kStrWeedIfNecessary,
         {"Weed if necessary", "Falls nötig entgittern", "Pele si es necesario",
          "Échenillez si nécessaire"}},
        {kStrCameraCalibration,
         {"Camera calibration", "Kamerakalibrierung", "Calibración de la cámara",
          "Calibrage de la caméra"}},
        {kStrCopyOf, {"Copy %d of %d", "Kopie %d von %d", "Copia %d de %d", "Copie %d sur %d"}},
        {kStrWaitingForPlotterOn,
         {"Waiting for plotter on \"%s\"", "Warten auf den Plotter an \"%s\"",
          "Esperando al plotter en \"%s\"", "Attente du traceur sur \"%s\""}},
        {kStrChoosePortDevice,
         {"Another device for port %d: set-port-device.sh %d DEVICE in the program folder",
          "Anderes Gerät für Port %d: set-port-device.sh %d GERÄT im Programmordner",
          "Otro dispositivo para el puerto %d: set-port-device.sh %d DISPOSITIVO en la carpeta "
          "del programa",
          "Autre périphérique pour le port %d : set-port-device.sh %d PÉRIPHÉRIQUE dans le "
          "dossier du programme"}},
        {kStrStatisticsNotSaved,
         {"The statistics of this run were not added to \"%s\": %s",
          "Die Statistik dieses Laufs wurde nicht in \"%s\" eingetragen: %s",
          "Las estadísticas de esta ejecución no se añadieron a \"%s\": %s",
          "Les statistiques de cette exécution n'ont pas été ajoutées à \"%s\" : %s"}},
        {kStrStatisticsOtherSchema,
         {"it is not laid out as a statistics database (other tables, fields, views or triggers)",
          "sie ist nicht wie eine Statistikdatenbank aufgebaut (andere Tabellen, Felder, Sichten "
          "oder Trigger)",
          "no tiene la estructura de una base de datos de estadísticas (otras tablas, campos, "
          "vistas o disparadores)",
          "elle n'a pas la structure d'une base de statistiques (autres tables, champs, vues ou "
          "déclencheurs)"}},
        {kStrCopiesBeyondTable,
         {"File \"%s\" asks for %d copies in %d columns and %d rows: more than the table "
          "and %d sheets can hold",
          "Die Datei \"%s\" verlangt %d Kopien in %d Spalten und %d Zeilen: mehr, als der Tisch "
          "und %d Bogen fassen",
          "El archivo \"%s\" pide %d copias en %d columnas y %d filas: más de lo que caben en "
          "la mesa y %d hojas",
          "Le fichier \"%s\" demande %d copies en %d colonnes et %d rangées : plus que la "
          "table et %d feuilles ne peuvent contenir"}},
        {kStrFeederNoAnswer,
         {"The sheet feeder did not answer for %d seconds (waiting for \"%s\"): the run ends "
          "and the job file is kept",
          "Der Bogenanleger hat %d Sekunden lang nicht geantwortet (erwartet: \"%s\"): der "
          "Lauf endet, die Auftragsdatei bleibt erhalten",
          "El alimentador de hojas no respondió durante %d segundos (se esperaba \"%s\"): la "
          "producción termina y el archivo del trabajo se conserva",
          "Le margeur n'a pas répondu pendant %d secondes (attendu : \"%s\") : la production "
          "s'arrête et le fichier du travail est conservé"}},
        {kStrFeederFault,
         {"The sheet feeder reported \"%s\" and did not go on for %d seconds (waiting for "
          "\"%s\"): the run ends and the job file is kept",
          "Der Bogenanleger meldete \"%s\" und ging %d Sekunden lang nicht weiter (erwartet: "
          "\"%s\"): der Lauf endet, die Auftragsdatei bleibt erhalten",
          "El alimentador de hojas indicó \"%s\" y no continuó durante %d segundos (se "
          "esperaba \"%s\"): la producción termina y el archivo del trabajo se conserva",
          "Le margeur a signalé \"%s\" et n'a pas continué pendant %d secondes (attendu : "
          "\"%s\") : la production s'arrête et le fichier du travail est conservé"}},
        {kStrUnknownSwitch,
         {"unknown switch \"%s\"", "unbekannter Schalter \"%s\"", "opción desconocida \"%s\"",
          "option inconnue \"%s\""}},
        {kStrJobFileNeeded,
         {"a job file is needed.", "eine Auftragsdatei wird benötigt.",
          "se necesita un archivo de trabajo.", "un fichier de travail est nécessaire."}},
        {kStrUsage,
         {"Usage: Dravon JOB           play the job file JOB on the cutting table, then delete it\n"
          "       Dravon /Setup        set the table's serial port\n"
          "       Dravon /Calibrate    measure the camera's offset from the knife\n"
          "       Dravon /CheckCalibration  draw a circle round a printed mark to check it\n"
          "       Dravon /Test         watch the camera find marks\n"
          "       Dravon /Barcode      photograph the barcode beside a job for the job editor\n"
          "       Dravon /BarcodeSearch  the same, ending quietly when no code is there\n"
          "       Dravon               choose a job file in the program's window\n"
          "       Dravon --help, -h    show this text\n",
          "Aufruf: Dravon AUFTRAG     die Auftragsdatei AUFTRAG auf dem Schneidetisch "
          "ausführen, dann löschen\n"
          "        Dravon /Setup       die serielle Schnittstelle des Tisches einstellen\n"
          "        Dravon /Calibrate   den Abstand der Kamera vom Messer messen\n"
          "        Dravon /CheckCalibration  zur Prüfung einen Kreis um eine gedruckte Marke "
          "zeichnen\n"
          "        Dravon /Test        zusehen, wie die Kamera Marken findet\n"
          "        Dravon /Barcode     den Strichcode neben einem Auftrag für den Auftragseditor "
          "fotografieren\n"
          "        Dravon /BarcodeSearch  ebenso, still endend, wenn kein Code da ist\n"
          "        Dravon              eine Auftragsdatei im Fenster des Programms wählen\n"
          "        Dravon --help, -h   diesen Text zeigen\n",
          "Uso: Dravon TRABAJO        producir el archivo TRABAJO en la mesa de corte y "
          "borrarlo después\n"
          "     Dravon /Setup         ajustar el puerto serie de la mesa\n"
          "     Dravon /Calibrate     medir la distancia de la cámara a la cuchilla\n"
          "     Dravon /CheckCalibration  dibujar un círculo alrededor de una marca impresa "
          "para comprobarla\n"
          "     Dravon /Test          ver cómo la cámara encuentra las marcas\n"
          "     Dravon /Barcode       fotografiar el código de barras junto a un trabajo para "
          "el editor\n"
          "     Dravon /BarcodeSearch  lo mismo, terminando sin aviso cuando no hay código\n"
          "     Dravon                elegir un archivo de trabajo en la ventana del programa\n"
          "     Dravon --help, -h     mostrar este texto\n",
          "Usage : Dravon TRAVAIL     produire le fichier TRAVAIL sur la table de découpe, "
          "puis le supprimer\n"
          "        Dravon /Setup      régler le port série de la table\n"
          "        Dravon /Calibrate  mesurer le décalage de la caméra par rapport au couteau\n"
          "        Dravon /CheckCalibration  tracer un cercle autour d'une marque imprimée "
          "pour la vérifier\n"
          "        Dravon /Test       voir la caméra trouver les marques\n"
          "        Dravon /Barcode    photographier le code-barres à côté d'un travail pour "
          "l'éditeur\n"
          "        Dravon /BarcodeSearch  de même, en finissant sans message sans code\n"
          "        Dravon             choisir un fichier de travail dans la fenêtre du "
          "programme\n"
          "        Dravon --help, -h  afficher ce texte\n"}},
        {kStrClipboardNotAFile,
         {"\"%s\" is not a regular file: the link to the sheet feeder cannot use the clipboard",
          "\"%s\" ist keine gewöhnliche Datei: die Verbindung zum Bogenanleger kann die "
          "Zwischenablage nicht nutzen",
          "\"%s\" no es un archivo normal: el enlace con el alimentador de hojas no puede usar "
          "el portapapeles",
          "\"%s\" n'est pas un fichier ordinaire : la liaison avec le margeur ne peut pas "
          "utiliser le presse-papiers"}},
        {kStrClipboardError,
         {"Error opening clipboard \"%s\": %s", "Fehler beim Öffnen der Zwischenablage \"%s\": %s",
          "Error al abrir el portapapeles \"%s\": %s",
          "Erreur à l'ouverture du presse-papiers \"%s\" : %s"}},
        {kStrClipboardTextsLost,
         {"%d texts on the clipboard were replaced before they could be read: a message of the "
          "sheet feeder may be missing",
          "%d Texte in der Zwischenablage wurden ersetzt, bevor sie gelesen werden konnten: "
          "eine Meldung des Bogenanlegers kann fehlen",
          "%d textos del portapapeles fueron sustituidos antes de poder leerse: puede faltar un "
          "mensaje del alimentador de hojas",
          "%d textes du presse-papiers ont été remplacés avant d'être lus : un message du "
          "margeur peut manquer"}},
        {kStrWindowHung,
         {"The window \"%s\" did not answer within %d seconds: it hears nothing more from "
          "this run",
          "Das Fenster \"%s\" hat nicht innerhalb von %d Sekunden geantwortet: es erhält von "
          "diesem Lauf nichts mehr",
          "La ventana \"%s\" no respondió en %d segundos: no recibirá nada más de esta "
          "producción",
          "La fenêtre \"%s\" n'a pas répondu en %d secondes : elle ne recevra plus rien de "
          "cette production"}},
        {kStrWindowUsedItsShare,
         {"The window \"%s\" held this run %d seconds in all with its answers: it hears "
          "nothing more from this run",
          "Das Fenster \"%s\" hat diesen Lauf mit seinen Antworten insgesamt %d Sekunden "
          "aufgehalten: es erhält von diesem Lauf nichts mehr",
          "La ventana \"%s\" ha retenido esta producción %d segundos en total con sus "
          "respuestas: no recibirá nada más de esta producción",
          "La fenêtre \"%s\" a retenu cette production %d secondes en tout par ses réponses : "
          "elle ne recevra plus rien de cette production"}},
        {kStrNoEdgeSensorCommand,
         {"The plotter \"%s\" has no command for the edge sensor: registration type %d (edge "
          "recognition) cannot be played on it. Nothing was cut; the job file is kept",
          "Der Plotter \"%s\" hat keinen Befehl für den Kantensensor: Registriertyp %d "
          "(Kantenerkennung) kann auf ihm nicht ausgeführt werden. Nichts wurde geschnitten, die "
          "Auftragsdatei bleibt erhalten",
          "El plóter \"%s\" no tiene orden para el sensor de borde: el tipo de registro %d "
          "(detección de borde) no puede producirse en él. No se cortó nada; el archivo del "
          "trabajo se conserva",
          "Le traceur \"%s\" n'a pas de commande pour le capteur de bord : le type de repérage "
          "%d (détection de bord) ne peut pas y être produit. Rien n'a été coupé ; le fichier "
          "du travail est conservé"}},
        // The port options' parity choices.
        {kStrParityNone, {"None", "Keine", "Ninguna", "Aucune"}},
        {kStrParityOdd, {"Odd", "Ungerade", "Impar", "Impaire"}},
        {kStrParityEven, {"Even", "Gerade", "Par", "Paire"}},
        {kStrParityMark, {"Mark", "Markierung", "Marca", "Marque"}},
        {kStrParitySpace, {"Space", "Leerzeichen", "Espacio", "Espace"}},
    });
    // Some entries are pieces of a longer message, so their form matters. The text of
    // kStrStatisticsOtherSchema starts in lower case because it fills the second %s of
    // kStrStatisticsNotSaved, after the colon: "... were not added to "PATH": it is not laid out
    // as a statistics database ...". The camera's causes are written in the same lower-case style.
    // "Sending " keeps its trailing space in all four languages. In kStrUsage the switches stay
    // the same in each language, being what the user types, while the word for the job file is
    // translated; its line breaks and column spacing are part of the text.
    return kTable;
}

}  // namespace resources
