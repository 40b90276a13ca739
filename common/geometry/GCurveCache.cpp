// The cached facts of a curve (rectangles with their extreme indices, orientation, a point
// inside) and the inside test they rest on.
#include <algorithm>
#include <bit>
#include <iterator>

#include "common/geometry/FindOutsideRectCallback.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/PointInCurveCallback.h"
#include "common/geometry/Rounding.h"

using namespace curvemath;

namespace {

// Segment length and tolerance of the flattened outline used for rectangles and inside tests.
constexpr double kOutlineSegLength = 500.0;
constexpr double kOutlineTolerance = 1000.0;
// Tolerance of the inside test's on-outline and angle-sum decisions.
constexpr double kInsideTolerance = 1e-5;

// After the probes next to the extreme points, the points are probed in index order, each
// probe costing up to three inside tests of the whole outline. A curve with an inside shows it
// next to one of its first points; one without (no area, there and back along a line) would
// otherwise cost n inside tests. So the search looks at this many points, growing with the
// logarithm of the count: every point of a curve of up to 88 points.
constexpr int32_t kPointProbesBase = 32;
constexpr int32_t kPointProbesPerDoubling = 8;

int32_t PointProbeLimit(int32_t count) {
    const int32_t limit =
        kPointProbesBase + kPointProbesPerDoubling *
                               static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(count)));
    return std::min(count, limit);
}

GRect RectOf(const FindOutsideRectCallback& callback) {
    return GRect(callback.left, callback.top, callback.right, callback.bottom);
}

}  // namespace

bool GCurve::UpdateCache(uint32_t bits) const {
    const uint32_t orientationBits = bits & (kCacheReferencePoint | kCacheOrientation);
    if (orientationBits != 0 && (cacheBits_ & orientationBits) != orientationBits) {
        UpdateOrientation();
    }
    if ((bits & kCacheRectangles) != 0 && (cacheBits_ & kCacheRectangles) == 0) {
        UpdateRectangles();
    }
    return (cacheBits_ & bits) == bits;
}

bool GCurve::UpdateRectangles() const {
    // The points as they stand, control points included.
    FindOutsideRectCallback points;
    if (!RunThroughSegments(true, points)) {
        return false;
    }
    boundRect_ = RectOf(points);
    outlineRect_ = boundRect_;
    std::copy(std::begin(points.extremeIndex), std::end(points.extremeIndex), extremeIndex_);
    cacheBits_ |= kCacheRectangles;
    if (type_ != kTypePolyline) {
        FindOutsideRectCallback outline;
        outline.segLength = kOutlineSegLength;
        outline.tolerance = kOutlineTolerance;
        if (RunThroughSegments(false, outline)) {
            outlineRect_ = RectOf(outline);
        }
    }
    return true;
}

GRect GCurve::GetBoundRect() const {
    UpdateCache(kCacheRectangles);
    return boundRect_;
}

GRect GCurve::GetOutlineRect() const {
    UpdateCache(kCacheRectangles);
    return outlineRect_;
}

int32_t GCurve::GetExtremeIndex(int32_t side) const {
    UpdateCache(kCacheRectangles);
    if (side < kExtremeLeft || side > kExtremeTop) {
        return 0;
    }
    return extremeIndex_[side];
}

uint8_t GCurve::GetDirection() const {
    if (!IsDirectionCached()) {
        UpdateOrientation();
    }
    return orientation_;
}

GIntPoint GCurve::GetReferencePoint() const {
    if ((cacheBits_ & kCacheReferencePoint) == 0) {
        UpdateOrientation();
    }
    return referencePoint_;
}

GRect GCurve::GetTransformedBoundRect(const GMatrix& matrix) const {
    if (points_.empty()) {
        return GRect();
    }
    FindOutsideRectCallback outline;
    outline.SetMatrix(matrix);
    if (!RunThroughSegments(type_ == kTypePolyline, outline)) {
        return GRect();
    }
    return RectOf(outline);
}

bool GCurve::UpdateOrientation() const {
    if (!closed_ || points_.size() < 3) {
        return false;
    }
    if ((cacheBits_ & kCacheNoOrientation) != 0) {
        return false;
    }
    if (!UpdateCache(kCacheRectangles)) {
        return false;
    }
    // The centre of the box, its half sides rounded first; in doubles, as the half sides of a
    // box across the whole int32 range do not fit int32.
    const GRect& r = boundRect_;
    GIntPoint inside(
        RoundHalfAwayClamped(r.left +
                             RoundHalfAwayWhole((static_cast<double>(r.right) - r.left) / 2.0)),
        RoundHalfAwayClamped(r.bottom +
                             RoundHalfAwayWhole((static_cast<double>(r.top) - r.bottom) / 2.0)));
    uint8_t direction = kCounterClockwise;
    const int32_t centre = PointInside(inside, &direction);
    if (centre == kUndetermined) {
        cacheBits_ |= kCacheNoOrientation;
        return false;
    }
    if (centre != kInside) {
        // Probe next to the extreme points first: they lie on the convex hull, so the angle
        // their neighbours form opens into the contour.
        const int32_t l = extremeIndex_[kExtremeLeft];
        const int32_t rt = extremeIndex_[kExtremeRight];
        const int32_t b = extremeIndex_[kExtremeBottom];
        const int32_t t = extremeIndex_[kExtremeTop];
        const int32_t firstProbes[] = {l, rt, b, t, (l + rt) / 2, (b + t) / 2};
        ProbeResult probe = ProbeResult::kNotFound;
        for (int32_t index : firstProbes) {
            probe = ProbeInside(index, inside, direction);
            if (probe != ProbeResult::kNotFound) {
                break;
            }
        }
        const int32_t limit = PointProbeLimit(static_cast<int32_t>(points_.size()));
        for (int32_t index = 0; probe == ProbeResult::kNotFound && index < limit; ++index) {
            probe = ProbeInside(index, inside, direction);
        }
        if (probe != ProbeResult::kFound) {
            cacheBits_ |= kCacheNoOrientation;
            return false;
        }
    }
    referencePoint_ = inside;
    orientation_ = direction;
    cacheBits_ |= kCacheReferencePoint | kCacheOrientation;
    return true;
}

GCurve::ProbeResult GCurve::ProbeInside(int32_t index, GIntPoint& position,
                                        uint8_t& orientation) const {
    const GPoint& s = points_[Wrap(index)];
    const GVector toNext = Difference(points_[Wrap(static_cast<int64_t>(index) + 1)], s).Unit();
    const GVector toPrevious = Difference(points_[Wrap(static_cast<int64_t>(index) - 1)], s).Unit();
    const GVector bisector = toNext.Plus(toPrevious);
    GIntPoint tried;
    for (int32_t k = 2; k <= 6; k += 2) {
        // Next to a point at an end of the int32 range the step would leave it: clamped.
        position = GIntPoint(RoundHalfAwayClamped(s.x + RoundHalfAwayWhole(k * bisector.x)),
                             RoundHalfAwayClamped(s.y + RoundHalfAwayWhole(k * bisector.y)));
        // A short bisector (neighbours on a line through the point) gives the same position
        // for every step, and the same answer: it is asked once.
        if (k > 2 && position == tried) {
            continue;
        }
        tried = position;
        const int32_t r = PointInside(position, &orientation);
        if (r == kInside) {
            return ProbeResult::kFound;
        }
        if (r == kUndetermined) {
            return ProbeResult::kUndetermined;
        }
    }
    return ProbeResult::kNotFound;
}

int32_t GCurve::PointInside(const GIntPoint& position, uint8_t* orientation) const {
    if (!closed_) {
        return kUndetermined;
    }
    UpdateCache(kCacheRectangles);
    const GRect& r = boundRect_;
    if (position.x < r.left || position.x > r.right || position.y < r.bottom ||
        position.y > r.top) {
        return kOutside;
    }
    PointInCurveCallback winding(position, kInsideTolerance);
    winding.segLength = kOutlineSegLength;
    winding.tolerance = kOutlineTolerance;
    // A walk that ended early has decided (the position lies on the outline); only a complete
    // walk is closed back to its first point to finish the angle sum.
    if (RunThroughSegments(type_ == kTypePolyline, winding)) {
        winding.closing = 1;
        winding.Point(winding.start, GCurveCallback::kCurvePoint);
    }
    if (orientation != nullptr) {
        *orientation = static_cast<uint8_t>(winding.orientation);
    }
    return winding.result;
}
