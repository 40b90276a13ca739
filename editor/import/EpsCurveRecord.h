#pragma once

// One finished path of an Illustrator import: its curve and the colour it was painted with.
#include <memory>

#include "common/geometry/GCurve.h"
#include "editor/import/EpsColor.h"

struct EpsCurveRecord {
    // Null once the curve was handed to a layer.
    std::unique_ptr<GCurve> curve;
    // Kind none until the path is painted; never linked into a colour list.
    EpsColor color;
};
