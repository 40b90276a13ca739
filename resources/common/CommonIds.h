#pragma once

// Ids of the dialogs, controls, icons and strings that code shared by both programs uses. Every
// string id here has the same text in the job editor's and in the production program's string
// table, so shared code never shows the other program's text for its number; every dialog here
// is a template of both programs (resources/common/CommonDialogTemplates.cpp).
#include <cstdint>

namespace common_ids {

// Caption of the progress window while the travel order of a job is optimised.
inline constexpr uint32_t kStrOptimizingProductionOrder = 1150;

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

}  // namespace common_ids
