#pragma once

// Bounding rectangle of a flattened curve through the callback's matrix, with the walk index
// of the point that set each side.
#include <cstdint>

#include "common/geometry/GCurveCallback.h"

class FindOutsideRectCallback : public GCurveCallback {
public:
    // Segment length 500, tolerance 1000, identity matrix (copy another one into matrix, or
    // use SetMatrix, before the walk). The rectangle starts inverted so that the first point
    // sets every side.
    FindOutsideRectCallback();

    bool Point(const GVector& p, int32_t kind) override;

    // left, top, right, bottom (y up).
    int32_t left = 2147483647;
    int32_t top = -2147483647;
    int32_t right = -2147483647;
    int32_t bottom = 2147483647;
    // currentIndex of the points that set the left, right, bottom and top side.
    int32_t extremeIndex[4] = {0, 0, 0, 0};
};
