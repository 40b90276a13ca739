#pragma once

// Conversion of a double coordinate to whole micrometres. Every such conversion in the editor
// rounds half away from zero, so that mirrored geometry stays mirrored to the micrometre.
#include <cstdint>

inline int32_t RoundHalfAway(double value) {
    return static_cast<int32_t>(value >= 0.0 ? value + 0.5 : value - 0.5);
}
