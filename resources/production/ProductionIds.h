#pragma once

// The production program's own dialog, control and string ids, by name. Ids that code in
// common/ uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace dravon_ids {

// The main window when the program is started without a job: a job file name and the modes.
inline constexpr uint32_t kDlgDravon = 102;
inline constexpr int32_t kCtlDravonFileName = 1000;
inline constexpr int32_t kCtlDravonSetup = 1002;
inline constexpr int32_t kCtlDravonCalibrate = 1003;
inline constexpr int32_t kCtlDravonTest = 1004;
inline constexpr int32_t kCtlDravonCheck = 1005;
inline constexpr int32_t kIconDravon = 128;

// The serial port options of the "/SETUP" mode.
inline constexpr uint32_t kDlgPortOptions = 130;
inline constexpr int32_t kCtlPortOptionsPortNo = 1000;
inline constexpr int32_t kCtlPortOptionsBaudRate = 1001;
inline constexpr int32_t kCtlPortOptionsParity = 1002;
inline constexpr int32_t kCtlPortOptionsDataBit = 1003;
inline constexpr int32_t kCtlPortOptionsStopBit = 1004;

// The question after Cancel in the progress window. Its buttons end it with their ids, which
// are the choices: Continue 1, Cancel Job 2, Cancel Production 3.
inline constexpr uint32_t kDlgCancel = 143;
inline constexpr int32_t kCtlCancelContinue = 1;
inline constexpr int32_t kCtlCancelJob = 2;
inline constexpr int32_t kCtlCancelProduction = 3;
inline constexpr int32_t kCtlCancelMoveCounter = 1015;

// The feeder link's window, hidden unless the run waits for the feeder: what it waits for, the
// feeder's last message, and Continue, which supplies the awaited answer. English only.
inline constexpr uint32_t kDlgClipBoard = 145;
inline constexpr int32_t kCtlClipBoardState = 1017;
inline constexpr int32_t kCtlClipBoardMessage = 1018;
inline constexpr int32_t kCtlClipBoardContinue = 1019;

// The warning beside a knife counter that has reached its limit.
inline constexpr int32_t kIconWarning = 144;

// The mark dialog: the operator centres the locator on a registration mark. It ends with OK
// (1), Cancel (2, the reduced form only), Show Previous (91, also the reduced form's Cancel
// button), Show Next (92) or Cancel production (99).
inline constexpr uint32_t kDlgRegmark = 151;
inline constexpr int32_t kCtlRegmarkPrevious = 3;
inline constexpr int32_t kCtlRegmarkNext = 4;
inline constexpr int32_t kCtlRegmarkPrompt = 1003;
inline constexpr int32_t kCtlRegmarkPosition = 1005;
inline constexpr int32_t kCtlRegmarkCancelProduction = 1008;
inline constexpr int32_t kCtlRegmarkVideo = 1009;
inline constexpr int32_t kCtlRegmarkSkipThis = 1010;
inline constexpr int32_t kCtlRegmarkSkipRest = 1011;
inline constexpr int32_t kCtlRegmarkManual = 1012;
inline constexpr int32_t kCtlRegmarkManualIcon = 1014;
// Shown while the operator places the camera's marks by hand: the warning picture.
inline constexpr int32_t kIconManualRegistration = kIconWarning;

// Mark location.
inline constexpr uint32_t kStrCannotCreateRegmarkView = 1030;  // -
inline constexpr uint32_t kStrCenterOnRegmark = 1031;          // dialog prompt
inline constexpr uint32_t kStrCannotReadImage = 1032;          // -
inline constexpr uint32_t kStrOutOfMemory = 1033;              // -
inline constexpr uint32_t kStrCameraInterface = 1054;          // message box caption
inline constexpr uint32_t kStrDriverOpenError = 1056;          // error code
inline constexpr uint32_t kStrNoVideoConnection = 1057;        // -
inline constexpr uint32_t kStrNoLiveVideo = 1058;              // -
// Why the camera refused, by the grabber's cause (CameraError); none on this machine.
inline constexpr uint32_t kStrCameraUnknownFormat = 1066;
inline constexpr uint32_t kStrCameraFormatFileUnopenable = 1067;
inline constexpr uint32_t kStrCameraBadFormatFile = 1068;
inline constexpr uint32_t kStrCameraDeviceUnsuitable = 1069;
inline constexpr uint32_t kStrCameraNotOpen = 1070;
inline constexpr uint32_t kStrCameraNoFrame = 1071;
inline constexpr uint32_t kStrCameraBadFrame = 1072;
inline constexpr uint32_t kStrCameraBadBuffer = 1073;
inline constexpr uint32_t kStrCameraTiffNotWritten = 1074;
inline constexpr uint32_t kStrNoCameraOnMachine = 1075;

// The camera modes: calibration, check and test.
inline constexpr uint32_t kStrVideoCalibration = 1039;       // progress caption
inline constexpr uint32_t kStrNoVideoSystem = 1043;          // -
inline constexpr uint32_t kStrMoveToCalibrationArea = 1044;  // dialog prompt
inline constexpr uint32_t kStrWeedIfNecessary = 1046;        // -
inline constexpr uint32_t kStrCameraCalibration = 1047;      // message box caption
inline constexpr uint32_t kStrCheckCalibration = 1060;       // progress caption

// The mark test: the analysed camera image, the spread inside the mark and the edge contrast.
// OK ends it with 1, Esc with 2.
inline constexpr uint32_t kDlgRegTest = 152;
inline constexpr int32_t kCtlRegTestPrompt = 1003;
inline constexpr int32_t kCtlRegTestVideo = 1009;
inline constexpr int32_t kCtlRegTestVariation = 1012;
inline constexpr int32_t kCtlRegTestContrast = 1013;

// Messages of the production run. The run's one error text is one of them.
inline constexpr uint32_t kStrUnexpectedEnd = 1034;        // job path
inline constexpr uint32_t kStrErrorReading = 1035;         // job path
inline constexpr uint32_t kStrErrorSendingCurves = 1036;   // -
inline constexpr uint32_t kStrWaitingForPlotter = 1037;    // progress line
inline constexpr uint32_t kStrNoProgressBar = 1038;        // -
inline constexpr uint32_t kStrSending = 1040;              // progress line
inline constexpr uint32_t kStrProblemsOpeningPort = 1041;  // port number
inline constexpr uint32_t kStrNoConnection = 1042;         // -
inline constexpr uint32_t kStrCanceledByUser = 1045;       // -
inline constexpr uint32_t kStrNothingChanged = 1048;       // -
inline constexpr uint32_t kStrNewOptionsSaved = 1049;      // -
inline constexpr uint32_t kStrCannotOpenFile = 1050;       // path
inline constexpr uint32_t kStrNotSpoolFile = 1051;         // path
inline constexpr uint32_t kStrFileAccessError = 1052;      // error number, path, cause
inline constexpr uint32_t kStrCopyOf = 1059;               // copy, copies
// Where the table is looked for, and how to look elsewhere: the port's device is chosen
// outside the program (its "/SETUP" sets the line's options only).
inline constexpr uint32_t kStrWaitingForPlotterOn = 1062;  // progress line; device
inline constexpr uint32_t kStrChoosePortDevice = 1063;     // port number, port number
// A save of the statistics that could not add its row ("Statistics.log" is written all the
// same); the second is the cause given for a database laid out by another program.
inline constexpr uint32_t kStrStatisticsNotSaved = 1064;     // path, cause
inline constexpr uint32_t kStrStatisticsOtherSchema = 1065;  // -
// A job asking for more copies than the table and the sheets a job may take can hold.
inline constexpr uint32_t kStrCopiesBeyondTable = 1076;  // path, copies, columns, rows, sheets
// A headless wait for the sheet feeder that ran out: the feeder said nothing, or its last word
// was an alarm.
inline constexpr uint32_t kStrFeederNoAnswer = 1085;  // seconds, awaited status
inline constexpr uint32_t kStrFeederFault = 1086;     // alarm, seconds, awaited status
// What the program says on standard error when nobody can answer its window: a switch it
// does not know, no job file given, and its usage.
inline constexpr uint32_t kStrUnknownSwitch = 1087;  // the argument
inline constexpr uint32_t kStrJobFileNeeded = 1088;  // -
inline constexpr uint32_t kStrUsage = 1089;          // -
// The feeder link's clipboard: a file that is no plain file, another failure, and texts a
// reader lost because it lagged too far behind.
inline constexpr uint32_t kStrClipboardNotAFile = 1090;   // path
inline constexpr uint32_t kStrClipboardError = 1091;      // folder, cause
inline constexpr uint32_t kStrClipboardTextsLost = 1092;  // count
// An outside window that hears nothing more from the run: it did not answer one message in
// time, or it used the run's share of waiting for it.
inline constexpr uint32_t kStrWindowHung = 1093;          // title, seconds
inline constexpr uint32_t kStrWindowUsedItsShare = 1094;  // title, seconds
// A job that finds the sheet with the edge sensor, for a plotter without a sensor command.
inline constexpr uint32_t kStrNoEdgeSensorCommand = 1095;  // plotter language, registration

// The parity choices of the port options as the dialog shows them; the settings store keeps
// the English words ("None", "Odd", "Even", "Mark", "Space") in every language.
inline constexpr uint32_t kStrParityNone = 1480;
inline constexpr uint32_t kStrParityOdd = 1481;
inline constexpr uint32_t kStrParityEven = 1482;
inline constexpr uint32_t kStrParityMark = 1483;
inline constexpr uint32_t kStrParitySpace = 1484;

}  // namespace dravon_ids
