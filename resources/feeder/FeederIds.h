/*
 * Gives the feeder controller's two dialogs and their controls fixed numbers, shared by the
 * template code and whatever addresses a control. The main window's controls are numbered in
 * blocks: the tab strip at 1000, then one hundred per tab, 1100 for Main, 1200 for Manual and 1300
 * for Settings. The three tabs belong to one dialog, so no number may occur twice among them. Some
 * ids are only the first of a row, and the template code adds an index to reach the rest.
 */
#pragma once

// The feeder controller's own dialog and control ids, by name.
#include <cstdint>

namespace jtq_ids {

// The operator window with its three tabs.
inline constexpr uint32_t kDlgMain = 100;
inline constexpr int32_t kCtlTabs = 1000;

// Main tab.
inline constexpr int32_t kCtlMainOperatorFrame = 1100;
inline constexpr int32_t kCtlMainStart = 1101;
inline constexpr int32_t kCtlMainStop = 1102;
inline constexpr int32_t kCtlMainCycleInitiation = 1103;
inline constexpr int32_t kCtlMainStop2 = 1104;
inline constexpr int32_t kCtlMainMode = 1105;
inline constexpr int32_t kCtlMainLampGreen = 1106;
inline constexpr int32_t kCtlMainLampBlue = 1107;
inline constexpr int32_t kCtlMainLampRed = 1108;
inline constexpr int32_t kCtlCycleStatus = 1109;
inline constexpr int32_t kCtlSettingsFrame = 1110;
inline constexpr int32_t kCtlIndexesLabel = 1111;
inline constexpr int32_t kCtlIndexesShown = 1112;
inline constexpr int32_t kCtlScaleLabel = 1113;
inline constexpr int32_t kCtlScaleShown = 1114;
inline constexpr int32_t kCtlCycleTimeLabel = 1115;
inline constexpr int32_t kCtlCycleTime = 1116;
inline constexpr int32_t kCtlAlarm = 1117;
inline constexpr int32_t kCtlLoaderPicture = 1118;

// Manual tab.
inline constexpr int32_t kCtlOverrideFrame = 1200;
inline constexpr int32_t kCtlHomeCycle = 1201;
inline constexpr int32_t kCtlLoadCycle = 1202;
inline constexpr int32_t kCtlUnloadCycle = 1203;
inline constexpr int32_t kCtlPickUpCycle = 1204;
inline constexpr int32_t kCtlDropOffCycle = 1205;
inline constexpr int32_t kCtlManualMode = 1206;
inline constexpr int32_t kCtlInputsFrame = 1210;
// The lamp of input i has the id 1211 + i, so its number follows from its place in the name list
// of AddManualTab. The row can grow to 1229 before it meets kCtlOutputsFrame at 1230.
inline constexpr int32_t kCtlFirstInputLamp = 1211;  // thirteen lamps, 1211 to 1223
inline constexpr int32_t kCtlOutputsFrame = 1230;
// One index serves the three rows of an output: index 2 means lamp 1233, ON button 1243 and OFF
// button 1253. The OFF row has the least room, nine ids up to 1259, because
// kCtlManualOperatorFrame takes 1260.
inline constexpr int32_t kCtlFirstOutputLamp = 1231;  // six lamps, 1231 to 1236
inline constexpr int32_t kCtlFirstOutputOn = 1241;    // their ON buttons, 1241 to 1246
inline constexpr int32_t kCtlFirstOutputOff = 1251;   // their OFF buttons, 1251 to 1256
inline constexpr int32_t kCtlManualOperatorFrame = 1260;
inline constexpr int32_t kCtlAutoCycle = 1261;
inline constexpr int32_t kCtlManualStop = 1262;
inline constexpr int32_t kCtlManualCycleInitiation = 1263;
inline constexpr int32_t kCtlManualStop2 = 1264;
inline constexpr int32_t kCtlManualModeBox = 1265;
inline constexpr int32_t kCtlManualLampGreen = 1266;
inline constexpr int32_t kCtlManualLampBlue = 1267;
inline constexpr int32_t kCtlManualLampRed = 1268;
inline constexpr int32_t kCtlRawReply = 1269;

// Settings tab.
inline constexpr int32_t kCtlSettingsTabFrame = 1300;
inline constexpr int32_t kCtlIndexesEntryLabel = 1301;
inline constexpr int32_t kCtlIndexesEntry = 1302;
inline constexpr int32_t kCtlScaleEntryLabel = 1303;
inline constexpr int32_t kCtlScaleEntry = 1304;
inline constexpr int32_t kCtlAirSeparation = 1305;
inline constexpr int32_t kCtlContinuousLoad = 1306;
inline constexpr int32_t kCtlDisableLongSheet = 1307;
inline constexpr int32_t kCtlAcceptedScale = 1308;
inline constexpr int32_t kCtlSettingsOk = 1309;
inline constexpr int32_t kCtlSettingsCancel = 1310;
inline constexpr int32_t kCtlTotalCyclesFrame = 1311;
inline constexpr int32_t kCtlTotalCycles = 1312;

// The port entry shown when the loader's port cannot be opened.
inline constexpr uint32_t kDlgComm = 101;
// Repeats the number of kCtlTabs without a clash, since a control id has to be unique only within
// its own dialog.
inline constexpr int32_t kCtlCommPort = 1000;
inline constexpr int32_t kCtlCommEnter = 1001;

}  // namespace jtq_ids
