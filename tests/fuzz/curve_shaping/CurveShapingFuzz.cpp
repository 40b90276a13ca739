// Shaping and clean-up of a curve built from fuzzed points and types: corner marking (with
// and without arcs), smoothing at a point, lead-ins and lead-outs, the clean-ups, reversing
// and moving the start, each followed by a walk of the result.
//
// Input: a curve (see FuzzCurves.h), then operations, each an operation byte (modulo 8) and
// its arguments:
//   0 MarkCorners      tolerance byte (0.5 um steps), findArcs byte
//   1 SmoothAtPoint    index byte
//   2 AddLeadInLeadOut start byte, lead-in int32, right byte, lead-out int32, right byte
//   3 RemoveDuplicatePoints
//   4 RemoveCollinearPoints  angle byte (hundredths of a radian)
//   5 Reverse
//   6 SetStartPoint    index byte
//   7 SetClosed        closed byte
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/geometry/GCurve.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzCurves.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

constexpr uint32_t kMaxPoints = 48;
constexpr int kMaxOperations = 8;

// The points a walk of the curve hands its visitor all fit (PointRecorder checks), and the
// outline rectangle can be worked out.
void Walk(const GCurve& curve) {
    fuzz::PointRecorder walk(500.0, 1000.0);
    curve.RunThroughSegments(false, walk);
    curve.GetOutlineRect();
}

bool HasUnclassifiedPoint(const GCurve& curve) {
    for (uint32_t k = 0; k < curve.GetCount(); ++k) {
        if (curve.PointType(static_cast<int32_t>(k)) == kPointUnclassified) {
            return true;
        }
    }
    return false;
}

void LeadInLeadOut(GCurve& curve, fuzz::FuzzInput& in) {
    const int32_t start = in.Byte();
    const int32_t leadIn = in.I32();
    const bool leadInRight = in.Bool();
    const int32_t leadOut = in.I32();
    const bool leadOutRight = in.Bool();
    const uint32_t before = curve.GetCount();
    if (curve.AddLeadInLeadOut(start, leadIn, leadInRight, leadOut, leadOutRight)) {
        fuzz::Require(!curve.IsClosed(), "a curve with leads is open");
        fuzz::Require(curve.GetCount() <= before + 7, "leads add at most seven points");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    std::unique_ptr<GCurve> curve = fuzz::ReadCurve(in, kMaxPoints);
    Walk(*curve);
    for (int step = 0; step < kMaxOperations && !in.Empty(); ++step) {
        switch (in.Byte() % 8) {
            case 0: {
                const double tolerance = 0.5 * in.Byte();
                curve->MarkCorners(tolerance, in.Bool());
                fuzz::Require(!HasUnclassifiedPoint(*curve), "MarkCorners classifies every point");
                break;
            }
            case 1:
                curve->SmoothAtPoint(in.Byte());
                break;
            case 2:
                LeadInLeadOut(*curve, in);
                break;
            case 3:
                curve->RemoveDuplicatePoints();
                break;
            case 4:
                curve->RemoveCollinearPoints(0.01 * in.Byte());
                break;
            case 5:
                curve->Reverse();
                break;
            case 6:
                curve->SetStartPoint(in.Byte());
                break;
            default:
                curve->SetClosed(in.Bool());
                break;
        }
        Walk(*curve);
    }
    curve->GetDirection();
    return 0;
}
