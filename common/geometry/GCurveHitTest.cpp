// Hit tests of a curve: the distance of a position to the outline and the nearest point.
#include <cmath>

#include "common/geometry/FindDistCallback.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"

using namespace curvemath;

bool DistanceToSegment(double* best, const GIntPoint& p, const GIntPoint& a, const GIntPoint& b) {
    const GVector v = Difference(p, a);
    const GVector w = Difference(b, a);
    const double length = Length(w);
    if (length > 0.0) {
        const double toLine = std::fabs(v.y * w.x - w.y * v.x) / length;
        const double foot = Dot(v, w) / (length * length);
        if (toLine < *best && foot >= 0.0 && foot <= 1.0) {
            *best = toLine;
            return true;
        }
    }
    const double toStart = Length(v);
    if (toStart < *best) {
        *best = toStart;
        return true;
    }
    return false;
}

int32_t GCurve::HitTest(int32_t x, int32_t y, double* distance, double segLength,
                        bool distanceForClosed) const {
    if (!UpdateCache(kCacheRectangles)) {
        return kNoHit;
    }
    const double d = *distance;
    const GRect& r = outlineRect_;
    if (x < r.left - d || x > r.right + d || y < r.bottom - d || y > r.top + d) {
        return kNoHit;
    }
    if (closed_) {
        const int32_t inside = PointInside(GIntPoint(x, y), nullptr);
        if (inside == kInside) {
            return kHitInside;
        }
        if (inside == kOnOutline) {
            return kHit;
        }
        if (!distanceForClosed) {
            return kNoHit;
        }
    }
    // The points as they stand first (cheap, and it covers a polyline exactly), then the
    // flattened outline of a curve whose point types mean something.
    FindDistCallback nearPoints(x, y, distance, segLength);
    if (!RunThroughSegments(true, nearPoints)) {
        return kHit;
    }
    if (type_ == kTypePolyline) {
        return kNoHit;
    }
    FindDistCallback nearOutline(x, y, distance, segLength);
    return RunThroughSegments(false, nearOutline) ? kNoHit : kHit;
}

int32_t GCurve::FindPointAt(const GIntPoint& position, double distance, bool* onSegment) const {
    bool segment = false;
    double best = distance;
    double bestSq = distance * distance;
    int32_t result = -1;
    const int32_t count = static_cast<int32_t>(points_.size());
    for (int32_t i = 0; i < count; ++i) {
        const GVector e = Difference(position, points_[i]);
        if (std::fabs(e.x) < best && std::fabs(e.y) < best) {
            const double sq = e.x * e.x + e.y * e.y;
            if (sq < bestSq) {
                bestSq = sq;
                best = std::sqrt(bestSq);
                result = i;
            }
        }
    }
    if (result < 0) {
        // No point is near enough: the nearest segment, the one from the last point to the
        // first included (also for an open curve).
        segment = true;
        const GPoint* previous = count > 0 ? &points_[count - 1] : nullptr;
        for (int32_t i = 0; i < count; ++i) {
            if (DistanceToSegment(&best, position, *previous, points_[i])) {
                result = i;
            }
            previous = &points_[i];
        }
    }
    if (onSegment != nullptr) {
        *onSegment = segment;
    }
    return result;
}
