// The segment walk: hands a curve to a GCurveCallback as points, cubic and conic segments,
// three-point arcs and smooth runs, in point order from the walk's start point.
#include <algorithm>
#include <cstdint>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"

namespace {

// Circular access for the walk: its indices stay below a few times the count, so a
// subtraction usually does instead of a division.
class WalkPoints {
public:
    WalkPoints(const GPoint* points, int64_t count) : points_(points), count_(count) {}

    const GPoint& operator[](int64_t index) const {
        if (index >= count_) {
            index -= count_;
            if (index >= count_) {
                index %= count_;
            }
        } else if (index < 0) {
            index = index % count_ + count_;
            if (index == count_) {
                index = 0;
            }
        }
        return points_[index];
    }

    GVector Vector(int64_t index) const {
        const GPoint& p = (*this)[index];
        return GVector(p.x, p.y);
    }

private:
    const GPoint* points_;
    int64_t count_;
};

// The first point that does not continue a smooth run: smooth points are skipped, and so is
// a Bezier control whose next point is smooth. 0 when every point is skipped.
int64_t WalkStart(const WalkPoints& at, int64_t count) {
    for (int64_t k = 0; k < count; ++k) {
        const int32_t type = at[k].type;
        if (type == kPointBow) {
            continue;
        }
        if (type == kPointBezier && at[k + 1].type == kPointBow) {
            continue;
        }
        return k;
    }
    return 0;
}

// Whether the walk hands the point on as a vertex of its own, without flattening.
bool IsPlainVertex(int32_t type) {
    return type != kPointBezier && type != kPointArc && type != kPointTrueType &&
           type != kPointBow && type != kPointTangent;
}

// Hands the callback the length points from walk index first (below twice the count) as
// runs, in at most two pieces where the run passes the end of the points.
bool HandPlainRun(const GPoint* points, int64_t count, int64_t first, int64_t length,
                  GCurveCallback& callback) {
    while (length > 0) {
        const int64_t start = first % count;
        const int64_t piece = std::min(length, count - start);
        if (!callback.PointRun(points + start, piece, static_cast<int32_t>(first))) {
            return false;
        }
        first += piece;
        length -= piece;
    }
    return true;
}

}  // namespace

bool GCurve::RunThroughSegments(bool ignoreTypes, GCurveCallback& callback) const {
    const int64_t count = static_cast<int64_t>(points_.size());
    if (count == 0) {
        return false;
    }
    const WalkPoints at(points_.data(), count);
    const int64_t s = WalkStart(at, count);
    callback.current = at.Vector(s - 1);
    callback.currentIndex = static_cast<int32_t>(s);

    // Every point is processed once, from the start point round to the point before it, which
    // closes the outline where the pen started. (Stopping two points early when the start
    // point is a Bezier control would leave out whatever follows the last cubic, and with
    // ignored types the last two points themselves.)
    const int64_t n = count;
    int64_t i = 0;
    while (i < n) {
        const int64_t k = s + i;
        callback.currentIndex = static_cast<int32_t>(k);
        if (ignoreTypes) {
            return HandPlainRun(points_.data(), count, k, n - i, callback);
        }
        switch (at[k].type) {
            case kPointBezier:
                if (!callback.CubicTo(at.Vector(k), at.Vector(k + 1), at.Vector(k + 2))) {
                    return false;
                }
                i += 3;
                break;
            case kPointArc:
                if (!callback.ArcTo(at.Vector(k), at.Vector(k + 1))) {
                    return false;
                }
                i += 2;
                break;
            case kPointTrueType:
                // A run of conic controls: between two consecutive controls the on-curve
                // point lies at their midpoint. The point ending the run is processed by the
                // next round as its own type.
                while (i < count && at[s + i].type == kPointTrueType) {
                    callback.currentIndex = static_cast<int32_t>(s + i);
                    const GVector control = at.Vector(s + i);
                    const GPoint& next = at[s + i + 1];
                    GVector end(next.x, next.y);
                    if (next.type == kPointTrueType) {
                        end = GVector(end.x + (control.x - end.x) / 2.0,
                                      end.y + (control.y - end.y) / 2.0);
                    }
                    if (!callback.QuadraticTo(control, end)) {
                        return false;
                    }
                    ++i;
                }
                break;
            case kPointBow:
            case kPointTangent: {
                // Only Bow points extend a run; a Tangent point only starts one.
                int64_t j = i + 1;
                while (j < n && at[s + j].type == kPointBow) {
                    ++j;
                }
                if (j == n && i == 0) {
                    j = n - 1;
                }
                if (!InterpolateSmoothRun(static_cast<int32_t>(s + i - 1),
                                          static_cast<int32_t>(s + j), callback)) {
                    return false;
                }
                i = j + 1;
                break;
            }
            default: {
                int64_t j = i + 1;
                while (j < n && IsPlainVertex(at[s + j].type)) {
                    ++j;
                }
                if (!HandPlainRun(points_.data(), count, k, j - i, callback)) {
                    return false;
                }
                i = j;
                break;
            }
        }
    }
    return true;
}
