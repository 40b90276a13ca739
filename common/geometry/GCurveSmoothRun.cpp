// Hand-over of smooth runs (Bow and Tangent points) from the segment walk to the
// interpolation: the run, its anchors and their outer neighbours are copied into a temporary
// array of SplinePoint records.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"
#include "common/geometry/SplinePoint.h"

namespace {

// Entries of the smooth-run array. Short runs, the common case, live on the stack, so a walk
// over many small runs allocates nothing; longer ones take one allocation per run.
class SplineArray {
public:
    explicit SplineArray(size_t size) : onHeap_(size > kInlineEntries) {
        if (onHeap_) {
            heap_.reserve(size);
        }
    }
    SplineArray(const SplineArray&) = delete;
    SplineArray& operator=(const SplineArray&) = delete;

    void Add(const GPoint& point) {
        if (onHeap_) {
            heap_.emplace_back(point);
        } else {
            std::construct_at(reinterpret_cast<SplinePoint*>(inline_) + inlineSize_, point);
            ++inlineSize_;
        }
    }

    SplinePoint* Data() {
        return onHeap_ ? heap_.data() : std::launder(reinterpret_cast<SplinePoint*>(inline_));
    }

private:
    static constexpr size_t kInlineEntries = 48;

    const bool onHeap_;
    size_t inlineSize_ = 0;
    static_assert(std::is_trivially_destructible_v<SplinePoint>,
                  "the entries made in the inline buffer are never destroyed");
    alignas(SplinePoint) std::byte inline_[kInlineEntries * sizeof(SplinePoint)];
    std::vector<SplinePoint> heap_;
};

}  // namespace

bool GCurve::InterpolateSmoothRun(int32_t from, int32_t to, GCurveCallback& callback) const {
    if (points_.empty()) {
        return false;
    }
    const int64_t count = static_cast<int64_t>(points_.size());
    int64_t end = to;
    if (end < from) {
        end += count;
    }
    // A run over the whole of a smooth closed curve is one loop: five entries of the loop
    // continue on either side of the emitted turn, so the tangents at the seam are solved
    // from both sides.
    const bool wholeLoop = from == -1 && end == count - 1 && points_.back().type == kPointBow;
    int64_t size = 0;
    int64_t origin = 0;
    int32_t pad = 0;
    int64_t n = 0;
    if (wholeLoop) {
        size = count + 11;
        origin = from - 5;
        pad = 5;
        n = count + 5;
    } else {
        // The anchor before the run and the point ending it, and their outer neighbours.
        const int64_t m = end - from + 1;
        size = m + 2;
        origin = static_cast<int64_t>(from) - 1;
        pad = 1;
        n = m;
    }
    try {
        SplineArray array(static_cast<size_t>(size));
        for (int64_t k = 0; k < size; ++k) {
            array.Add(points_[Wrap(origin + k)]);
        }
        return InterpolateSmoothPoints(pad, static_cast<int32_t>(n), 0,
                                       static_cast<int32_t>(size - 1), array.Data(), callback);
    } catch (const std::bad_alloc&) {
        return false;  // no memory for a long run: the walk ends as if stopped
    }
}
