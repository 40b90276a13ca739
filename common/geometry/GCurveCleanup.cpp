// Clean-ups of a curve's points: the closing point, near-duplicates and fold-backs. Each one
// is specified as a sequence of single deletions; they run here in one pass over the points
// with the same outcome, so that a curve of hundreds of thousands of points is cleaned in
// linear time. The logical capacity takes the same shrink steps as the single deletions.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"

using namespace curvemath;

namespace {

bool IsPlainOrCorner(int32_t type) {
    return type == kPointUnclassified || type == kPointCorner;
}

// The capacity after `deletions` single deletions from a curve of `count` points.
uint32_t CapacityAfterDeletions(uint32_t capacity, uint32_t count, uint32_t deletions) {
    for (uint32_t k = 0; k < deletions; ++k) {
        --count;
        if (capacity > count + GCurve::kShrinkSlack) {
            capacity = count;
        }
    }
    return capacity;
}

}  // namespace

void GCurve::RemoveClosingPoint() {
    if (!closed_ || points_.size() < 2) {
        return;
    }
    const GPoint& first = points_.front();
    const GPoint& last = points_.back();
    if (DistanceBetween(last, first) < kNearDistance && !IsControlPoint(first.type) &&
        !IsControlPoint(last.type)) {
        DeletePoint(-1);
    }
}

void GCurve::RemoveDuplicatePoints() {
    RemoveClosingPoint();
    const uint32_t n = GetCount();
    if (n <= 1) {
        return;
    }
    // From the last point down to point 1, each point is compared with its successor in the
    // curve as it stands then: the nearest point above it that was kept, or point 0 (never
    // deleted) for the last one, also in an open curve.
    std::vector<uint8_t> drop(n, 0);
    uint32_t dropped = 0;
    const GPoint* successor = &points_[0];
    for (uint32_t i = n - 1; i >= 1; --i) {
        const GPoint& point = points_[i];
        if (DistanceBetween(point, *successor) < kNearDistance &&
            !IsControlPoint(points_[i - 1].type) && !IsControlPoint(point.type)) {
            drop[i] = 1;
            ++dropped;
        } else {
            successor = &point;
        }
    }
    if (dropped == 0) {
        return;
    }
    uint32_t kept = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (!drop[i]) {
            points_[kept++] = points_[i];
        }
    }
    points_.resize(kept);
    capacity_ = CapacityAfterDeletions(capacity_, n, dropped);
    InvalidateCache();
}

void GCurve::RemoveCollinearPoints(double angleTolerance) {
    RemoveClosingPoint();
    const uint32_t n = GetCount();
    const uint32_t last = closed_ ? n : n - 1;
    if (n == 0 || last < 2) {
        return;
    }
    // Point i (B) is examined between the last point kept before it (A) and the next point
    // of the curve (C; the first point again after the last of a closed curve). A deleted B
    // leaves A in place for the next candidate, as the single deletions would.
    std::vector<GPoint> kept;
    kept.reserve(n);
    kept.push_back(points_[0]);
    for (uint32_t i = 1; i < n; ++i) {
        const GPoint& b = points_[i];
        const bool candidate = i < last;
        if (candidate) {
            const GPoint& a = kept.back();
            const GPoint& c = points_[i + 1 < n ? i + 1 : 0];
            if (IsPlainOrCorner(a.type) && IsPlainOrCorner(b.type) && IsPlainOrCorner(c.type)) {
                const GVector u = Difference(b, a);
                const GVector v = Difference(c, b);
                const double turn = std::fabs(Angle(u) - Angle(v));
                if (std::fabs(std::numbers::pi - turn) < angleTolerance &&
                    std::fabs(std::sin(turn)) * std::min(Length(u), Length(v)) < kNearDistance) {
                    continue;
                }
            }
        }
        kept.push_back(b);
    }
    const uint32_t dropped = n - static_cast<uint32_t>(kept.size());
    if (dropped == 0) {
        return;
    }
    points_.assign(kept.begin(), kept.end());
    capacity_ = CapacityAfterDeletions(capacity_, n, dropped);
    InvalidateCache();
}
