#pragma once

// One finished path of an Illustrator import: its curve and the colour it was painted with.
#include <cstdint>
#include <memory>

#include "common/geometry/GCurve.h"

struct EpsCurveRecord {
    // Null for an empty slot: the record was deleted or moved, or its curve handed to a layer.
    std::unique_ptr<GCurve> curve;
    // The colour's index in the import's colour table; kNoColor until the path is painted.
    static constexpr int32_t kNoColor = 0;
    int32_t color = kNoColor;
};
