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

    // left, top, right, bottom (y up), each starting at the far end of the int32 range from
    // its side, so that any point moves it.
    int32_t left = INT32_MAX;
    int32_t top = INT32_MIN;
    int32_t right = INT32_MIN;
    int32_t bottom = INT32_MAX;
    // currentIndex of the points that set the left, right, bottom and top side.
    int32_t extremeIndex[4] = {0, 0, 0, 0};
};
