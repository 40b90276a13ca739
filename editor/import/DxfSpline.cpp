#include "editor/import/DxfSpline.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/geometry/GPoint.h"
#include "editor/import/DrawingNumbers.h"
#include "editor/import/DxfImport.h"
#include "editor/import/DxfRecordPairs.h"

namespace {

// The relative margin about the squared tolerance within which the root decides: far wider
// than the rounding of the square, the root and the products.
constexpr double kSquareMargin = 1e-9;
constexpr double kSquaredRange = 1e-150;
// The least bytes one array entry takes in the file: a group code line and a value line.
constexpr uint64_t kBytesPerEntry = 4;
// The entries an array may have when the data cannot tell how much of it is left.
constexpr uint64_t kEntriesOfUnknownRest = uint64_t{1} << 20;

// Moves the index on to the next entry, staying on the last one when there are more entries
// than the count said (so the last of the surplus wins).
int32_t advance(int32_t index, size_t size) {
    return static_cast<int64_t>(index) < static_cast<int64_t>(size) - 1 ? index + 1 : index;
}

double distance(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

DxfSpline::DxfSpline(DxfImport& importer)
    : importer(importer), tolerance(importer.SplineTolerance()) {
    // Only a tolerance whose square is an ordinary number gets the bounds; any other
    // (negative, tiny, huge, not a number) is always decided by the root.
    if (tolerance > kSquaredRange && tolerance < 1.0 / kSquaredRange) {
        toleranceSquareBelow_ = tolerance * tolerance * (1.0 - kSquareMargin);
        toleranceSquareAbove_ = tolerance * tolerance * (1.0 + kSquareMargin);
    }
}

template <typename T>
void DxfSpline::Remake(std::vector<T>& array, int32_t& count, int32_t& index,
                       const DxfPairView& pair) {
    count = ParseDrawingInt(pair.value);
    index = -1;
    array.clear();
    array.shrink_to_fit();
    uint64_t rest = importer.Stream().RemainingBytes();
    uint64_t room = rest == UINT64_MAX ? kEntriesOfUnknownRest : rest / kBytesPerEntry;
    // A count the rest of the file could not fill makes no array; the spline is then dropped.
    if (count > 0 && static_cast<uint64_t>(count) <= room) {
        array.resize(static_cast<size_t>(count));
    }
}

bool DxfSpline::Read() {
    ReadRecordPairs(importer, [this](const DxfPairView& pair) {
        switch (pair.code) {
            case 8:
                layer = pair.value;
                importer.SelectLayer(layer);
                break;
            case 10:
                controlIndex = advance(controlIndex, controlPoints.size());
                if (controlIndex >= 0) {
                    controlPoints[controlIndex].x = ParseDrawingReal(pair.value);
                }
                break;
            case 20:
                if (controlIndex >= 0) {
                    controlPoints[controlIndex].y = ParseDrawingReal(pair.value);
                }
                break;
            case 11:
                fitIndex = advance(fitIndex, fitPoints.size());
                if (fitIndex >= 0) {
                    fitPoints[fitIndex].x = ParseDrawingReal(pair.value);
                }
                break;
            case 21:
                if (fitIndex >= 0) {
                    fitPoints[fitIndex].y = ParseDrawingReal(pair.value);
                }
                break;
            case 40:
                knotIndex = advance(knotIndex, knots.size());
                if (knotIndex >= 0) {
                    knots[knotIndex] = ParseDrawingReal(pair.value);
                }
                break;
            case 12:
                startTangent.x = ParseDrawingReal(pair.value);
                break;
            case 22:
                startTangent.y = ParseDrawingReal(pair.value);
                break;
            case 13:
                endTangent.x = ParseDrawingReal(pair.value);
                break;
            case 23:
                endTangent.y = ParseDrawingReal(pair.value);
                break;
            case 41:
                weight = ParseDrawingReal(pair.value);
                break;
            case 42:
                knotTolerance = ParseDrawingReal(pair.value);
                break;
            case 43:
                controlTolerance = ParseDrawingReal(pair.value);
                break;
            case 44:
                fitTolerance = ParseDrawingReal(pair.value);
                break;
            case 70:
                flags = ParseDrawingInt(pair.value);
                break;
            case 71:
                degree = ParseDrawingInt(pair.value);
                break;
            case 72:
                Remake(knots, knotCount, knotIndex, pair);
                break;
            case 73:
                Remake(controlPoints, controlPointCount, controlIndex, pair);
                break;
            case 74:
                Remake(fitPoints, fitPointCount, fitIndex, pair);
                break;
            default:
                break;  // colour (62) and everything not listed
        }
        return true;
    });
    return true;
}

bool DxfSpline::IsConsistent() const {
    if (degree < 1 || degree > kMaxDegree) {
        return false;
    }
    if (knots.size() != static_cast<size_t>(knotCount) ||
        controlPoints.size() != static_cast<size_t>(controlPointCount)) {
        return false;  // a count without its array (none given, or more than the file holds)
    }
    // Every span evaluated needs degree + 1 control points.
    if (controlPointCount < degree + 1 ||
        static_cast<int64_t>(knotCount) != int64_t{controlPointCount} + degree + 1) {
        return false;
    }
    double first = knots[degree - 1];
    double last = knots[knotCount - degree];
    return last - first > 0.0;
}

void DxfSpline::Flatten() {
    if (!IsConsistent()) {
        return;
    }
    order = knotCount - controlPointCount;
    // The curve's own parameter range becomes 0 to 1.
    double first = knots[degree - 1];
    double scale = 1.0 / (knots[knotCount - degree] - first);
    for (double& knot : knots) {
        knot = (knot - first) * scale;
    }
    knotsSorted_ =
        std::none_of(knots.begin(), knots.end(), [](double k) { return std::isnan(k); }) &&
        std::is_sorted(knots.begin(), knots.end());
    Point start = Evaluate(0.0);
    importer.AddVertex(start.x, start.y, 0.0, kPointCorner);
    pointsLeft_ = kMaxPoints - 1;
    Subdivide(0.0, 1.0, start, controlPoints.back(), 0);
    // Closed again by the end test when its ends meet.
    importer.OpenPendingCurve();
}

DxfSpline::Point DxfSpline::Evaluate(double t) const {
    int32_t span = knotCount - 1;
    if (knotsSorted_) {
        // The last knot not above t, found by halving (a NaN t is above none).
        auto above = std::upper_bound(knots.begin(), knots.end(), t);
        span = static_cast<int32_t>(above - knots.begin()) - 1;
        if (std::isnan(t)) {
            span = -1;
        }
    } else {
        while (span >= 0 && !(knots[span] <= t)) {
            --span;
        }
    }
    // Spans outside the range of full control point sets occur only with knot vectors that
    // are not clamped; they are evaluated on the nearest full span.
    span = std::max(span, degree);
    span = std::min(span, controlPointCount - 1);
    return DeBoor(span, degree, t);
}

namespace {

// The de Boor recursion a * D(i, k - 1) + (1 - a) * D(i - 1, k - 1), worked bottom-up: entry j
// holds D(span - level + j, r) after round r. With the level known when compiled the rounds
// are laid out flat; every operation and its order stay those of the general form.
template <int32_t kLevel>
DxfSpline::Point DeBoorRounds(const DxfSpline::Point* controls, const double* knots, int32_t first,
                              int32_t order, double t) {
    DxfSpline::Point column[kLevel + 1];
    for (int32_t j = 0; j <= kLevel; ++j) {
        column[j] = controls[first + j];
    }
    for (int32_t r = 1; r <= kLevel; ++r) {
        for (int32_t j = kLevel; j >= r; --j) {
            const int32_t i = first + j;
            const double denominator = knots[i + order - r] - knots[i];
            const double a = denominator == 0.0 ? 0.0 : (t - knots[i]) / denominator;
            column[j].x = a * column[j].x + (1.0 - a) * column[j - 1].x;
            column[j].y = a * column[j].y + (1.0 - a) * column[j - 1].y;
        }
    }
    return column[kLevel];
}

}  // namespace

DxfSpline::Point DxfSpline::DeBoor(int32_t span, int32_t level, double t) const {
    if (level < 0 || span - level < 0 || span >= controlPointCount ||
        span + order - 1 >= knotCount) {
        return {};
    }
    if (level > kMaxDegree) {
        return {};
    }
    const Point* controls = controlPoints.data();
    const double* knotValues = knots.data();
    const int32_t first = span - level;
    switch (level) {
        case 1:
            return DeBoorRounds<1>(controls, knotValues, first, order, t);
        case 2:
            return DeBoorRounds<2>(controls, knotValues, first, order, t);
        case 3:
            return DeBoorRounds<3>(controls, knotValues, first, order, t);
        default:
            break;
    }
    Point column[kMaxDegree + 1];
    std::copy(controlPoints.begin() + first, controlPoints.begin() + (span + 1), column);
    for (int32_t r = 1; r <= level; ++r) {
        for (int32_t j = level; j >= r; --j) {
            int32_t i = first + j;
            double denominator = knots[i + order - r] - knots[i];
            double a = denominator == 0.0 ? 0.0 : (t - knots[i]) / denominator;
            column[j].x = a * column[j].x + (1.0 - a) * column[j - 1].x;
            column[j].y = a * column[j].y + (1.0 - a) * column[j - 1].y;
        }
    }
    return column[level];
}

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

void DxfSpline::Subdivide(double t0, double t1, const Point& p0, const Point& p1, int32_t depth,
                          const Point* middle) {
    if (importer.CoordinateFailed()) {
        return;
    }
    if (depth < kMaxDepth && pointsLeft_ > 0) {
        double d = t1 - t0;
        // The chord is the same for the three tests.
        Chord chord;
        chord.x = p1.x - p0.x;
        chord.y = p1.y - p0.y;
        chord.length = distance(chord.x, chord.y);
        // The three points are evaluated before any is tested: evaluating has no effect, the
        // three evaluations overlap, and when the middle test fails the quarter points are
        // the middles of the two halves.
        const double tm = t0 + 0.5 * d;
        const double ta = t0 + 0.25 * d;
        const double tb = t0 + 0.75 * d;
        const Point m = middle != nullptr ? *middle : Evaluate(tm);
        const Point a = Evaluate(ta);
        const Point b = Evaluate(tb);
        const Point* lowerMiddle = SameBits(t0 + 0.5 * (tm - t0), ta) ? &a : nullptr;
        const Point* upperMiddle = SameBits(tm + 0.5 * (t1 - tm), tb) ? &b : nullptr;
        if (!IsFlat(t0, t1, tm, p0, p1, m, chord, depth, lowerMiddle, upperMiddle) ||
            !IsFlat(t0, t1, ta, p0, p1, a, chord, depth, nullptr, nullptr) ||
            !IsFlat(t0, t1, tb, p0, p1, b, chord, depth, nullptr, nullptr)) {
            return;
        }
    }
    --pointsLeft_;
    importer.AddVertex(p1.x, p1.y, 0.0, kPointCorner);
}

bool DxfSpline::IsFlat(double t0, double t1, double tm, const Point& p0, const Point& p1,
                       const Point& m, const Chord& chord, int32_t depth, const Point* lowerMiddle,
                       const Point* upperMiddle) {
    double length = distance(m.x - p0.x, m.y - p0.y);
    // Q: the point in the chord's direction as far from p0 as m is. A chord of no length
    // has no direction: m is then measured against p0 itself.
    double qx = p0.x;
    double qy = p0.y;
    if (chord.length > 0.0) {
        qx += length * chord.x / chord.length;
        qy += length * chord.y / chord.length;
    }
    if (WithinTolerance(qx - m.x, qy - m.y)) {
        return true;
    }
    Subdivide(t0, tm, p0, m, depth + 1, lowerMiddle);
    Subdivide(tm, t1, m, p1, depth + 1, upperMiddle);
    return false;
}

bool DxfSpline::WithinTolerance(double dx, double dy) const {
    // The root is taken only near the bound: a square clearly below or above the square of
    // the tolerance gives the answer the rounded root would give.
    const double square = dx * dx + dy * dy;
    if (square < toleranceSquareBelow_) {
        return true;
    }
    if (square > toleranceSquareAbove_) {
        return false;
    }
    return std::sqrt(square) <= tolerance;
}
