/*
 * Works out segment crossings and circles or arcs through three points. The arc routine builds on
 * the circle routine, which finds the centre by crossing two chord bisectors with the normal-line
 * routine. When those are parallel a midpoint stands in for the centre, and direction, radius and
 * sweep are still computed from it.
 */
#include "common/geometry/GeometryRoutines.h"

#include <cmath>
#include <numbers>

#include "common/geometry/Rounding.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Dot(const GVector& a, const GVector& b) {
    return a.x * b.x + a.y * b.y;
}

double Angle(const GVector& v) {
    return std::atan2(v.y, v.x);
}

// True when both ends of segment a lie strictly on one side of both ends of segment b along
// one axis. An a1 equal to b1 never rejects.
bool OutsideOnAxis(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    if (a1 < b1 && a1 < b2 && a2 < b1 && a2 < b2) {
        return true;
    }
    return a1 > b1 && a1 > b2 && a2 > b1 && a2 > b2;
}

}  // namespace

bool IntersectSegments(const GIntPoint& a1, const GIntPoint& a2, const GIntPoint& b1,
                       const GIntPoint& b2, GIntPoint& out) {
    // Cleared before the points are read, so out must not refer to one of them.
    out = GIntPoint(0, 0);
    if (OutsideOnAxis(a1.x, a2.x, b1.x, b2.x) || OutsideOnAxis(a1.y, a2.y, b1.y, b2.y)) {
        return false;
    }
    // Differences in doubles: coordinates far apart would overflow int32.
    const GVector da(static_cast<double>(a2.x) - a1.x, static_cast<double>(a2.y) - a1.y);
    const GVector db(static_cast<double>(b2.x) - b1.x, static_cast<double>(b2.y) - b1.y);
    const GVector nA(-da.y, da.x);
    const GVector nB(-db.y, db.x);
    const double denom = nA.x * nB.y - nA.y * nB.x;
    // Whole coordinates make denom a whole number, so this catches only exact zero: parallel or
    // zero-length segments, overlapping ones included.
    if (std::fabs(denom) < 1e-6) {
        return false;
    }
    const GVector d(static_cast<double>(b1.x) - a1.x, static_cast<double>(b1.y) - a1.y);
    // t and u are the shares of a and b covered at the crossing. For (0,0)-(10,0) and
    // (4,-5)-(4,5), denom is 100, t 0.4 and u 0.5, giving (4, 0).
    const double t = -Dot(d, nB) / denom;
    const double u = -Dot(d, nA) / denom;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) {
        return false;
    }
    // The step from a1 can exceed int32 (segments across the whole range); the sum cannot.
    out = GIntPoint(RoundHalfAwayClamped(a1.x + RoundHalfAwayWhole(t * da.x)),
                    RoundHalfAwayClamped(a1.y + RoundHalfAwayWhole(t * da.y)));
    return true;
}

bool IntersectNormalLines(const GVector& a, const GVector& b, const GVector& n, const GVector& m,
                          GVector& out) {
    const double cross = n.x * m.y - n.y * m.x;
    if (std::fabs(cross) >= 1e-6) {
        // Goes t times (-n.y, n.x), the direction of a's line, to where the offset from b is
        // perpendicular to m.
        const double t = Dot(b.Minus(a), m) / cross;
        out = GVector(a.x + t * -n.y, a.y + t * n.x);
        return true;
    }
    out = GVector((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
    return false;
}

bool CircleCentreThroughThreePoints(const GVector& a, const GVector& b, const GVector& c,
                                    GVector& centre, bool& ccw) {
    const GVector m1(a.x + (b.x - a.x) * 0.5, a.y + (b.y - a.y) * 0.5);
    const GVector m2(b.x + (c.x - b.x) * 0.5, b.y + (c.y - b.y) * 0.5);
    // Each chord is the normal of its own bisector.
    const bool found = IntersectNormalLines(m1, m2, a.Minus(b), b.Minus(c), centre);

    double a0 = Angle(a.Minus(centre));
    double a1 = Angle(b.Minus(centre));
    double a2 = Angle(c.Minus(centre));
    if (a0 < 0.0) {
        a0 += kTwoPi;
    }
    // Raising each angle to at least the one before lets the total turn tell the direction: 0, 90,
    // 180 degrees span 180, counter-clockwise; 0, 270, 180 become 0, 270, 540, clockwise.
    while (a1 < a0) {
        a1 += kTwoPi;
    }
    while (a2 < a1) {
        a2 += kTwoPi;
    }
    ccw = (a2 - a0 < kTwoPi);
    return found;
}

void ArcThroughThreePoints(const GVector& start, const GVector& middle, const GVector& end,
                           GVector& centre, double& radius, double& sweep) {
    bool ccw = true;
    CircleCentreThroughThreePoints(start, middle, end, centre, ccw);
    const GVector fromCentre = start.Minus(centre);
    radius = std::sqrt(Dot(fromCentre, fromCentre));
    sweep = Angle(end.Minus(centre)) - Angle(fromCentre);
    while (sweep >= kTwoPi) {
        sweep -= kTwoPi;
    }
    while (sweep < 0.0) {
        sweep += kTwoPi;
    }
    // An end 90 degrees counter-clockwise of the start is 90 - 360 = -270 degrees the other way.
    if (!ccw) {
        sweep -= kTwoPi;
    }
}
