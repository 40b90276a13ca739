/*
 * Pins the arithmetic of the integer and floating-point vectors, typed points, matrices and
 * rectangles, and the rounding they share. Matrices work in doubles, while points and rectangles
 * store whole numbers, so a moved, scaled or rotated point goes through doubles and is rounded
 * half away from zero on the way back. Most expected values are exact for that reason. The later
 * tests cover values that do not fit int32_t, where rounding either refuses or clamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRect.h"
#include "common/geometry/GVector.h"
#include "common/geometry/Rounding.h"
#include "tests/support/CurveTestKit.h"

namespace {

constexpr double kPi = std::numbers::pi;

GMatrix Rotation(double angle) {
    GMatrix m;
    m.SetRotation(angle);
    return m;
}

GMatrix Scale(double sx, double sy) {
    GMatrix m;
    m.SetScale(sx, sy);
    return m;
}

GMatrix Translation(double tx, double ty) {
    GMatrix m;
    m.SetTranslation(tx, ty);
    return m;
}

TEST(RoundingTest, RoundsHalfAwayFromZero) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{0.0, 0},
                 {0.4, 0},
                 {0.5, 1},
                 {-0.4, 0},
                 {-0.5, -1},
                 {1.49, 1},
                 {-1.49, -1},
                 {2.5, 3},
                 {-2.5, -3},
                 {-1.5, -2},
                 {1e9, 1000000000},
                 {-1e9, -1000000000},
                 {2147483647.4, 2147483647},
                 {-2147483647.4, -2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.value), c.expected) << c.value;
    }
}

TEST(GIntPointTest, ArithmeticAndConversions) {
    GIntPoint p(10, -20);
    EXPECT_EQ(p.Plus({3, 4}), GIntPoint(13, -16));
    EXPECT_EQ(p.Minus({3, 4}), GIntPoint(7, -24));
    p.AddInPlace({5, 5});
    EXPECT_EQ(p, GIntPoint(15, -15));
    p.SubtractInPlace({15, -15});
    EXPECT_EQ(p, GIntPoint(0, 0));

    // The quotient is a GVector, so 2 / 4 stays 0.5 and is not cut to a whole number.
    const GVector half = GIntPoint(2, -6).DividedBy(4.0);
    EXPECT_DOUBLE_EQ(half.x, 0.5);
    EXPECT_DOUBLE_EQ(half.y, -1.5);

    GIntPoint rounded;
    rounded.SetRounded(GVector(-1.5, 1.5));
    EXPECT_EQ(rounded, GIntPoint(-2, 2));
    rounded.SetRounded(GVector(-0.49, 0.49));
    EXPECT_EQ(rounded, GIntPoint(0, 0));
}

TEST(GIntPointTest, UnitVectorOfZeroIsZero) {
    // The length is 5000, which gives 3000 / 5000 and -4000 / 5000. A zero vector has no length to
    // divide by and must come back as zero, not NaN.
    const GVector u = GIntPoint(3000, -4000).UnitVector();
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, -0.8);
    EXPECT_EQ(GIntPoint(0, 0).UnitVector(), GVector(0.0, 0.0));
}

TEST(GVectorTest, ArithmeticAndUnit) {
    GVector v(1.5, -2.0);
    EXPECT_EQ(v.Plus({0.5, 1.0}), GVector(2.0, -1.0));
    EXPECT_EQ(v.Minus({0.5, 1.0}), GVector(1.0, -3.0));
    v.AddInPlace({1.0, 1.0});
    EXPECT_EQ(v, GVector(2.5, -1.0));
    v.SubtractInPlace({2.5, -1.0});
    EXPECT_EQ(v, GVector(0.0, 0.0));
    EXPECT_EQ(v.Unit(), GVector(0.0, 0.0));
    const GVector u = GVector(-3.0, 4.0).Unit();
    EXPECT_DOUBLE_EQ(u.x, -0.6);
    EXPECT_DOUBLE_EQ(u.y, 0.8);
}

TEST(GPointTest, MovesKeepTypeAndFlag) {
    const GPoint p(100, 200, kPointArc, 0x5A);
    EXPECT_EQ(p.Translated({10, -10}), GPoint(110, 190, kPointArc, 0x5A));
    EXPECT_EQ(p.TranslatedBack({10, -10}), GPoint(90, 210, kPointArc, 0x5A));

    // 3 * 0.5 is 1.5 and goes to 2, and -1.5 goes to -2, so scaling treats both signs alike.
    GPoint scaled(3, -3, kPointBezier, 1);
    scaled.Scale(0.5);
    EXPECT_EQ(scaled, GPoint(2, -2, kPointBezier, 1));
    EXPECT_EQ(GPoint(5, -5, kPointCorner, 2).Scaled(0.1), GPoint(1, -1, kPointCorner, 2));

    const GPoint fromPosition(GIntPoint(7, 8), kPointTangent, 3);
    EXPECT_EQ(fromPosition, GPoint(7, 8, kPointTangent, 3));
}

// In doubles the cosine of kPi / 2 is not quite 0, so the rotated x is a tiny fraction. Rounding
// to whole numbers removes it, which is why exact comparison works here.
TEST(GPointTest, RotationByQuarterTurnRoundsToExactPosition) {
    GPoint p(1000, 0, kPointCorner, 9);
    p.Transform(Rotation(kPi / 2));
    EXPECT_EQ(p, GPoint(0, 1000, kPointCorner, 9));

    // The target starts with another position, type and flag, so the check fails if TransformInto
    // leaves one of them behind.
    GPoint out(1, 2, kPointUnclassified, 0);
    GPoint(-1000, 0, kPointBow, 4).TransformInto(Rotation(kPi / 2), out);
    EXPECT_EQ(out, GPoint(0, -1000, kPointBow, 4));
}

TEST(GPointTest, InequalityLooksAtEveryField) {
    const GPoint base(1, 2, 3, 4);
    EXPECT_FALSE(base != GPoint(1, 2, 3, 4));
    // Each entry differs from base in exactly one field, so a field left out of the comparison
    // makes one entry fail.
    const GPoint different[] = {{9, 2, 3, 4}, {1, 9, 3, 4}, {1, 2, 9, 4}, {1, 2, 3, 9}};
    for (const GPoint& d : different) {
        EXPECT_TRUE(base != d) << d.x << "," << d.y << "," << d.type << "," << int(d.flag);
    }
}

TEST(GPointTest, IsASixteenBytePointWithPositionFirst) {
    static_assert(sizeof(GPoint) == 16);
    GPoint p(4, 5, kPointCorner, 1);
    // This binding compiles only while GPoint derives from GIntPoint, and the change made through
    // the reference must leave type and flag alone.
    GIntPoint& position = p;  // every GIntPoint operation applies to the position
    position.AddInPlace({1, 1});
    EXPECT_EQ(p, GPoint(5, 6, kPointCorner, 1));
}

TEST(GMatrixTest, NewMatrixIsIdentity) {
    const GMatrix m;
    const GVector v = m.Transform({123, -456});
    EXPECT_EQ(v, GVector(123.0, -456.0));
    GMatrix changed = Scale(3, 4);
    changed.SetIdentity();
    EXPECT_EQ(changed, m);
}

// Order matters: scaling first takes (1, 1) to (2, 3) and then to (12, 23), while moving first
// takes it to (11, 21) and then to (22, 63).
TEST(GMatrixTest, MultiplyAppliesThisFirstThenOther) {
    GMatrix scaleThenMove = Scale(2, 3);
    scaleThenMove.Multiply(Translation(10, 20));
    EXPECT_EQ(scaleThenMove.Transform({1, 1}), GVector(12.0, 23.0));

    GMatrix moveThenScale = Translation(10, 20);
    moveThenScale.Multiply(Scale(2, 3));
    EXPECT_EQ(moveThenScale.Transform({1, 1}), GVector(22.0, 63.0));
}

TEST(GMatrixTest, InvertUndoesTheTransformIncludingThirdColumn) {
    GMatrix m = Rotation(0.3);
    m.Multiply(Scale(2.0, -0.5));
    m.Multiply(Translation(1500, -700));
    // A scale, rotation or move alone leaves the third column at 0, 0, 1. Other values here make
    // the inverse depend on all nine entries.
    m.m02 = 0.25;
    m.m12 = -0.125;
    m.m22 = 2.0;
    GMatrix inverse = m;
    ASSERT_TRUE(inverse.Invert());
    GMatrix product = m;
    product.Multiply(inverse);
    const double entries[9] = {product.m00, product.m01, product.m02, product.m10, product.m11,
                               product.m12, product.m20, product.m21, product.m22};
    // The entries are listed row by row, so indices 0, 4 and 8 are the diagonal, where the
    // identity has its ones.
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(entries[i], (i % 4 == 0) ? 1.0 : 0.0, 1e-12) << "entry " << i;
    }
}

// Scale(1e-8, 1e-8) has an inverse on paper, but its determinant is too close to zero to be
// accepted. A failed Invert must leave the matrix as it was, so callers can go on using it.
TEST(GMatrixTest, InvertOfNearlySingularMatrixFailsAndKeepsIt) {
    const GMatrix tiny = Scale(1e-8, 1e-8);  // determinant 1e-16
    GMatrix m = tiny;
    EXPECT_FALSE(m.Invert());
    EXPECT_EQ(m, tiny);

    GMatrix collapsed = Scale(1.0, 0.0);
    EXPECT_FALSE(collapsed.Invert());
    EXPECT_EQ(collapsed, Scale(1.0, 0.0));
}

// The scales 2 and 4 turn a length of 10 into 20 and 40, and the result is their mean, 30. A
// negative length gives a positive result. The quarter turn shows that the diagonal alone is not
// enough, since it is almost 0 there.
TEST(GMatrixTest, TransformLengthIgnoresTranslation) {
    GMatrix m = Scale(2, 4);
    m.Multiply(Translation(1e6, 1e6));
    EXPECT_DOUBLE_EQ(m.TransformLength(10.0), 30.0);
    EXPECT_DOUBLE_EQ(m.TransformLength(-10.0), 30.0);
    EXPECT_NEAR(Rotation(kPi / 2).TransformLength(10.0), 10.0, 1e-12);
}

// The arguments run left, top, right, bottom, with top above bottom. The union of a and b
// therefore takes the smaller left and bottom and the larger right and top: -10, 50, 30, -40.
TEST(GRectTest, UnionIgnoresEmptyRectangles) {
    const GRect empty;
    const GRect a(-10, 20, 30, -40);
    const GRect b(0, 50, 5, 10);
    const struct {
        GRect first, second, expected;
        bool result;
    } cases[] = {
        {empty, a, a, true},
        {a, empty, a, true},
        {empty, empty, empty, false},
        {a, b, GRect(-10, 50, 30, -40), true},
    };
    for (const auto& c : cases) {
        GRect out(1, 1, 1, 1);
        EXPECT_EQ(out.Union(c.first, c.second), c.result);
        EXPECT_TRUE(out.Equals(c.expected));
    }

    GRect grown;
    EXPECT_TRUE(grown.UnionWith(b));
    EXPECT_EQ(grown, b);
    grown.UnionWith(a);
    EXPECT_EQ(grown, GRect(-10, 50, 30, -40));
}

// Rectangles sharing only an edge still intersect, in a rectangle of zero width, while a gap of
// one unit (100 against 101) does not. The last two rows have the same input, so GRect() must
// compare equal to four zeros.
TEST(GRectTest, IntersectOverlappingTouchingAndApart) {
    const GRect a(0, 100, 100, 0);
    const struct {
        GRect other, expected;
        bool result;
    } cases[] = {
        {GRect(50, 150, 150, 50), GRect(50, 100, 100, 50), true},
        {GRect(100, 100, 200, 0), GRect(100, 100, 100, 0), true},  // touching: a line
        {GRect(101, 100, 200, 0), GRect(), false},
        {GRect(0, 300, 100, 200), GRect(), false},
        {GRect(), GRect(0, 0, 0, 0), true},  // empty takes part like any rectangle
        {GRect(), GRect(), true},
    };
    for (const auto& c : cases) {
        GRect out(7, 7, 7, 7);
        EXPECT_EQ(out.Intersect(a, c.other), c.result);
        EXPECT_EQ(out, c.expected);
        // Intersection gives only the rectangle, so an all-zero result may mean a meeting at the
        // origin or none at all. Only the return value of Intersect tells these apart.
        EXPECT_EQ(a.Intersection(c.other), c.expected);
    }
    GRect out;
    EXPECT_FALSE(out.Intersect(GRect(), GRect(10, 20, 20, 10)));
}

TEST(GRectTest, TransformBoundsRoundedCornersAndKeepsEmpty) {
    const GRect r(0, 20, 10, 0);
    // The corners (0, 20) and (10, 0) turn to (-20, 0) and (0, 10), and the bounds are taken anew
    // from the turned corners. The mirrored case below needs this too, or left and right would be
    // swapped.
    EXPECT_EQ(r.Transform(Rotation(kPi / 2)), GRect(-20, 10, 0, 0));
    EXPECT_EQ(GRect(-3, 3, 3, -3).Transform(Scale(0.5, 0.5)), GRect(-2, 2, 2, -2));
    EXPECT_EQ(r.Transform(Scale(-1, 1)), GRect(-10, 20, 0, 0));
    // An empty rectangle is not moved: it must not become a point at (100, 100), which a later
    // union would no longer ignore.
    EXPECT_EQ(GRect().Transform(Translation(100, 100)), GRect());

    GRect moved = r;
    moved.TransformInPlace(Translation(5, -5));
    EXPECT_EQ(moved, GRect(5, 15, 15, -5));
    GRect empty;
    empty.TransformInPlace(Translation(5, -5));
    EXPECT_EQ(empty, GRect());
}

}  // namespace

namespace {

TEST(CheckedRoundingTest, RoundsInsideTheRangeAndRefusesOrClampsOutside) {
    struct Case {
        double value;
        bool fits;
        int32_t clamped;
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // What counts is the rounded value: 2147483647.4 goes down to INT32_MAX and fits, while
    // 2147483647.5 goes up to one beyond it. NaN has no nearer end of the range, so clamping gives
    // 0.
    const Case cases[] = {
        {0.5, true, 1},
        {-0.5, true, -1},
        {2147483647.4, true, INT32_MAX},
        {2147483647.5, false, INT32_MAX},
        {-2147483648.4, true, INT32_MIN},
        {-2147483648.5, false, INT32_MIN},
        {4e12, false, INT32_MAX},
        {-4e12, false, INT32_MIN},
        {inf, false, INT32_MAX},
        {-inf, false, INT32_MIN},
        {nan, false, 0},
    };
    for (const Case& c : cases) {
        // The value 77 is in no row's result, so finding it afterwards shows that a refused value
        // leaves out untouched.
        int32_t out = 77;
        EXPECT_EQ(TryRoundHalfAway(c.value, out), c.fits) << c.value;
        if (c.fits) {
            // RoundHalfAway is called only for values that fit, because C++ does not define
            // converting a double outside the range to int32_t.
            EXPECT_EQ(out, RoundHalfAway(c.value)) << c.value;
        } else {
            EXPECT_EQ(out, 77) << c.value;
        }
        EXPECT_EQ(RoundHalfAwayClamped(c.value), c.clamped) << c.value;
    }
}

}  // namespace

namespace {

TEST(CheckedRoundingTest, WholeRoundingInDoublesMatchesRoundHalfAwayAndGoesBeyond) {
    for (double value : {0.0, 0.5, -0.5, 1.49, -1.5, 2147483647.4, -2147483648.4}) {
        EXPECT_EQ(RoundHalfAwayWhole(value), static_cast<double>(RoundHalfAway(value))) << value;
    }
    // Both results lie outside int32_t, so they can only come back as doubles. At 4e12 a double
    // still holds halves exactly, which makes the exact comparison valid.
    EXPECT_EQ(RoundHalfAwayWhole(4e12 + 0.5), 4e12 + 1.0);
    EXPECT_EQ(RoundHalfAwayWhole(-2147483648.5), -2147483649.0);
}

TEST(CheckedRoundingTest, PointsRoundedFromDoublesStayInTheRange) {
    GIntPoint p;
    p.SetRounded(GVector(2.5, -2.5));
    EXPECT_EQ(p, GIntPoint(3, -3));
    // Each coordinate is clamped by itself, so one that is out of range does not affect the other.
    p.SetRounded(GVector(3e9, -3e9));
    EXPECT_EQ(p, GIntPoint(INT32_MAX, INT32_MIN));
    p.SetRounded(GVector(std::nan(""), 1e300));
    EXPECT_EQ(p, GIntPoint(0, INT32_MAX));

    GPoint q(2000000000, -2000000000, kPointCorner);
    // Doubling gives 4e9 and -4e9, so the point ends at the limits of the range instead of
    // wrapping round.
    q.Scale(2.0);
    EXPECT_EQ(q, GPoint(INT32_MAX, INT32_MIN, kPointCorner));
}

}  // namespace
