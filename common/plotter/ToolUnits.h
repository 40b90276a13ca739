#pragma once

// The units of a tool's (and a layer's) cutting parameters where they differ from what the
// dialogs show: Z heights count in units of 10 micrometres, laser powers in thousandths of a
// percent.
#include <algorithm>
#include <cstdint>

#include "common/geometry/Rounding.h"

inline constexpr int32_t kMicrometresPerZUnit = 10;
inline constexpr double kPercentPerLaserUnit = 0.001;

// A Z height in micrometres; a damaged stored value stays within the 32-bit range.
inline int32_t ZUnitsToMicrometres(int32_t zUnits) {
    return ClampToInt32(int64_t{zUnits} * kMicrometresPerZUnit);
}

// A Z height in its units, rounded half away from zero.
inline int32_t MicrometresToZUnits(int32_t um) {
    return RoundHalfAwayClamped(static_cast<double>(um) / kMicrometresPerZUnit);
}
