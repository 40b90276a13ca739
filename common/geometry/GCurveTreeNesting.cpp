#include "common/geometry/GCurveTreeNesting.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/VectorizeCallback.h"

namespace {
// Fine enough that the copy keeps every bend of the outline.
constexpr double kFlatteningSegmentLength = 1.0;
}  // namespace

namespace {

// True when the segment walk hands every point of the curve on as a plain vertex: there is no
// arc, Bezier, conic or smooth point to flatten.
bool HasOnlyVertices(const GCurve& curve) {
    const uint32_t count = curve.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        switch (curve.PointType(static_cast<int32_t>(i))) {
            case kPointBow:
            case kPointTrueType:
            case kPointBezier:
            case kPointArc:
            case kPointTangent:
                return false;
            default:
                break;
        }
    }
    return true;
}

// What flattening gives for a curve of vertices only, without walking it: every point as a
// corner with a clear flag (an exact repeat of the point before it dropped as usual).
std::unique_ptr<GCurve> VertexCopy(const GCurve& curve) {
    auto copy = std::make_unique<GCurve>(GCurve::kTypePolyline, curve.IsClosed());
    const uint32_t count = curve.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        const GPoint p = curve.GetPoint(static_cast<int32_t>(i));
        if (!copy->AddPoint(GPoint(p.x, p.y, kPointCorner, 0))) {
            return nullptr;
        }
    }
    return copy;
}

}  // namespace

std::unique_ptr<GCurve> PointOnlyCopy(const GCurve& curve) {
    if (!curve.IsEmpty() && HasOnlyVertices(curve)) {
        return VertexCopy(curve);
    }
    VectorizeCallback vectorize(curve, kFlatteningSegmentLength, true);
    if (!curve.RunThroughSegments(false, vectorize)) {
        return nullptr;
    }
    return std::unique_ptr<GCurve>(vectorize.TakeResult());
}

const GCurve* GCurve::PointOnlyOutline() const {
    if (!pointOnlyMade_) {
        pointOnly_ = PointOnlyCopy(*this);
        pointOnlyMade_ = true;
        if (pointOnly_ != nullptr) {
            pointOnly_->Compact();  // kept for as long as the curve stays as it is
        }
    }
    return pointOnly_.get();
}

NestingProbe::NestingProbe(const GCurve& curve) : curve_(curve) {}

NestingProbe::~NestingProbe() = default;

const GCurve* NestingProbe::Flattened() {
    if (curve_.GetType() == GCurve::kTypePolyline) {
        return &curve_;
    }
    return curve_.PointOnlyOutline();
}

int32_t NestingProbe::CompareWith(const GCurve& other, bool sampling) {
    if (&curve_ == &other) {
        return GCurve::kIdentical;
    }
    if (!curve_.IsClosed() || !other.IsClosed()) {
        return GCurve::kCompareUndetermined;
    }
    GRect common;
    if (!common.Intersect(curve_.GetBoundRect(), other.GetBoundRect())) {
        return GCurve::kNotNested;
    }
    const GCurve* mine = Flattened();
    if (mine == nullptr) {
        return GCurve::kCompareUndetermined;
    }
    if (other.GetType() == GCurve::kTypePolyline) {
        return mine->Compare(other, sampling);
    }
    const GCurve* theirs = other.PointOnlyOutline();
    if (theirs == nullptr) {
        return GCurve::kCompareUndetermined;
    }
    return mine->Compare(*theirs, sampling);
}
