// A curve built from fuzzed points and types, through the segment walk and everything that
// rests on it: rectangles, direction and reference point, the inside test, hit tests and the
// vectorised copy.
//
// Input: a curve (see FuzzCurves.h), then a segment-length byte for the vectorised copy, then
// up to three probe positions, each a point index and an int8 offset in x and y.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/Rounding.h"
#include "common/geometry/VectorizeCallback.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzCurves.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

constexpr uint32_t kMaxPoints = 64;
// The flattening of the outline rectangle and the inside test.
constexpr double kOutlineSegLength = 500.0;
constexpr double kOutlineTolerance = 1000.0;

GIntPoint ProbeNear(const GCurve& curve, fuzz::FuzzInput& in) {
    const GPoint p = curve.GetPoint(in.Byte());
    const auto dx = static_cast<int8_t>(in.Byte());
    const auto dy = static_cast<int8_t>(in.Byte());
    return GIntPoint(RoundHalfAwayClamped(static_cast<double>(p.x) + dx),
                     RoundHalfAwayClamped(static_cast<double>(p.y) + dy));
}

// The outline rectangle is the box of the points its walk hands a visitor: every point
// inside, every side reached.
void CheckOutlineRect(const GCurve& curve) {
    fuzz::PointRecorder walk(kOutlineSegLength, kOutlineTolerance);
    if (!curve.RunThroughSegments(curve.GetType() == GCurve::kTypePolyline, walk)) {
        return;
    }
    const GRect r = curve.GetOutlineRect();
    bool left = false;
    bool right = false;
    bool bottom = false;
    bool top = false;
    for (const GVector& v : walk.points) {
        const GIntPoint p = curvemath::ClampedPoint(v);
        fuzz::Require(p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top,
                      "every flattened point lies in the outline rectangle");
        left = left || p.x == r.left;
        right = right || p.x == r.right;
        bottom = bottom || p.y == r.bottom;
        top = top || p.y == r.top;
    }
    fuzz::Require(left && right && bottom && top,
                  "each side of the outline rectangle is reached by a flattened point");
}

void CheckDirection(const GCurve& curve) {
    const uint8_t direction = curve.GetDirection();
    fuzz::Require(curve.GetDirection() == direction, "the direction does not change when asked");
    if (curve.IsClosed() && curve.GetCount() >= 3 && !curve.IsDirectionCached()) {
        fuzz::Require((curve.GetCacheBits() & GCurve::kCacheNoOrientation) != 0,
                      "a direction that cannot be found is not searched for again");
    }
    if (curve.IsDirectionCached()) {
        fuzz::Require(curve.PointInside(curve.GetReferencePoint(), nullptr) == GCurve::kInside,
                      "the reference point lies inside");
    }
}

// Another segment length: the flattened points still fit, and the vectorised copy keeps the
// curve's closure.
void CheckVectorised(const GCurve& curve, double segLength) {
    fuzz::PointRecorder walk(segLength, kOutlineTolerance);
    curve.RunThroughSegments(false, walk);
    VectorizeCallback vectorize(curve, segLength, true);
    const bool walked = curve.RunThroughSegments(false, vectorize);
    const GCurve* copy = vectorize.GetResult();
    if (walked && copy != nullptr) {
        fuzz::Require(copy->IsClosed() == curve.IsClosed(), "the copy is open or closed alike");
        copy->GetOutlineRect();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    std::unique_ptr<GCurve> curve = fuzz::ReadCurve(in, kMaxPoints);
    const double segLength = 1.0 + in.Byte() * 4.0;

    curve->GetBoundRect();
    CheckOutlineRect(*curve);
    CheckDirection(*curve);
    if (curve->IsEmpty()) {
        return 0;
    }
    CheckVectorised(*curve, segLength);
    for (int k = 0; k < 3 && !in.Empty(); ++k) {
        const GIntPoint probe = ProbeNear(*curve, in);
        uint8_t orientation = 0;
        curve->PointInside(probe, &orientation);
        double distance = 1000.0;
        curve->HitTest(probe.x, probe.y, &distance, segLength, k != 1);
        bool onSegment = false;
        curve->FindPointAt(probe, 500.0, &onSegment);
    }
    return 0;
}
