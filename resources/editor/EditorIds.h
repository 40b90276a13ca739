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

// The entries of a command menu (HpglMenu.txt): one command id per entry, from the first.
inline constexpr int32_t kCmdCommandMenuFirst = 0x7000;
inline constexpr int32_t kCmdCommandMenuLast = 0x70FF;

}  // namespace editor_ids
