// Hand-over of smooth runs (Bow and Tangent points) from the segment walk:
// until the interpolation arrives, a run is emitted as straight spans through
// its points.
#include "editor/core/GCurve.h"
#include "editor/core/GCurveCallback.h"

bool GCurve::InterpolateSmoothRun(int32_t from, int32_t to, GCurveCallback& callback) const {
    if (points_.empty()) {
        return false;
    }
    const int64_t count = static_cast<int64_t>(points_.size());
    int64_t end = to;
    if (end < from) {
        end += count;
    }
    for (int64_t k = static_cast<int64_t>(from); k <= end; ++k) {
        const GPoint& p = points_[Wrap(k)];
        if (!callback.Point(GVector(p.x, p.y), 0)) {
            return false;
        }
    }
    return true;
}
