#pragma once

// The job editor's own dialog, control and string ids, by name. Ids that code in common/
// uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace editor_ids {

// Removing a layer that still holds curves asks this for each such layer (name).
inline constexpr uint32_t kStrLayerContainsCurves = 1036;
// The tool editor's new-tool step asks for the name under this title and second line.
inline constexpr uint32_t kStrEnterToolName = 1039;
inline constexpr uint32_t kStrNewTool = 1040;
// The editor's own number of the length field's message. The length field itself shows
// common_ids::kStrInvalidCoordinateFormat (same text), since the production program uses 1057
// for another message.
inline constexpr uint32_t kStrInvalidCoordinateFormat = 1057;

// --- Layers: the layer edit dialog and its colour button -------------------------------------

inline constexpr uint32_t kDlgEditLayer = 130;
inline constexpr int32_t kIconColor = 132;

inline constexpr int32_t kCtlEditLayerName = 1400;
inline constexpr int32_t kCtlEditLayerColor = 1401;
inline constexpr int32_t kCtlEditLayerTool = 1402;
inline constexpr int32_t kCtlEditLayerPenLabel = 1403;
inline constexpr int32_t kCtlEditLayerPen = 1404;
inline constexpr int32_t kCtlEditLayerPenRange = 1405;  // "(1-8)"
inline constexpr int32_t kCtlEditLayerVelocityLabel = 1406;
inline constexpr int32_t kCtlEditLayerVelocity = 1407;
inline constexpr int32_t kCtlEditLayerVelocity2 = 1408;
inline constexpr int32_t kCtlEditLayerVelocityUnit = 1409;  // "(mm/sec)", "In/min" for routers
inline constexpr int32_t kCtlEditLayerAccelerationLabel = 1410;
inline constexpr int32_t kCtlEditLayerAcceleration = 1411;
inline constexpr int32_t kCtlEditLayerAcceleration2 = 1412;
inline constexpr int32_t kCtlEditLayerAccelerationRange = 1413;  // "(1-4)"
inline constexpr int32_t kCtlEditLayerPressureLabel = 1414;
inline constexpr int32_t kCtlEditLayerPressure = 1415;
inline constexpr int32_t kCtlEditLayerPressureUnit = 1416;
inline constexpr int32_t kCtlEditLayerWaitLabel = 1417;
// The four waiting times, each with its own label and unit: field n at kCtlEditLayerWait1 + n,
// its label at kCtlEditLayerWait1Label + n and its unit at kCtlEditLayerWait1Unit + n.
inline constexpr int32_t kCtlEditLayerWait1 = 1418;
inline constexpr int32_t kCtlEditLayerWait2 = 1419;
inline constexpr int32_t kCtlEditLayerWait3 = 1420;
inline constexpr int32_t kCtlEditLayerWait4 = 1421;
inline constexpr int32_t kCtlEditLayerWait1Label = 1422;
inline constexpr int32_t kCtlEditLayerWait1Unit = 1426;
inline constexpr int32_t kCtlEditLayerZUpLabel = 1430;
inline constexpr int32_t kCtlEditLayerZUp = 1431;
inline constexpr int32_t kCtlEditLayerZDownLabel = 1432;
inline constexpr int32_t kCtlEditLayerZDown = 1433;
inline constexpr int32_t kCtlEditLayerLaserPowerLabel = 1434;
inline constexpr int32_t kCtlEditLayerLaserPower = 1435;
inline constexpr int32_t kCtlEditLayerLaserPowerUnit = 1436;
inline constexpr int32_t kCtlEditLayerMinimalPowerLabel = 1437;
inline constexpr int32_t kCtlEditLayerMinimalPower = 1438;
inline constexpr int32_t kCtlEditLayerMinimalPowerUnit = 1439;
inline constexpr int32_t kCtlEditLayerLaserFrequencyLabel = 1440;
inline constexpr int32_t kCtlEditLayerLaserFrequency = 1441;
inline constexpr int32_t kCtlEditLayerLaserFrequencyUnit = 1442;

// The acceleration field's label and the speed unit of a router's command language.
inline constexpr uint32_t kStrSpindleRpm = 1075;
inline constexpr uint32_t kStrInchesPerMinute = 1077;

// --- Production options -------------------------------------------------------------------

// "Production options".
inline constexpr uint32_t kDlgProdOptions = 146;
inline constexpr int32_t kCtlProdOptionsMeasure = 3;
inline constexpr int32_t kCtlProdOptionsCheck = 4;
inline constexpr int32_t kCtlProdOptionsTableY = 1024;
inline constexpr int32_t kCtlProdOptionsTableX = 1025;
inline constexpr int32_t kCtlProdOptionsCameraX = 1026;
inline constexpr int32_t kCtlProdOptionsCameraY = 1027;
inline constexpr int32_t kCtlProdOptionsSave = 1033;
inline constexpr int32_t kCtlProdOptionsLoad = 1035;
inline constexpr int32_t kCtlProdOptionsBeforeFirst = 1066;
inline constexpr int32_t kCtlProdOptionsBeforeTables = 1067;
inline constexpr int32_t kCtlProdOptionsAfterLast = 1068;
inline constexpr int32_t kCtlProdOptionsAfterTables = 1069;
// The command-menu buttons beside the four texts.
inline constexpr int32_t kCtlProdOptionsMenuBeforeFirst = 1075;
inline constexpr int32_t kCtlProdOptionsMenuBeforeTables = 1076;
inline constexpr int32_t kCtlProdOptionsMenuAfterLast = 1077;
inline constexpr int32_t kCtlProdOptionsMenuAfterTables = 1078;
inline constexpr int32_t kCtlProdOptionsFeedAfterTable = 1118;
inline constexpr int32_t kCtlProdOptionsPlotter = 1119;
inline constexpr int32_t kCtlProdOptionsArea2Radius = 1264;
inline constexpr int32_t kCtlProdOptionsArea35Radius = 1265;
inline constexpr int32_t kCtlProdOptionsArea5Radius = 1266;
inline constexpr int32_t kCtlProdOptionsExtendedEnable = 1267;
inline constexpr int32_t kCtlProdOptionsRegmarkDiameter = 1286;
inline constexpr uint32_t kStrProdOptionsSaveError = 1410;

// --- Production manager and long jobs --------------------------------------------------------

// "Production Manager".
inline constexpr uint32_t kDlgProd = 138;
inline constexpr int32_t kCtlProdOptions = 3;      // "&Options"
inline constexpr int32_t kCtlProdMoveCounter = 4;  // "&Move Counter"
inline constexpr int32_t kCtlProdOffsetX = 1018;   // length combo boxes with their histories
inline constexpr int32_t kCtlProdOffsetY = 1019;
inline constexpr int32_t kCtlProdSizeScale = 1020;  // radio group: scale, width, height
inline constexpr int32_t kCtlProdSizeHeight = 1021;
inline constexpr int32_t kCtlProdSizeWidth = 1022;
inline constexpr int32_t kCtlProdScale = 1023;
inline constexpr int32_t kCtlProdHeight = 1024;
inline constexpr int32_t kCtlProdWidth = 1025;
inline constexpr int32_t kCtlProdUseWorkArea = 1041;
inline constexpr int32_t kCtlProdTotalCopies = 1061;
inline constexpr int32_t kCtlProdStepsX = 1062;
inline constexpr int32_t kCtlProdStepsY = 1063;
inline constexpr int32_t kCtlProdStepX = 1064;
inline constexpr int32_t kCtlProdStepY = 1065;
inline constexpr int32_t kCtlProdParkX = 1068;
inline constexpr int32_t kCtlProdParkY = 1069;
inline constexpr int32_t kCtlProdXBeforeY = 1070;
inline constexpr int32_t kCtlProdFeedLength = 1071;
inline constexpr int32_t kCtlProdFurthestFirst = 1072;
inline constexpr int32_t kCtlProdTrackDeviation = 1073;
inline constexpr int32_t kCtlProdCalculate = 1083;
inline constexpr int32_t kCtlProdUpdateOffset = 1092;
inline constexpr int32_t kCtlProdStepSize = 1100;  // radio group: step size, distance
inline constexpr int32_t kCtlProdStepDistance = 1101;
inline constexpr int32_t kCtlProdSelectedLayers = 1114;
inline constexpr int32_t kCtlProdManualRegistration = 1173;
inline constexpr int32_t kCtlProdSheetMode = 1196;
// The knife name and counter of each pen.
inline constexpr int32_t kCtlProdKnifePen1 = 1218;
inline constexpr int32_t kCtlProdCounterPen1 = 1219;
inline constexpr int32_t kCtlProdKnifePen2 = 1220;
inline constexpr int32_t kCtlProdCounterPen2 = 1221;
inline constexpr int32_t kCtlProdKnifePen3 = 1222;
inline constexpr int32_t kCtlProdCounterPen3 = 1223;
inline constexpr int32_t kCtlProdKnifePen4 = 1224;
inline constexpr int32_t kCtlProdCounterPen4 = 1225;
inline constexpr int32_t kCtlProdKnifeWarning = 1226;    // icon: a knife reached its limit
inline constexpr int32_t kCtlProdProductionMode = 1227;  // the recent production option files
inline constexpr int32_t kCtlProdRegistration = 1228;    // drop-down list of the modes

// "Long Job".
inline constexpr uint32_t kDlgLongJob = 154;
inline constexpr int32_t kCtlLongJobOverlap = 1090;
inline constexpr int32_t kCtlLongJobPreview = 1091;  // owner-drawn

// The registration modes as the list names them.
inline constexpr uint32_t kStrRegistrationPlacement = 1411;
inline constexpr uint32_t kStrRegistrationLinearCompensation = 1412;
inline constexpr uint32_t kStrRegistrationRegisterLayer = 1413;
inline constexpr uint32_t kStrRegistrationRegisterCurve = 1414;
inline constexpr uint32_t kStrRegistrationFullCompensation = 1415;
inline constexpr uint32_t kStrRegistrationEdgeTorlek = 1416;
inline constexpr uint32_t kStrRegistrationEdgeCamera = 1417;
// The job does not fit the table: OK goes on, Cancel stops.
inline constexpr uint32_t kStrOutsideBothDirections = 1418;
inline constexpr uint32_t kStrOutsideXDirection = 1419;
inline constexpr uint32_t kStrOutsideYDirection = 1420;
// A long job's overlap does not leave a section to feed (the table's length).
inline constexpr uint32_t kStrOverlapOutOfRange = 1421;
// The production program could not be started (its path).
inline constexpr uint32_t kStrProductionNotStarted = 1422;

// The entries of a command menu (HpglMenu.txt): one command id per entry, from the first.
inline constexpr int32_t kCmdCommandMenuFirst = 0x7000;
inline constexpr int32_t kCmdCommandMenuLast = 0x70FF;

}  // namespace editor_ids
