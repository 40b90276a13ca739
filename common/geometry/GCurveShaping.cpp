// Curve shaping: making the outline tangent-continuous at one control or arc middle point,
// and adding quarter-circle lead-ins and lead-outs for the knife's entry and exit.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/VectorizeCallback.h"

using namespace curvemath;

namespace {

constexpr double kPi = std::numbers::pi;

// A quarter circle as a cubic: the controls lie 0.552266 radii from the ends along the
// tangents, so 0.447734 radii from the corner of the square the quarter circle spans.
constexpr double kQuarterCircleInset = 0.447734;

// A closed curve whose last point lies further than this from its first (in x or y) gets a
// closing point before it is opened.
constexpr int64_t kClosingGap = 9;

GVector Perpendicular(const GVector& v) {
    return GVector(-v.y, v.x);
}

// The tangent, in the direction of travel, at the point `at` of the three-point arc
// start -> middle -> end.
GVector ArcTangent(const GPoint& start, const GPoint& middle, const GPoint& end, const GPoint& at) {
    GVector centre;
    bool ccw = false;
    CircleCentreThroughThreePoints(ToVector(start), ToVector(middle), ToVector(end), centre, ccw);
    // The centre of a nearly straight arc lies far beyond the int32 range: it stays a vector.
    const GVector radius = ToVector(at).Minus(RoundedWhole(centre));
    const GVector tangent = Perpendicular(radius);
    return ccw ? tangent : Scaled(tangent, -1.0);
}

// The arc middle point between two corners so that the arc leaves `from` along tangentIn.
GIntPoint TangentArcMiddle(const GPoint& from, const GPoint& to, const GVector& tangentIn) {
    const GVector chordMiddle((static_cast<double>(from.x) + to.x) / 2.0,
                              (static_cast<double>(from.y) + to.y) / 2.0);
    const GVector chord = Difference(to, from);
    GVector centre;
    if (!IntersectNormalLines(ToVector(from), chordMiddle, tangentIn, chord, centre)) {
        return ClampedPoint(chordMiddle);  // the tangent runs along the chord: a straight "arc"
    }
    const double radius = Length(ToVector(from).Minus(RoundedWhole(centre)));
    GVector direction = chordMiddle == centre ? tangentIn.Unit() : chordMiddle.Minus(centre).Unit();
    double turn = Angle(direction) - Angle(tangentIn);
    if (turn > kPi) {
        turn -= 2.0 * kPi;
    } else if (turn < -kPi) {
        turn += 2.0 * kPi;
    }
    // Past a half circle the middle lies on the far side of the centre.
    if (std::fabs(turn) > kPi / 2.0) {
        direction = Scaled(direction, -1.0);
    }
    return ClampedPoint(centre.Plus(Scaled(direction, radius)));
}

// The three points of a quarter-circle lead at the end point `at` of the outline. The lead
// meets the outline along the direction d from `toward` to `at`; the corner of the square it
// spans lies `length` beyond `at` along d, and its free end lies beside that corner, to the
// left of d for sideSign +1 and to the right for -1.
struct Lead {
    GIntPoint outer;     // the lead's free end, type 2
    GIntPoint control1;  // Bezier control next to the free end
    GIntPoint control2;  // Bezier control next to the outline
};

// The points are worked out in whole micrometres held in doubles, so that a lead near the
// ends of the int32 range cannot wrap round, and clamped where they are stored.
Lead MakeLead(const GIntPoint& at, const GVector& toward, int32_t length, int32_t sideSign) {
    const GVector d = Scaled(ToVector(at).Minus(toward).Unit(), static_cast<double>(length));
    const GVector corner = ToVector(at).Plus(RoundedWhole(d));
    const GVector side = RoundedWhole(Perpendicular(d));
    const GVector inset = Scaled(d, kQuarterCircleInset);
    const GVector insetSide = RoundedWhole(Perpendicular(inset));
    Lead lead;
    lead.outer = ClampedPoint(sideSign > 0 ? corner.Plus(side) : corner.Minus(side));
    lead.control1 = ClampedPoint(sideSign > 0 ? corner.Plus(insetSide) : corner.Minus(insetSide));
    lead.control2 = ClampedPoint(corner.Minus(RoundedWhole(inset)));
    return lead;
}

GVector MirroredThrough(const GIntPoint& point, const GIntPoint& centre) {
    return GVector(2.0 * centre.x - point.x, 2.0 * centre.y - point.y);
}

}  // namespace

void GCurve::SmoothAtPoint(int32_t index) {
    if (points_.empty()) {
        return;
    }
    auto at = [&](int64_t offset) -> const GPoint& {
        return points_[Wrap(static_cast<int64_t>(index) + offset)];
    };
    GVector tangentIn = Difference(at(-1), at(-2));
    GVector tangentOut = Difference(at(2), at(1));
    if (at(-1).type == kPointCorner && at(-2).type == kPointArc) {
        tangentIn = ArcTangent(at(-3), at(-2), at(-1), at(-1));
    }
    if (at(1).type == kPointCorner && at(2).type == kPointArc) {
        tangentOut = ArcTangent(at(1), at(2), at(3), at(1));
    }

    GPoint point = at(0);
    switch (point.type) {
        case kPointBezier:
            if (at(-1).type == kPointBezier) {
                // The second control of a cubic: on the line of the outgoing tangent, behind
                // the cubic's end point, at the same distance from it.
                if (at(1).type == kPointCorner) {
                    const double length = DistanceBetween(point, at(1));
                    const GVector step = RoundedWhole(Scaled(tangentOut.Unit(), length));
                    static_cast<GIntPoint&>(point) = ClampedPoint(ToVector(at(1)).Minus(step));
                }
            } else if (at(-1).type != kPointArc) {
                // The first control: on the line of the incoming tangent, ahead of the start.
                const double length = DistanceBetween(point, at(-1));
                const GVector step = RoundedWhole(Scaled(tangentIn.Unit(), length));
                static_cast<GIntPoint&>(point) = ClampedPoint(ToVector(at(-1)).Plus(step));
            }
            break;
        case kPointArc:
            if (at(-1).type == kPointCorner && at(1).type == kPointCorner) {
                static_cast<GIntPoint&>(point) = TangentArcMiddle(at(-1), at(1), tangentIn);
            }
            break;
        default:
            break;
    }
    points_[Wrap(index)] = point;
    InvalidateCache();
}

bool GCurve::AddLeadInLeadOut(int32_t start, int32_t leadIn, bool leadInRight, int32_t leadOut,
                              bool leadOutRight) {
    if (!SetStartPoint(start) || GetCount() < 2) {
        return false;
    }
    const bool wasClosed = IsClosed();
    const GIntPoint first = points_.front();
    const GIntPoint last = points_.back();
    bool closingAdded = false;
    if (wasClosed && (std::llabs(static_cast<int64_t>(first.x) - last.x) > kClosingGap ||
                      std::llabs(static_cast<int64_t>(first.y) - last.y) > kClosingGap)) {
        if (!AddPoint(GPoint(first, kPointCorner, 0))) {
            return false;
        }
        closingAdded = true;
    }
    SetClosed(false);

    // The leads follow the outline as flattened, so that they meet a curved start or end
    // along its tangent.
    VectorizeCallback flatten(*this, 1.0, true);
    if (!RunThroughSegments(false, flatten)) {
        if (closingAdded) {
            DeletePoint(-1);
        }
        SetClosed(wasClosed);
        return false;
    }
    const GCurve& flat = *flatten.GetResult();
    auto flatAt = [&](int32_t k) -> GIntPoint { return flat.GetPoint(k); };

    // On a closed curve each lead goes either along the next or the previous segment, so that
    // it bends away from the corner at the start point on the side asked for.
    bool inAlongNext = true;
    bool outAlongPrevious = true;
    if (wasClosed) {
        double turn = Angle(Difference(flatAt(1), first)) - Angle(Difference(first, flatAt(-2)));
        if (turn <= -kPi) {
            turn += 2.0 * kPi;
        } else if (turn > kPi) {
            turn -= 2.0 * kPi;
        }
        inAlongNext = leadInRight == (turn >= 0.0);
        outAlongPrevious = leadOutRight == (turn >= 0.0);
    }

    if (leadIn != 0) {
        const GIntPoint s = flatAt(0);
        const GVector toward = inAlongNext ? ToVector(flatAt(1)) : MirroredThrough(flatAt(-2), s);
        // Travel on the lead runs against the direction away from the outline, so its
        // right-hand side is the left of that direction.
        const Lead lead = MakeLead(s, toward, leadIn, leadInRight ? 1 : -1);
        if (!InsertPoint(GPoint(lead.control2, kPointBezier, 0), 0) ||
            !InsertPoint(GPoint(lead.control1, kPointBezier, 0), 0) ||
            !InsertPoint(GPoint(lead.outer, kPointCorner, 0), 0)) {
            return false;
        }
    }
    if (leadOut != 0) {
        const GIntPoint e = flatAt(-1);
        const GVector toward =
            outAlongPrevious ? ToVector(flatAt(-2)) : MirroredThrough(flatAt(1), e);
        const Lead lead = MakeLead(e, toward, leadOut, leadOutRight ? -1 : 1);
        if (!AddPoint(GPoint(lead.control2, kPointBezier, 0)) ||
            !AddPoint(GPoint(lead.control1, kPointBezier, 0)) ||
            !AddPoint(GPoint(lead.outer, kPointCorner, 0))) {
            return false;
        }
    }
    return true;
}
