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

}  // namespace editor_ids
