#include "common/geometry/VectorizeCallback.h"

#include <cmath>
#include <numbers>

#include "common/geometry/GCurveMath.h"

using namespace curvemath;

namespace {

// Direction changes from 2 degrees on keep a point between long pieces.
constexpr double kMinTurn = std::numbers::pi / 90.0;

}  // namespace

VectorizeCallback::VectorizeCallback(const GCurve& source, double segLengthValue,
                                     bool keepKindsValue)
    : GCurveCallback(false, segLengthValue, 1000.0, nullptr),
      keepKinds(keepKindsValue),
      result_(std::make_unique<GCurve>(GCurve::kTypePolyline, source.IsClosed())) {}

VectorizeCallback::~VectorizeCallback() = default;

bool VectorizeCallback::ContinuesStraightRun(const GIntPoint& p) const {
    const GPoint& a = *result_->PointRef(-2);
    const GPoint& b = *result_->PointRef(-1);
    if (a.type != kPointUnclassified || b.type != kPointUnclassified) {
        return false;
    }
    const GVector u = Difference(b, a);
    const GVector v = Difference(p, b);
    const GVector w = Difference(p, a);
    const double uLength = Length(u);
    const double vLength = Length(v);
    const double wLength = Length(w);
    // How far B lies off the chord A-p', measured at |u| along the chord. Tested first: it
    // rejects most points, and without the two arc tangents the turn costs.
    const GVector deviation = (wLength == 0.0) ? u : u.Minus(Scaled(w, uLength / wLength));
    if (!(Length(deviation) < segLength)) {
        return false;
    }
    const bool bothShort = uLength < segLength && vLength < segLength;
    if (bothShort) {
        return true;
    }
    // Angles are not wrapped: a turn across the negative x axis counts as a large one.
    const double turn = (vLength == 0.0) ? Angle(u) : Angle(u) - Angle(v);
    return !(std::fabs(turn) >= kMinTurn);
}

bool VectorizeCallback::Point(const GVector& p, int32_t kind) {
    const GIntPoint mapped = TransformRounded(matrix, p);
    const int32_t type = keepKinds ? kind : kPointUnclassified;
    current = GVector(mapped.x, mapped.y);
    if (result_ == nullptr) {
        return false;
    }
    if (result_->GetCount() > 1 && type == kPointUnclassified && ContinuesStraightRun(mapped)) {
        result_->SetPoint(-1, GPoint(mapped, kPointUnclassified, 0));
        return true;
    }
    // A failed append (out of memory) ends the walk, so the copy is never taken for complete.
    return result_->AddPoint(GPoint(mapped, type, 0));
}
