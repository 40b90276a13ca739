// Flattening of segments into the point stream. The point counts are bounded by the tolerance
// however small the segment length: a cubic or conic gives at most 14 + 4 * sqrt(L / tolerance)
// steps, an arc at most 4 * sqrt(L / tolerance) + 12 * |sweep| / 2pi + 2.
#include "common/geometry/GCurveCallback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/Rounding.h"

using namespace curvemath;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Sweeps smaller than this are no arc at all.
constexpr double kNoSweep = 4.440892098500626e-16;

// Upper bound of the steps of one segment, reached only with a degenerate segment length or
// tolerance (zero or negative).
constexpr double kMaxSteps = 1e7;

// min(trunc(a), trunc(b)), taken in doubles first so that a huge a (a tiny segment length)
// never overflows the integer. Never below 1.
int64_t StepCount(double a, double b) {
    const double steps = std::trunc(std::min(a, b));
    if (!(steps >= 1.0)) {
        return 1;
    }
    return static_cast<int64_t>(std::min(steps, kMaxSteps));
}

// The steps in which an arc from the pen about a centre is flattened.
struct ArcSteps {
    double radius = 0.0;
    double startAngle = 0.0;
    double step = 0.0;
    int64_t count = 1;
};

ArcSteps StepsOfArc(const GVector& from, const GVector& centre, double sweep, double segLength,
                    double tolerance) {
    ArcSteps arc;
    const GVector radiusVector = from.Minus(centre);
    arc.radius = Length(radiusVector);
    arc.startAngle = Angle(radiusVector);
    const double length = std::fabs(arc.radius * sweep);
    arc.count = StepCount(
        length / segLength,
        std::trunc(4.0 * std::sqrt(length / tolerance) + 12.0 * std::fabs(sweep) / kTwoPi) + 2.0);
    arc.step = sweep / static_cast<double>(arc.count);
    return arc;
}

GVector ArcPoint(const GVector& centre, double radius, double angle) {
    return GVector(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
}

// Whether every flattened point of the arc rounds into the int32 range. Nearly every arc
// lies well inside it, which its circle shows at once; only a circle that reaches near the
// limits (a huge one through three nearly collinear points, say) has its points tried.
bool ArcPointsFit(const GVector& centre, const ArcSteps& arc) {
    constexpr double kWellInside = 2147483000.0;
    if (std::fabs(centre.x) + arc.radius < kWellInside &&
        std::fabs(centre.y) + arc.radius < kWellInside) {
        return true;
    }
    for (int64_t k = 1; k < arc.count; ++k) {
        const GVector p =
            ArcPoint(centre, arc.radius, arc.startAngle + static_cast<double>(k) * arc.step);
        if (!RoundsIntoInt32(p.x) || !RoundsIntoInt32(p.y)) {
            return false;
        }
    }
    return true;
}

bool FitsInt32(const GVector& p) {
    return RoundsIntoInt32(p.x) && RoundsIntoInt32(p.y);
}

}  // namespace

GCurveCallback::GCurveCallback(bool ignoreTypesValue, double segLengthValue, double toleranceValue,
                               const GMatrix* matrixValue)
    : GRunThroughCallback(true),
      ignoreTypes(ignoreTypesValue ? 1 : 0),
      segLength(segLengthValue),
      tolerance(toleranceValue) {
    if (matrixValue != nullptr) {
        matrix = *matrixValue;
    }
    mirrored = IsMirroring(matrix) ? 1 : 0;
}

bool GCurveCallback::IsMirroring(const GMatrix& m) {
    const GVector o = m.Transform(GIntPoint(0, 0));
    const GVector x = m.Transform(GIntPoint(1, 0));
    const GVector y = m.Transform(GIntPoint(0, 1));
    double a = Angle(y.Minus(o)) - Angle(x.Minus(o));
    if (a < 0.0) {
        a += kTwoPi;
    }
    return a > std::numbers::pi;
}

void GCurveCallback::SetMatrix(const GMatrix& matrixValue) {
    matrix = matrixValue;
    mirrored = IsMirroring(matrix) ? 1 : 0;
}

bool GCurveCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->curve == nullptr) {
        return true;
    }
    return node->curve->RunThroughSegments(ignoreTypes != 0, *this);
}

bool GCurveCallback::Point(const GVector& p, int32_t kind) {
    current = p;
    return true;
}

bool GCurveCallback::PointRun(const GPoint* points, int64_t count, int32_t firstIndex) {
    for (int64_t k = 0; k < count; ++k) {
        currentIndex = static_cast<int32_t>(firstIndex + k);
        if (!Point(GVector(points[k].x, points[k].y), kCurvePoint)) {
            return false;
        }
    }
    return true;
}

bool GCurveCallback::CubicTo(const GVector& c1, const GVector& c2, const GVector& end) {
    const GVector p0 = current;
    const double length = Length(c1.Minus(p0)) + Length(c2.Minus(c1)) + Length(end.Minus(c2));
    if (length > segLength) {
        const int64_t n =
            StepCount(length / segLength, 14.0 + std::trunc(4.0 * std::sqrt(length / tolerance)));
        const double h = 1.0 / static_cast<double>(n);
        const double h2 = h * h;
        const double h3 = h2 * h;
        // Power form p0 + a t + b t^2 + c t^3, stepped by forward differences.
        const GVector a = Scaled(c1.Minus(p0), 3.0);
        const GVector b = Scaled(c2.Minus(c1), 3.0).Minus(a);
        const GVector c = end.Minus(p0).Minus(a).Minus(b);
        GVector pos = p0;
        GVector d1(a.x * h + b.x * h2 + c.x * h3, a.y * h + b.y * h2 + c.y * h3);
        GVector d2(2.0 * b.x * h2 + 6.0 * c.x * h3, 2.0 * b.y * h2 + 6.0 * c.y * h3);
        const GVector d3(6.0 * c.x * h3, 6.0 * c.y * h3);
        GVector travelled;
        const double minDeviation = 0.1 * segLength;
        for (int64_t k = 1; k < n; ++k) {
            travelled.AddInPlace(d1);
            pos.AddInPlace(d1);
            d1.AddInPlace(d2);
            d2.AddInPlace(d3);
            // A point only after at least segLength of travel, and only where the next step
            // bends away from the direction travelled since the last emitted point.
            if (Length(travelled) >= segLength) {
                const GVector u = travelled.Unit();
                const double step = Length(d1);
                const double deviation = Length(Scaled(u, step).Minus(d1));
                if (deviation >= minDeviation) {
                    if (!Point(pos, kFlattenedPoint)) {
                        return false;
                    }
                    travelled = GVector();
                }
            }
        }
    }
    if (!Point(end, kCurvePoint)) {
        return false;
    }
    current = end;
    return true;
}

bool GCurveCallback::QuadraticTo(const GVector& control, const GVector& end) {
    const GVector p0 = current;
    const double length = Length(end.Minus(control)) + Length(control.Minus(p0));
    const int64_t n =
        StepCount(length / segLength, 14.0 + std::trunc(4.0 * std::sqrt(length / tolerance)));
    const GVector toControl = control.Minus(p0);
    const GVector toEnd = end.Minus(p0);
    for (int64_t k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(n);
        const double wc = 2.0 * t * (1.0 - t);
        const double we = t * t;
        if (!Point(GVector(p0.x + wc * toControl.x + we * toEnd.x,
                           p0.y + wc * toControl.y + we * toEnd.y),
                   kFlattenedPoint)) {
            return false;
        }
    }
    if (!Point(end, kCurvePoint)) {
        return false;
    }
    current = end;
    return true;
}

bool GCurveCallback::ArcAround(const GVector& centre, const GVector& end, double sweep) {
    if (std::fabs(sweep) < kNoSweep) {
        return Point(end, kFlattenedPoint);
    }
    while (sweep > kTwoPi) {
        sweep -= kTwoPi;
    }
    while (sweep < -kTwoPi) {
        sweep += kTwoPi;
    }
    const ArcSteps arc = StepsOfArc(current, centre, sweep, segLength, tolerance);
    if (!ArcPointsFit(centre, arc)) {
        // Points beyond the int32 range cannot be stored: the arc becomes the straight
        // segments through its start, its middle (where that fits) and its end.
        const GVector middle = ArcPoint(centre, arc.radius, arc.startAngle + sweep / 2.0);
        if (FitsInt32(middle) && !Point(middle, kFlattenedPoint)) {
            return false;
        }
    } else {
        for (int64_t k = 1; k < arc.count; ++k) {
            const GVector exact =
                ArcPoint(centre, arc.radius, arc.startAngle + static_cast<double>(k) * arc.step);
            const GVector p(RoundHalfAway(exact.x), RoundHalfAway(exact.y));
            if (!Point(p, kFlattenedPoint)) {
                return false;
            }
        }
    }
    if (!Point(end, kCurvePoint)) {
        return false;
    }
    current = end;
    return true;
}

bool GCurveCallback::ArcTo(const GVector& middle, const GVector& end) {
    const GVector p0 = current;
    const GVector chord = end.Minus(p0);
    const GVector toMiddle = middle.Minus(p0);
    const double chordLength = Length(chord);
    const double middleDistance = Length(toMiddle);
    if (chordLength < segLength || Length(end.Minus(middle)) < segLength ||
        middleDistance < segLength) {
        return Point(end, kFlattenedPoint);
    }
    // Nearly straight: the middle point lies less than segLength off the chord's direction.
    const GVector onChord = Scaled(chord, middleDistance / chordLength);
    if (Length(toMiddle.Minus(onChord)) < segLength) {
        return Point(middle, kFlattenedPoint) && Point(end, kFlattenedPoint);
    }
    GVector centre;
    double radius = 0.0;
    double sweep = 0.0;
    ArcThroughThreePoints(p0, middle, end, centre, radius, sweep);
    if (std::fabs(sweep) >= kNoSweep) {
        // An arc through three nearly collinear points can lie on a circle far beyond the
        // int32 range: it is walked as the straight segments through its three points.
        if (!ArcPointsFit(centre, StepsOfArc(p0, centre, sweep, segLength, tolerance))) {
            return Point(middle, kFlattenedPoint) && Point(end, kFlattenedPoint);
        }
        return ArcAround(centre, end, sweep);
    }
    return Point(end, kFlattenedPoint);
}
