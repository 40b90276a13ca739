#include "common/geometry/FindOutsideRectCallback.h"

#include "common/geometry/GCurveMath.h"

FindOutsideRectCallback::FindOutsideRectCallback()
    : GCurveCallback(false, 500.0, 1000.0, nullptr) {}

bool FindOutsideRectCallback::Point(const GVector& p, int32_t kind) {
    const GIntPoint mapped = curvemath::TransformRounded(matrix, p);
    // Each side on its own and strictly, so the first point that reaches a side keeps it.
    if (mapped.x < left) {
        left = mapped.x;
        extremeIndex[0] = currentIndex;
    }
    if (mapped.y > top) {
        top = mapped.y;
        extremeIndex[3] = currentIndex;
    }
    if (mapped.x > right) {
        right = mapped.x;
        extremeIndex[1] = currentIndex;
    }
    if (mapped.y < bottom) {
        bottom = mapped.y;
        extremeIndex[2] = currentIndex;
    }
    current = p;
    return true;
}
