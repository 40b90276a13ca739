#pragma once

// Inside test of one position against a closed outline: accumulates the winding angle of the
// flattened outline around the position, quadrant change by quadrant change. The owner walks
// the curve, then sets closing and calls Point once more with start to close the sum.
#include <cstdint>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GIntPoint.h"

class PointInCurveCallback : public GCurveCallback {
public:
    // Segment length 500, tolerance 1000 for the flattening; toleranceValue for the on-outline
    // and angle-sum decisions.
    PointInCurveCallback(const GIntPoint& testPoint, double toleranceValue);

    bool Point(const GVector& p, int32_t kind) override;

    GVector test;
    // Direction from the last accumulated outline point to the test position.
    GVector previous;
    // First point of the walk.
    GVector start;
    // Quadrant of previous (-1 or 1 per axis; 0 when cleared).
    int32_t signX = 0;
    int32_t signY = 0;
    double angleSum = 0.0;
    uint8_t first = 1;
    uint8_t closing = 0;
    // GCurve::kInside, kOutside, kOnOutline or kUndetermined.
    int32_t result;
    // GCurve::kCounterClockwise or kClockwise, set with an inside result.
    int32_t orientation;
    // Tolerance of the decisions (not the flattening tolerance of the base).
    double decisionTolerance;

private:
    bool OnSegmentToCurrent(const GVector& p, const GVector& d) const;
};
