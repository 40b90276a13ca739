// The nesting test between two closed curves, used when curves are inserted into a tree.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTreeNesting.h"

namespace {

// Rectangles whose differences in area stay below this (square micrometres) are candidates
// for the point-by-point identity test.
constexpr double kIdentityAreaSlack = 100.0;
// How close (micrometres) a point must come to the other outline to lie on it.
constexpr double kLiesOnDistance = 0.9;
// Point counts that differ by this much or more never belong to identical curves.
constexpr int64_t kIdentityCountSlack = 5;

double Area(const GRect& r) {
    return (static_cast<double>(r.right) - r.left) * (static_cast<double>(r.top) - r.bottom);
}

// The identity test is worth its cost only for curves of nearly the same size and count.
bool MayBeIdentical(const GCurve& a, const GCurve& b, const GRect& ra, const GRect& rb,
                    const GRect& ri) {
    const int64_t countDifference =
        static_cast<int64_t>(a.GetCount()) - static_cast<int64_t>(b.GetCount());
    if (std::llabs(countDifference) >= kIdentityCountSlack) {
        return false;
    }
    const double areaA = Area(ra);
    const double areaB = Area(rb);
    const double areaI = Area(ri);
    const double minArea = std::min(areaA, areaB);
    const double diff = std::max(std::fabs(areaI - areaA), std::fabs(areaI - areaB));
    return minArea == 0.0 || (diff < minArea && diff < kIdentityAreaSlack);
}

// Both rectangles equal: walks both outlines from their right extreme points side by side
// and lets each pair of differing points vote which curve lies inside the other. Two votes
// the same way decide. Votes that cancel out mean the outlines cross each other: not nested.
// Only when no point lay off the other outline at all are the curves the same.
int32_t CompareWithEqualRectangles(const GCurve& a, const GCurve& b, bool sameDirection) {
    const uint32_t k = std::min(a.GetCount(), b.GetCount());
    int64_t ia = a.GetExtremeIndex(GCurve::kExtremeRight);
    int64_t ib = b.GetExtremeIndex(GCurve::kExtremeRight);
    int32_t score = 0;
    bool voted = false;
    for (uint32_t t = 0; t < k; ++t) {
        const GPoint pa = a.GetPoint(static_cast<int32_t>(a.Wrap(ia)));
        const GPoint pb = b.GetPoint(static_cast<int32_t>(b.Wrap(ib)));
        if (pa != pb) {
            switch (b.PointInside(pa, nullptr)) {
                case GCurve::kOutside:
                    score += 1;
                    voted = true;
                    break;
                case GCurve::kInside:
                    score -= 1;
                    voted = true;
                    break;
                case GCurve::kUndetermined:
                    return GCurve::kCompareUndetermined;
                default:
                    break;
            }
            switch (a.PointInside(pb, nullptr)) {
                case GCurve::kOutside:
                    score -= 1;
                    voted = true;
                    break;
                case GCurve::kInside:
                    score += 1;
                    voted = true;
                    break;
                case GCurve::kUndetermined:
                    return GCurve::kCompareUndetermined;
                default:
                    break;
            }
            if (score > 1) {
                return GCurve::kOtherInsideThis;
            }
            if (score < -1) {
                return GCurve::kThisInsideOther;
            }
        }
        ia += 1;
        ib += sameDirection ? 1 : -1;
    }
    if (score > 0) {
        return GCurve::kOtherInsideThis;
    }
    if (score < 0) {
        return GCurve::kThisInsideOther;
    }
    return voted ? GCurve::kNotNested : GCurve::kIdentical;
}

// One rectangle inside the other: the reference point of the smaller curve decides.
int32_t CompareByReferencePoint(const GCurve& inner, const GCurve& outer, int32_t insideResult) {
    switch (outer.PointInside(inner.GetReferencePoint(), nullptr)) {
        case GCurve::kInside:
            return insideResult;
        case GCurve::kOutside:
        case GCurve::kOnOutline:
            return GCurve::kNotNested;
        default:
            return GCurve::kCompareUndetermined;
    }
}

int32_t CompareWithoutSampling(const GCurve& a, const GCurve& b, const GRect& ra, const GRect& rb,
                               const GRect& ri, bool sameDirection) {
    const bool aInB = ri == ra;
    const bool bInA = ri == rb;
    if (MayBeIdentical(a, b, ra, rb, ri) && a.LiesOn(b) && b.LiesOn(a)) {
        return GCurve::kIdentical;
    }
    if (aInB && bInA) {
        return CompareWithEqualRectangles(a, b, sameDirection);
    }
    if (aInB) {
        return CompareByReferencePoint(a, b, GCurve::kThisInsideOther);
    }
    if (bInA) {
        return CompareByReferencePoint(b, a, GCurve::kOtherInsideThis);
    }
    return GCurve::kNotNested;
}

// Counts the points of each curve that lie inside the other, walking both from their right
// extreme points; more than half inside decides.
int32_t CompareBySampling(const GCurve& a, const GCurve& b, bool sameDirection) {
    const uint32_t na = a.GetCount();
    const uint32_t nb = b.GetCount();
    const uint32_t n = std::max(na, nb);
    const uint32_t k = std::min(na, nb);
    const uint32_t halfA = na / 2;
    const uint32_t halfB = nb / 2;
    int64_t ia = a.GetExtremeIndex(GCurve::kExtremeRight);
    int64_t ib = b.GetExtremeIndex(GCurve::kExtremeRight);
    uint32_t inA = 0;
    uint32_t inB = 0;
    uint32_t same = 0;
    for (uint32_t t = 0; t < n; ++t) {
        const GPoint pa = a.GetPoint(static_cast<int32_t>(a.Wrap(ia)));
        const GPoint pb = b.GetPoint(static_cast<int32_t>(b.Wrap(ib)));
        if (t < k && pa == pb) {
            ++same;
        } else {
            if (t < na) {
                const int32_t r = b.PointInside(pa, nullptr);
                if (r == GCurve::kUndetermined) {
                    return GCurve::kCompareUndetermined;
                }
                inA += r == GCurve::kInside ? 1 : 0;
            }
            if (t < nb) {
                const int32_t r = a.PointInside(pb, nullptr);
                if (r == GCurve::kUndetermined) {
                    return GCurve::kCompareUndetermined;
                }
                inB += r == GCurve::kInside ? 1 : 0;
            }
            if (inA > halfA && inB > halfB) {
                return GCurve::kOverlapping;
            }
        }
        ia += 1;
        ib += sameDirection ? 1 : -1;
    }
    if (k == n && same == n) {
        return GCurve::kIdentical;
    }
    if (inA <= halfA) {
        return inB <= halfB ? GCurve::kNotNested : GCurve::kOtherInsideThis;
    }
    return inB <= halfB ? GCurve::kThisInsideOther : GCurve::kCompareUndetermined;
}

// Searches other from position pos, one step at a time in its direction, for a point at p's
// position; moves pos there when found.
bool FindSamePosition(const GCurve& other, const GIntPoint& p, int64_t step, int64_t& pos) {
    const uint32_t count = other.GetCount();
    int64_t q = pos;
    for (uint32_t s = 0; s < count; ++s) {
        const GPoint candidate = other.GetPoint(static_cast<int32_t>(other.Wrap(q)));
        if (candidate.x == p.x && candidate.y == p.y) {
            pos = other.Wrap(q);
            return true;
        }
        q += step;
    }
    return false;
}

// Searches other's segments from position pos onward for one that passes within 0.9
// micrometres of p; pos advances over the segments that do not.
bool FindNearSegment(const GCurve& other, const GIntPoint& p, int64_t step, int64_t& pos) {
    const uint32_t count = other.GetCount();
    double best = kLiesOnDistance;
    GIntPoint previous = other.GetPoint(static_cast<int32_t>(other.Wrap(pos - step)));
    for (uint32_t s = 0; s < count; ++s) {
        const GIntPoint q = other.GetPoint(static_cast<int32_t>(other.Wrap(pos)));
        DistanceToSegment(&best, p, q, previous);
        if (best < kLiesOnDistance) {
            return true;
        }
        previous = q;
        pos = other.Wrap(pos + step);
    }
    return false;
}

}  // namespace

int32_t GCurve::Compare(const GCurve& other, bool sampling) const {
    if (this == &other) {
        return kIdentical;
    }
    if (!IsClosed() || !other.IsClosed()) {
        return kCompareUndetermined;
    }
    const GRect ra = GetBoundRect();
    const GRect rb = other.GetBoundRect();
    GRect ri;
    ri.Intersect(ra, rb);
    if (ri.IsEmpty()) {
        return kNotNested;
    }
    const bool sameDirection = GetDirection() == other.GetDirection();
    if (sampling) {
        return CompareBySampling(*this, other, sameDirection);
    }
    return CompareWithoutSampling(*this, other, ra, rb, ri, sameDirection);
}

int32_t GCurve::CompareFlattened(const GCurve& other, bool sampling) const {
    NestingProbe probe(*this);
    return probe.CompareWith(other, sampling);
}

bool GCurve::LiesOn(const GCurve& other) const {
    const int64_t stepThis = GetDirection() == kCounterClockwise ? 1 : -1;
    const int64_t stepOther = other.GetDirection() == kCounterClockwise ? 1 : -1;
    const uint32_t count = GetCount();
    int64_t index = 0;
    int64_t pos = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const GIntPoint p = GetPoint(static_cast<int32_t>(Wrap(index)));
        index += stepThis;
        if (FindSamePosition(other, p, stepOther, pos)) {
            continue;
        }
        if (!FindNearSegment(other, p, stepOther, pos)) {
            return false;
        }
    }
    return true;
}
