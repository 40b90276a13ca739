#include "common/geometry/PointInCurveCallback.h"

#include <cmath>
#include <numbers>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"

using namespace curvemath;

PointInCurveCallback::PointInCurveCallback(const GIntPoint& testPoint, double toleranceValue)
    : GCurveCallback(false, 500.0, 1000.0, nullptr),
      test(testPoint.x, testPoint.y),
      result(GCurve::kUndetermined),
      orientation(GCurve::kCounterClockwise),
      decisionTolerance(toleranceValue) {}

bool PointInCurveCallback::OnSegmentToCurrent(const GVector& p, const GVector& d) const {
    // The test position lies no further from p than the previous point (tested first, as it
    // rules out most segments without the direction) ...
    const GVector segment = current.Minus(p);
    const double distance = Length(d);
    if (!(distance <= Length(segment) + decisionTolerance)) {
        return false;
    }
    // ... and in its direction as seen from p: on the segment itself, not on the ray beyond.
    const GVector u = segment.Unit();
    return !(std::fabs(u.x * distance - d.x) >= decisionTolerance ||
             std::fabs(u.y * distance - d.y) >= decisionTolerance);
}

bool PointInCurveCallback::Point(const GVector& p, int32_t kind) {
    const GVector d = test.Minus(p);
    if (!first && OnSegmentToCurrent(p, d)) {
        result = GCurve::kOnOutline;
        return false;
    }
    const int32_t sx = d.x < 0.0 ? -1 : 1;
    const int32_t sy = d.y < 0.0 ? -1 : 1;
    if (!first && signX != 0 && signY != 0 && signX != sx && signY != sy) {
        // A jump across two quadrants: store the direction of the previous point first, so
        // that no accumulated step exceeds a half turn.
        signX = 0;
        signY = 0;
        if (!Point(current, kCurvePoint)) {
            return false;
        }
    }
    bool store = true;
    if (!first) {
        if (!closing && sx == signX && sy == signY) {
            store = false;  // same quadrant: nothing to add yet
        } else {
            angleSum += std::atan2(d.y * previous.x - d.x * previous.y,
                                   d.y * previous.y + d.x * previous.x);
        }
    }
    if (store) {
        if (first) {
            first = 0;
            start = p;
        }
        previous = d;
        signX = sx;
        signY = sy;
        if (closing) {
            const double turned = std::fabs(angleSum);
            if (turned < decisionTolerance) {
                result = GCurve::kOutside;
            } else if (std::fabs(turned - 2.0 * std::numbers::pi) <= decisionTolerance) {
                result = GCurve::kInside;
                orientation = angleSum > 0.0 ? GCurve::kCounterClockwise : GCurve::kClockwise;
            } else {
                result = GCurve::kUndetermined;
            }
        }
    }
    current = p;
    return true;
}
