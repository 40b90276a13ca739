#pragma once

// Measures the distance from a target position to a curve's flattened outline and ends the
// walk as soon as one segment lies closer than the caller's best distance, which it lowers.
#include <cstdint>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GIntPoint.h"

class FindDistCallback : public GCurveCallback {
public:
    // No point types ignored, tolerance 1000, identity matrix. best stays the caller's.
    FindDistCallback(int32_t x, int32_t y, double* best, double segLengthValue);

    bool Point(const GVector& p, int32_t kind) override;

    GIntPoint target;
    double* best;
};
