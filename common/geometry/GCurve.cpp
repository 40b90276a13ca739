#include "common/geometry/GCurve.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "common/geometry/GCurveMath.h"
#include "common/geometry/GRunThroughCallback.h"

using namespace curvemath;

// The point storage is one contiguous array. Its logical capacity follows the growth and
// shrink steps that the curve reports (64 slots more when full, down to the count when more
// than 128 slots are spare), while the array itself grows geometrically so that appending
// hundreds of thousands of points stays linear.

GCurve::GCurve(int32_t type, bool closed) : type_(type), closed_(closed ? 1 : 0) {}

GCurve::~GCurve() {
    if (observer_ != nullptr) {
        observer_->CurveDestroyed(*this);
    }
}

void GCurve::SetClosed(bool closed) {
    closed_ = closed ? 1 : 0;
    InvalidateCache();
}

uint32_t GCurve::Wrap(int64_t index) const {
    const int64_t count = static_cast<int64_t>(points_.size());
    if (count == 0) {
        return 0;
    }
    if (index >= 0 && index < count) {
        return static_cast<uint32_t>(index);
    }
    int64_t reduced = index % count;
    if (reduced < 0) {
        reduced += count;
    }
    return static_cast<uint32_t>(reduced);
}

void GCurve::Compact() {
    if (capacity_ > GetCount()) {
        capacity_ = GetCount();
        points_.shrink_to_fit();
    }
}

GCurve* GCurve::Clone() const {
    GCurve* copy = new (std::nothrow) GCurve(type_, closed_ != 0);
    if (copy == nullptr) {
        return nullptr;
    }
    try {
        copy->points_.reserve(capacity_);
        copy->points_ = points_;
    } catch (const std::bad_alloc&) {
        delete copy;
        return nullptr;
    }
    copy->capacity_ = capacity_;
    copy->boundRect_ = boundRect_;
    copy->outlineRect_ = outlineRect_;
    copy->orientation_ = orientation_;
    copy->referencePoint_ = referencePoint_;
    std::copy(std::begin(extremeIndex_), std::end(extremeIndex_), copy->extremeIndex_);
    copy->cacheBits_ = 0;
    return copy;
}

void GCurve::Transform(const GMatrix& matrix) {
    for (GPoint& point : points_) {
        point.Transform(matrix);
    }
    InvalidateCache();
}

int32_t GCurve::PointType(int32_t index) const {
    if (points_.empty()) {
        return kPointUnclassified;
    }
    return points_[Wrap(index)].type;
}

GPoint* GCurve::PointRef(int32_t index) {
    if (points_.empty()) {
        return nullptr;
    }
    return &points_[Wrap(index)];
}

const GPoint* GCurve::PointRef(int32_t index) const {
    if (points_.empty()) {
        return nullptr;
    }
    return &points_[Wrap(index)];
}

GPoint GCurve::GetPoint(int32_t index) const {
    if (points_.empty()) {
        return GPoint();
    }
    return points_[Wrap(index)];
}

void GCurve::SetPoint(int32_t index, const GPoint& point) {
    if (points_.empty()) {
        return;
    }
    points_[Wrap(index)] = point;
    InvalidateCache();
}

bool GCurve::AddPoint(const GPoint& point) {
    if (!points_.empty() && type_ != kTypeKeepRepeats && points_.back() == point) {
        return true;
    }
    const bool full = GetCount() >= capacity_;
    try {
        points_.push_back(point);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (full) {
        capacity_ += kGrowthSlots;
    }
    InvalidateCache();
    return true;
}

void GCurve::ReservePoints(size_t count) {
    if (count <= points_.capacity()) {
        return;
    }
    try {
        points_.reserve(std::max(count, 2 * points_.capacity()));
    } catch (const std::exception&) {
        // AddPoint grows the points itself and reports running out of memory.
    }
}

bool GCurve::InsertPoint(const GPoint& point, int32_t index) {
    if (!AddPoint(point)) {
        return false;
    }
    // When AddPoint refused a repeat of the last point the count stayed: the shift below then
    // overwrites that old last point, which equals the new one.
    const uint32_t at = Wrap(index);
    const uint32_t last = GetCount() - 1;
    if (at != last) {
        std::move_backward(points_.begin() + at, points_.begin() + last,
                           points_.begin() + last + 1);
    }
    points_[at] = point;
    InvalidateCache();
    return true;
}

bool GCurve::AppendPoints(const GCurve& other, bool forward) {
    // Appending a curve to itself reads a snapshot of its points.
    const std::vector<GPoint>* source = &other.points_;
    std::vector<GPoint> snapshot;
    if (&other == this) {
        try {
            snapshot = points_;
        } catch (const std::bad_alloc&) {
            return false;
        }
        source = &snapshot;
    }
    const size_t n = source->size();
    for (size_t k = 0; k < n; ++k) {
        const GPoint& point = forward ? (*source)[k] : (*source)[n - 1 - k];
        if (!AddPoint(point)) {
            return false;
        }
    }
    return true;
}

void GCurve::ReplacePoints(std::vector<GPoint> points) {
    points_ = std::move(points);
    capacity_ = std::max(capacity_, GetCount());
    InvalidateCache();
}

void GCurve::ShrinkIfSpare() {
    const uint32_t count = GetCount();
    if (capacity_ > count + kShrinkSlack) {
        capacity_ = count;
        // Give the array's memory back only when it is mostly unused, so that deleting point
        // after point does not copy the whole curve again and again.
        if (points_.capacity() > 2 * static_cast<size_t>(count) + kShrinkSlack) {
            points_.shrink_to_fit();
        }
    }
}

void GCurve::DeletePoint(int32_t index) {
    if (points_.empty()) {
        return;
    }
    points_.erase(points_.begin() + Wrap(index));
    ShrinkIfSpare();
    InvalidateCache();
}

bool GCurve::ForEachPoint(GRunThroughCallback& callback) {
    for (size_t k = 0; k < points_.size(); ++k) {
        if (!callback.VisitPoint(&points_[k])) {
            return false;
        }
    }
    return true;
}

bool GCurve::SetStartPoint(int32_t index) {
    if (points_.empty()) {
        return false;
    }
    const uint32_t steps = Wrap(index);
    if (!closed_ && steps != 0) {
        return false;
    }
    if (steps == 0) {
        return true;
    }
    // Each step appends the first point and deletes it at the front. Through the repeat rule
    // of AddPoint a first point equal to the current last one is dropped instead of moved.
    // Done here in one pass with the same result and the same capacity steps.
    const uint32_t count = GetCount();
    std::vector<GPoint> rotated;
    try {
        rotated.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    rotated.assign(points_.begin() + steps, points_.end());
    GPoint back = points_.back();
    uint32_t liveCount = count;
    uint32_t capacity = capacity_;
    for (uint32_t k = 0; k < steps; ++k) {
        const GPoint& moving = points_[k];
        if (type_ == kTypeKeepRepeats || moving != back) {
            if (liveCount >= capacity) {
                capacity += kGrowthSlots;
            }
            rotated.push_back(moving);
            back = moving;
            ++liveCount;
        }
        --liveCount;
        if (capacity > liveCount + kShrinkSlack) {
            capacity = liveCount;
        }
    }
    points_.swap(rotated);
    capacity_ = capacity;
    InvalidateCache();
    return true;
}

void GCurve::Reverse() {
    if (points_.empty()) {
        return;
    }
    size_t lo = 0;
    size_t hi = points_.size() - 1;
    if (closed_ && DistanceBetween(points_.back(), points_.front()) >= kNearDistance) {
        // No explicit closing point: the contour runs the other way from the same start.
        lo = 1;
    }
    while (lo < hi) {
        std::swap(points_[lo], points_[hi]);
        ++lo;
        --hi;
    }
    InvalidateCache();
}
