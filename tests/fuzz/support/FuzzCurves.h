#pragma once

// Curves read from a fuzzer's input, for the targets of the geometry kernel.
//
// A curve is a header byte, a point count byte and the points:
//   header bit 0      closed
//   header bits 1-2   kind: 0 polyline, 1 keep repeats, 2 and 3 typed
//   header bits 3-5   coordinate form: 0 two int32 per point; 1-6 two int16 per point times
//                     1, 7, 100, 1000, 10000 or 65536; 7 two int8 per point times 1000
//   count             points, reduced modulo (maxPoints + 1)
//   per point         a type byte (low 3 bits: 0 unclassified, 1 bow, 2 corner, 3 TrueType,
//                     4 Bezier, 5 arc, 6 tangent, 7 the byte itself, an unknown type mostly),
//                     then x and y in the curve's coordinate form
#include <cstdint>
#include <memory>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/Rounding.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace fuzz {

inline int32_t ReadCoordinate(FuzzInput& in, int32_t form) {
    static constexpr int32_t kScales[] = {1, 1, 7, 100, 1000, 10000, 65536, 1000};
    if (form == 0) {
        return in.I32();
    }
    if (form == 7) {
        return static_cast<int8_t>(in.Byte()) * kScales[form];
    }
    return in.I16() * kScales[form];
}

inline int32_t ReadPointType(FuzzInput& in) {
    static constexpr int32_t kTypes[] = {kPointUnclassified, kPointBow,    kPointCorner,
                                         kPointTrueType,     kPointBezier, kPointArc,
                                         kPointTangent};
    const uint8_t byte = in.Byte();
    const uint8_t pick = byte & 7;
    return pick < 7 ? kTypes[pick] : byte;
}

inline std::unique_ptr<GCurve> ReadCurve(FuzzInput& in, uint32_t maxPoints) {
    static constexpr int32_t kKinds[] = {GCurve::kTypePolyline, GCurve::kTypeKeepRepeats,
                                         GCurve::kTypeTyped, GCurve::kTypeTyped};
    const uint8_t header = in.Byte();
    const uint32_t count = in.Byte() % (maxPoints + 1);
    const int32_t form = (header >> 3) & 7;
    auto curve = std::make_unique<GCurve>(kKinds[(header >> 1) & 3], (header & 1) != 0);
    for (uint32_t i = 0; i < count && !in.Empty(); ++i) {
        const int32_t type = ReadPointType(in);
        const int32_t x = ReadCoordinate(in, form);
        const int32_t y = ReadCoordinate(in, form);
        curve->AddPoint(GPoint(x, y, type));
    }
    return curve;
}

// Keeps every point a walk hands its visitor, and checks that each can be stored: no point
// of a flattened outline may lie beyond the int32 range.
class PointRecorder : public GCurveCallback {
public:
    PointRecorder(double segLengthValue, double toleranceValue)
        : GCurveCallback(false, segLengthValue, toleranceValue, nullptr) {}

    bool Point(const GVector& p, int32_t kind) override {
        Require(RoundsIntoInt32(p.x) && RoundsIntoInt32(p.y),
                "a flattened point lies within the int32 range");
        points.push_back(p);
        current = p;
        return true;
    }

    std::vector<GVector> points;
};

}  // namespace fuzz
