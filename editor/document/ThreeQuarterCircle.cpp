/*
 * Builds an open curve of three quarter arcs around a point, either unconditionally or only where
 * a caller's test finds room. The range and clearance checks come before the curve is allocated,
 * so a refusal has nothing to free. Without a test, coordinates are limited to the 32-bit range
 * instead.
 */
#include "editor/document/ThreeQuarterCircle.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/Rounding.h"

namespace {

int32_t Offset(int32_t value, int64_t delta) {
    return ClampToInt32(int64_t{value} + delta);
}

bool FitsInt32(int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

GCurve* MakeThreeQuarterCircle(int32_t x, int32_t y, uint8_t flag, int32_t radius,
                               const ClearanceTest& isClear) {
    const int64_t r = radius;
    // The 45-degree offset, rounded by adding a half: a radius of 1000 gives 707.1 + 0.5, cut to
    // 707.
    const auto k = static_cast<int64_t>(static_cast<double>(radius) / std::sqrt(2.0) + 0.5);
    if (isClear) {
        // No point lies further than this from the centre on either axis, so four sums cover all
        // seven points. The absolute values keep that true for a negative radius.
        const int64_t reach = std::max(r < 0 ? -r : r, k < 0 ? -k : k);
        if (!FitsInt32(int64_t{x} - reach) || !FitsInt32(int64_t{x} + reach) ||
            !FitsInt32(int64_t{y} - reach) || !FitsInt32(int64_t{y} + reach)) {
            return nullptr;
        }
    }
    const GPoint points[] = {
        {Offset(x, k), Offset(y, k), kPointCorner, flag},   {x, Offset(y, r), kPointArc, flag},
        {Offset(x, -k), Offset(y, k), kPointCorner, flag},  {Offset(x, -r), y, kPointArc, flag},
        {Offset(x, -k), Offset(y, -k), kPointCorner, flag}, {x, Offset(y, -r), kPointArc, flag},
        {Offset(x, k), Offset(y, -k), kPointCorner, flag},
    };
    if (isClear) {
        // Skips points 0 and 6, the two ends of the opening, which may lie where the test would
        // fail.
        for (size_t i = 1; i <= 5; ++i) {
            if (!isClear(points[i].Position())) {
                return nullptr;
            }
        }
    }
    auto* curve = new GCurve(GCurve::kTypeTyped, false);
    for (const GPoint& point : points) {
        curve->AddPoint(point);
    }
    curve->Compact();
    return curve;
}
