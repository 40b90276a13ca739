#include "common/geometry/FindDistCallback.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"

using curvemath::TransformRounded;

FindDistCallback::FindDistCallback(int32_t x, int32_t y, double* bestValue, double segLengthValue)
    : GCurveCallback(false, segLengthValue, 1000.0, nullptr), target(x, y), best(bestValue) {}

bool FindDistCallback::Point(const GVector& p, int32_t kind) {
    // The segment from the pen to p; a closer one ends the walk with *best lowered.
    if (DistanceToSegment(best, target, TransformRounded(matrix, current),
                          TransformRounded(matrix, p))) {
        return false;
    }
    current = p;
    return true;
}
