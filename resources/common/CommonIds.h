#pragma once

// The dialog, control and string ids that code shared by both programs uses. Every string id
// here (but the progress caption, see there) has the same text in the job editor's and in the
// production program's string table: both tables take these entries from
// resources/common/CommonResources.h, so shared code never shows the other program's text for
// its number. The dialogs that both programs show have their templates in
// resources/common/CommonDialogTemplates.cpp.
#include <cstdint>

namespace common_ids {

// The progress window of long operations (CProgressDlg). Its template is each program's own;
// the controls below are in both builds.
inline constexpr uint32_t kDlgProgress = 103;
inline constexpr int32_t kCtlProgressBar = 1003;
inline constexpr int32_t kCtlProgressPercent = 1004;
inline constexpr int32_t kCtlProgressFirstLine = 1005;  // the job editor's build leaves it empty
// Only in the production program's build: a second text line, and per pen (1 to 4) a knife
// counter text with a warning picture beside it (ids counted up from the first).
inline constexpr int32_t kCtlProgressSecondLine = 1006;
inline constexpr int32_t kCtlProgressCounterPen1 = 1179;
inline constexpr int32_t kCtlProgressWarningPen1 = 1194;

// EnterString: one value asked under a title and two lines of explanation.
inline constexpr uint32_t kDlgEnterString = 141;
inline constexpr int32_t kCtlEnterStringFirstLine = 1033;
inline constexpr int32_t kCtlEnterStringSecondLine = 1034;
inline constexpr int32_t kCtlEnterStringValue = 1035;

// ConfirmDlg: a question before deleting one item of several. Its Yes to All button ends the
// dialog with its own id, as Yes (IDYES) and No (IDNO) do.
inline constexpr uint32_t kDlgConfirmDelete = 158;
inline constexpr int32_t kCtlConfirmDeleteMessage = 1035;
inline constexpr int32_t kCtlConfirmDeleteYesToAll = 8;
inline constexpr int32_t kIconConfirmDelete = 159;  // the question picture beside the message

// ShowTextDlg: a longer text (the statistics log) in a scrolling field.
inline constexpr uint32_t kDlgShowText = 174;
inline constexpr int32_t kCtlShowTextField = 1035;

// The progress window's default caption. The one string of this catalogue whose text each
// program gives itself: "Progress" in the job editor, the program's name in the production
// program.
inline constexpr uint32_t kStrProgressCaption = 104;

// RunProgram: an earlier child program (the production program) still runs.
inline constexpr uint32_t kStrProductionBusy = 1055;

// The plotter definition file ("PlotterMenu.xml") could not be read; the last one names the
// file, the others say why.
inline constexpr uint32_t kStrPlotterFileError = 1140;       // path
inline constexpr uint32_t kStrNoXmlReader = 1141;            // -
inline constexpr uint32_t kStrXmlReaderError = 1142;         // code, line, description
inline constexpr uint32_t kStrPlotterFileUnreadable = 1143;  // description

// Caption of the progress window while the travel order of a job is optimised.
inline constexpr uint32_t kStrOptimizingProductionOrder = 1150;

// A length field holds no valid length. The job editor's table also has this text under
// editor_ids::kStrInvalidCoordinateFormat (1057), a number that means another message in the
// production program; shared code shows it under this number, which both tables hold.
inline constexpr uint32_t kStrInvalidCoordinateFormat = 1151;

// Spool file writing.
inline constexpr uint32_t kStrSpoolNoTempDirectory = 1400;
inline constexpr uint32_t kStrSpoolCannotCreate = 1401;
inline constexpr uint32_t kStrSpoolWriteError = 1402;

// Knife travel counters: "Move Counter" and its "Change" dialog.
inline constexpr uint32_t kDlgMoveCount = 181;
inline constexpr uint32_t kDlgMoveChange = 182;
inline constexpr int32_t kIconKnifeWarning = 144;
inline constexpr int32_t kCtlMoveCountKnifePen1 = 1198;
inline constexpr int32_t kCtlMoveCountCounterPen1 = 1199;
inline constexpr int32_t kCtlMoveCountChangePen1 = 1200;
inline constexpr int32_t kCtlMoveCountKnifePen2 = 1201;
inline constexpr int32_t kCtlMoveCountCounterPen2 = 1202;
inline constexpr int32_t kCtlMoveCountChangePen2 = 1203;
inline constexpr int32_t kCtlMoveCountKnifePen3 = 1204;
inline constexpr int32_t kCtlMoveCountCounterPen3 = 1205;
inline constexpr int32_t kCtlMoveCountChangePen3 = 1206;
inline constexpr int32_t kCtlMoveCountKnifePen4 = 1207;
inline constexpr int32_t kCtlMoveCountCounterPen4 = 1208;
inline constexpr int32_t kCtlMoveCountChangePen4 = 1209;
inline constexpr int32_t kCtlMoveCountWarningPen1 = 1210;
inline constexpr int32_t kCtlMoveCountWarningPen2 = 1194;
inline constexpr int32_t kCtlMoveCountWarningPen3 = 1195;
inline constexpr int32_t kCtlMoveCountWarningPen4 = 1196;
inline constexpr int32_t kCtlMoveChangeName = 1000;
inline constexpr int32_t kCtlMoveChangeWarning = 1190;
inline constexpr int32_t kCtlMoveChangeCount = 1061;
inline constexpr int32_t kCtlMoveChangeReset = 1212;
inline constexpr uint32_t kStrMoveChangeWarningRange = 1403;
// The name a knife without a name of its own shows (its number).
inline constexpr uint32_t kStrDefaultKnifeName = 1460;

// The settings store, checked by both programs at their start.
inline constexpr uint32_t kStrSettingsStoreUnusable = 1430;  // path, cause
inline constexpr uint32_t kStrSettingsStoreWaiting = 1431;   // path, seconds
inline constexpr uint32_t kStrSettingsStoreLocked = 1432;    // -
inline constexpr uint32_t kStrSettingsStoreDamaged = 1433;   // -

}  // namespace common_ids
