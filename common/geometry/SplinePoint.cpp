#include "common/geometry/SplinePoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/Rounding.h"

using namespace curvemath;

namespace {

constexpr double kPi = std::numbers::pi;

// A span's end tangents must lean off its chord by at least this sine to be a biarc, and by
// less than the angle of this cosine (about 84.26 degrees).
constexpr double kMinSine = 0.0015;
constexpr double kMinCosine = 0.1;

// The tangent correction moves a shared tangent by this share of the imbalance between the
// two spans, and not at all below the minimum.
constexpr double kCorrectionShare = 0.7;
constexpr double kMinCorrection = 0.01;

// A biarc whose bulge is below this share of the segment length is drawn straight.
constexpr double kMinBulgeShare = 0.2;
constexpr double kMinRadius = 0.00001;

double Cross(const GVector& u, const GVector& v) {
    return u.x * v.y - u.y * v.x;
}

// The vector turned a quarter counter-clockwise.
GVector Perpendicular(const GVector& v) {
    return GVector(-v.y, v.x);
}

// An angle difference brought into (-pi, pi].
double HalfTurnRange(double angle) {
    if (angle <= -kPi) {
        return angle + 2.0 * kPi;
    }
    if (angle > kPi) {
        return angle - 2.0 * kPi;
    }
    return angle;
}

// The chord weight of the spline system: the inverse chord length, 1 for chords too short to
// divide by.
double Reciprocal(const SplinePoint& entry) {
    return entry.chordLength > 0.1 ? 1.0 / entry.chordLength : 1.0;
}

bool IsFixedStart(int32_t type) {
    return type == kPointBow || type == kPointTangent;
}

// The entry before a, for the arriving direction at a Tangent point.
int32_t EntryBefore(int32_t a, int32_t first, int32_t last) {
    return a == first ? last - 1 : a - 1;
}

bool SamePosition(const SplinePoint& p, const SplinePoint& q) {
    return p.x == q.x && p.y == q.y;
}

bool EmitEntry(const SplinePoint& entry, GCurveCallback& callback) {
    return callback.Point(entry.Position(), GCurveCallback::kFlattenedPoint);
}

// Solves and emits the smooth run that starts with the Bow point at entry k (the entry before
// it is the run's left anchor). k is moved to the entry that ends the run.
bool EmitSmoothRun(int32_t& k, int32_t pad, int32_t n, int32_t first, int32_t last,
                   int32_t baseIndex, SplinePoint* array, GCurveCallback& callback) {
    const int32_t start = k - 1;
    // Only Bow points extend a run; a point of type 0 (or an unknown type) does not end it as
    // a smooth point, so the run stops at the Bow point before it.
    while (k < n) {
        ++k;
        if (array[k].type != kPointBow) {
            break;
        }
    }
    if (array[k].type == kPointUnclassified || array[k].type > kPointTangent) {
        --k;
    }
    if (k - start < 2) {
        callback.currentIndex = baseIndex + (k - pad - 1);
        return EmitEntry(array[k], callback);
    }
    int32_t a = start;
    int32_t b = k;
    // A run that reaches the ends of the emitted range of a wrapped loop is solved together
    // with the loop's overlap, so the seam sees its neighbours.
    if (a == pad) {
        while (a > first + 1 && array[a].type == kPointBow) {
            --a;
        }
    }
    if (b == n && b < last - 1) {
        while (b < last - 1 && array[b].type == kPointBow) {
            ++b;
        }
    }
    SolveTangents(array, a, b, first, last);
    callback.currentIndex = baseIndex + (start - pad);
    return EmitBiarcs(start, k, array, callback);
}

}  // namespace

void SplinePoint::SetChord(const SplinePoint& next) {
    const GVector d(static_cast<double>(next.x) - x, static_cast<double>(next.y) - y);
    chordLength = Length(d);
    chord = chordLength > 0.0 ? Scaled(d, 1.0 / chordLength) : GVector(1.0, 0.0);
}

bool InterpolateSmoothPoints(int32_t pad, int32_t n, int32_t first, int32_t last,
                             SplinePoint* array, GCurveCallback& callback) {
    // The walk set currentIndex to the curve index of entry pad + 1.
    const int32_t baseIndex = callback.currentIndex;
    if (!EmitEntry(array[pad], callback)) {
        return false;
    }
    for (int32_t k = pad + 1; k <= n; ++k) {
        callback.currentIndex = baseIndex + (k - pad - 1);
        const int32_t type = array[k].type;
        if (type == kPointBow) {
            if (!EmitSmoothRun(k, pad, n, first, last, baseIndex, array, callback)) {
                return false;
            }
            continue;
        }
        // A Tangent point is reached by a straight line and then anchors the run after it.
        if (!EmitEntry(array[k], callback)) {
            return false;
        }
        if (type == kPointUnclassified) {
            first = k;
        }
    }
    return true;
}

void SetChords(SplinePoint* array, int32_t a, int32_t b, int32_t first, int32_t last) {
    if (array[a].type == kPointTangent) {
        array[EntryBefore(a, first, last)].SetChord(array[a]);
    }
    for (int32_t k = a; k < b; ++k) {
        array[k].SetChord(array[k + 1]);
    }
    const bool nextContinues = b != last && array[b + 1].type != kPointUnclassified;
    array[b].SetChord(nextContinues ? array[b + 1] : array[first + 1]);
}

void SolveTangents(SplinePoint* array, int32_t a, int32_t b, int32_t first, int32_t last) {
    SetChords(array, a, b, first, last);
    SplinePoint& start = array[a];
    SplinePoint& end = array[b];

    // Start condition: a smooth or Tangent start has its tangent fixed, any other is a free
    // (natural) end.
    if (start.type == kPointBow) {
        start.tangent = start.chord;
        start.weight = 0.0;
    } else if (start.type == kPointTangent) {
        start.tangent = array[EntryBefore(a, first, last)].chord;
        start.weight = 0.0;
    } else {
        start.weight = 0.5;
        start.tangent = Scaled(start.chord, 1.5);
    }

    // Forward elimination of
    //   r[k-1] T[k-1] + 2 (r[k-1] + r[k]) T[k] + r[k] T[k+1] = 3 (r[k-1] chord[k-1] + r[k]
    //   chord[k]),
    // the interpolating cubic spline with chord-length parameters. Afterwards
    // T[k] = tangent[k] - weight[k] T[k+1].
    for (int32_t k = a + 1; k < b; ++k) {
        const SplinePoint& previous = array[k - 1];
        SplinePoint& entry = array[k];
        const double rPrevious = Reciprocal(previous);
        const double r = Reciprocal(entry);
        const double m = 1.0 / (2.0 * (rPrevious + r) - rPrevious * previous.weight);
        entry.weight = m * r;
        const GVector rhs = Scaled(previous.chord, 3.0 * rPrevious)
                                .Plus(Scaled(entry.chord, 3.0 * r))
                                .Minus(Scaled(previous.tangent, rPrevious));
        entry.tangent = Scaled(rhs, m);
    }

    // End condition.
    SplinePoint& beforeEnd = array[b - 1];
    int32_t backStart = b;
    if (end.type == kPointTangent) {
        end.tangent = end.chord;
        beforeEnd.tangent.SubtractInPlace(Scaled(end.tangent, beforeEnd.weight));
        backStart = b - 1;
    } else {
        if (end.type == kPointBow && b != last && array[b + 1].type != kPointUnclassified) {
            beforeEnd.tangent.SubtractInPlace(Scaled(end.tangent, beforeEnd.weight));
        }
        end.tangent = Scaled(Scaled(beforeEnd.chord, 3.0).Minus(beforeEnd.tangent),
                             1.0 / (2.0 - beforeEnd.weight));
    }

    // Back substitution, normalising as it goes; a fixed start tangent stays as it is.
    const int32_t bound = IsFixedStart(start.type) ? a + 1 : a;
    for (int32_t k = backStart; k >= bound; --k) {
        const GVector raw = array[k].tangent;
        array[k].tangent = raw.Unit();
        if (k - 1 >= bound) {
            array[k - 1].tangent.SubtractInPlace(Scaled(raw, array[k - 1].weight));
        }
    }

    // A closed smooth loop meets itself: both ends take the mean direction.
    if (end.type == kPointBow && SamePosition(end, start)) {
        const GVector sum = end.tangent.Plus(start.tangent);
        if (sum.x != 0.0 || sum.y != 0.0) {
            end.tangent = sum.Unit();
            start.tangent = end.tangent;
        }
    } else if (end.type == kPointCorner) {
        end.arrivingTangent = end.tangent;
        const bool runEndsHere = b == last || array[b + 1].type == kPointUnclassified;
        if (runEndsHere && SamePosition(end, start)) {
            end.tangent = array[first].tangent;
        }
    }

    SmoothTangents(array, a, b);
}

int32_t BiarcShape(const GVector& u, const GVector& t0, const GVector& t1, BiarcAngles& angles) {
    angles.a = Cross(u, t0);
    angles.b = Cross(u, t1);
    int32_t sign = 0;
    if (angles.a <= 0.0 && angles.b >= 0.0) {
        angles.a = -angles.a;
        sign = 1;
    } else if (angles.a > 0.0 && angles.b <= 0.0) {
        angles.b = -angles.b;
        sign = -1;
    } else {
        return 0;  // both tangents on one side of the chord: an S-shaped span
    }
    if (angles.a < kMinSine || angles.b < kMinSine) {
        return 0;
    }
    angles.c = Dot(u, t0);
    angles.d = Dot(u, t1);
    if (angles.c < kMinCosine || angles.d < kMinCosine) {
        return 0;
    }
    return sign;
}

bool CorrectTangent(int32_t sign, double a0, double b0, double a1, double b1, GVector& tangent) {
    const double s = sign;
    const double e1 = kCorrectionShare * s * (a1 - b1);
    const double e0 = kCorrectionShare * s * (a0 - b0);
    double v = kCorrectionShare * (e1 + e0);
    const double w = kCorrectionShare * s * v;
    if (w < 0.0) {
        if (w > -kMinCorrection) {
            return false;
        }
        if (w < kCorrectionShare * s * e0) {
            v = e0;
        }
    } else {
        if (w < kMinCorrection) {
            return false;
        }
        if (w > kCorrectionShare * s * e1) {
            v = e1;
        }
    }
    // Rotation by the angle whose sine is v.
    const double cosine = std::sqrt(std::max(0.0, 1.0 - v * v));
    tangent = GVector(cosine * tangent.x - v * tangent.y, cosine * tangent.y + v * tangent.x);
    return true;
}

void SmoothTangents(SplinePoint* array, int32_t a, int32_t b) {
    if (b <= a) {
        return;
    }
    GVector n = array[a + 1].tangent;
    BiarcAngles before;
    int32_t s0 = BiarcShape(array[a].chord, array[a].tangent, n, before);
    for (int32_t k = a + 1; k < b; ++k) {
        SplinePoint& entry = array[k];
        SplinePoint& next = array[k + 1];
        GVector m = next.type == kPointCorner ? next.arrivingTangent : next.tangent;
        BiarcAngles after;
        int32_t s1 = BiarcShape(entry.chord, n, m, after);
        if (s0 != 0) {
            if (s1 == 0) {
                // The span after cannot be a biarc: it becomes straight, and the spans on
                // either side meet it along its chord.
                entry.tangent = entry.chord;
                next.tangent = entry.chord;
                m = entry.chord;
            } else if (s1 == s0 && CorrectTangent(s0, before.a, before.b, after.a, after.b, n)) {
                s1 = BiarcShape(entry.chord, n, m, after);
                entry.tangent = n;
            }
        }
        n = m;
        before = after;
        s0 = s1;
    }
    array[b].tangent = n;
    if (array[b].type != kPointBow) {
        array[b].arrivingTangent = n;
    }
}

bool EmitBiarcs(int32_t start, int32_t end, const SplinePoint* array, GCurveCallback& callback) {
    const int32_t firstIndex = callback.currentIndex;
    for (int32_t k = start + 1; k <= end; ++k) {
        callback.currentIndex = firstIndex + (k - start - 1);
        const SplinePoint& from = array[k - 1];
        const SplinePoint& to = array[k];
        const GVector p0 = from.Position();
        const GVector p1 = to.Position();
        const GVector& u = from.chord;
        const GVector& t0 = from.tangent;
        const GVector& t1 = to.tangent;

        BiarcAngles g;
        const int32_t sign = BiarcShape(u, t0, t1, g);
        if (sign == 0) {
            if (!callback.Point(p1, GCurveCallback::kFlattenedPoint)) {
                return false;
            }
            continue;
        }
        // First arc of radius r2 from p0 to the junction, where the tangent runs parallel to
        // the chord; second arc of radius r1 from there to p1. The radii follow from the
        // chord's length along and the zero offset across it.
        const double rho = (1.0 - g.d) / (1.0 - g.c);
        double r1 = from.chordLength / (rho * g.a + g.b);
        double r2 = rho * r1;
        const bool degenerate = !std::isfinite(r1) || !std::isfinite(r2);
        if (degenerate || r1 * (1.0 - g.d) < kMinBulgeShare * callback.segLength ||
            (r2 > -kMinRadius && r2 < kMinRadius)) {
            if (!callback.Point(p1, GCurveCallback::kFlattenedPoint)) {
                return false;
            }
            continue;
        }
        if (sign < 0) {
            r1 = -r1;
            r2 = -r2;
        }
        const GVector c1 = p0.Plus(Scaled(Perpendicular(t0), r2));
        const GVector c2 = p1.Plus(Scaled(Perpendicular(t1), r1));
        const GVector junction = c1.Minus(Scaled(Perpendicular(u), r2));
        // A junction beyond the int32 range (nearly straight tangents on a long chord) cannot
        // be stored as a point: the span is drawn straight.
        if (!RoundsIntoInt32(junction.x) || !RoundsIntoInt32(junction.y)) {
            if (!callback.Point(p1, GCurveCallback::kFlattenedPoint)) {
                return false;
            }
            continue;
        }
        const double sweep1 = HalfTurnRange(Angle(junction.Minus(c1)) - Angle(p0.Minus(c1)));
        const double sweep2 = HalfTurnRange(Angle(p1.Minus(c2)) - Angle(junction.Minus(c2)));
        // A stop asked for inside the run (a hit found, say) ends the walk here.
        if (!callback.ArcAround(c1, junction, sweep1) || !callback.ArcAround(c2, p1, sweep2)) {
            return false;
        }
    }
    return true;
}
