// The nesting test between two closed curves, and the point-only copies it works on.
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTreeNesting.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/VectorizeCallback.h"
#include "tests/support/CurveTestKit.h"

using curvetest::CurveText;
using curvetest::Own;
using curvetest::Polygon;
using curvetest::Square;

namespace {

// Each row goes through both Compare and CompareFlattened, which must agree. The expected value is
// told from the side of a, the curve the method is called on, so swapping a nested pair swaps
// kThisInsideOther and kOtherInsideThis.
TEST(GCurveCompareTest, NestingResults) {
    // L shape with its notch in the upper right quarter of the 2000 square.
    auto l = Own(Polygon({{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}));
    auto big = Own(Square(0, 0, 2000));
    auto inner = Own(Square(200, 200, 300));
    // Spans 1400 to 1700 both ways, so it lies within the L's 2000 by 2000 rectangle but wholly in
    // the notch, which starts at 1000. A test that stopped at the rectangles would call it nested.
    auto inNotch = Own(Square(1400, 1400, 300));
    auto apart = Own(Square(5000, 0, 300));
    // Its left side runs along x = 2000, the right side of the big square: a shared stretch of
    // outline without shared area does not count as nesting.
    auto touching = Own(Square(2000, 0, 300));
    auto sameOutline = Own(Polygon({{2000, 2000}, {2000, 0}, {0, 0}, {0, 2000}}));
    // Seven points against four, the three extra ones on straight sides. Equal outlines therefore
    // cannot be told by point count or by comparing points index by index.
    auto withMidpoints = Own(
        Polygon({{0, 0}, {1000, 0}, {2000, 0}, {2000, 1000}, {2000, 2000}, {0, 2000}, {0, 1000}}));
    // Both ends lie inside the big square, so the undetermined result comes from the curve being
    // open and not from where it lies.
    auto open = Own(Polygon({{100, 100}, {300, 300}}, false));
    // A diamond touching every side of the big square from inside: equal rectangles.
    auto diamond = Own(Polygon({{1000, 0}, {2000, 1000}, {1000, 2000}, {0, 1000}}));
    // The rows hold references, so the owners above have to stay alive until the loop is done.
    const struct {
        const char* name;
        const GCurve& a;
        const GCurve& b;
        int32_t expected;
    } cases[] = {
        {"inner in big", *inner, *big, GCurve::kThisInsideOther},
        {"big around inner", *big, *inner, GCurve::kOtherInsideThis},
        {"inner in L", *inner, *l, GCurve::kThisInsideOther},
        {"in the L's rectangle, not in the L", *inNotch, *l, GCurve::kNotNested},
        {"apart", *apart, *big, GCurve::kNotNested},
        {"touching side by side", *touching, *big, GCurve::kNotNested},
        {"same outline, other start and direction", *sameOutline, *big, GCurve::kIdentical},
        {"same outline with extra points", *withMidpoints, *big, GCurve::kIdentical},
        {"itself", *big, *big, GCurve::kIdentical},
        {"open", *open, *big, GCurve::kCompareUndetermined},
        {"big around diamond", *big, *diamond, GCurve::kOtherInsideThis},
        {"diamond in big", *diamond, *big, GCurve::kThisInsideOther},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Compare(c.b, false), c.expected) << c.name;
        EXPECT_EQ(c.a.CompareFlattened(c.b, false), c.expected) << c.name;
    }
}

TEST(GCurveCompareTest, CrossingContoursWithEqualRectanglesAreNotNested) {
    // Two tilted squares in the same 1000 x 1000 box, each touching every side once, crossing
    // each other near every corner of the box.
    auto a = Own(Polygon({{0, 400}, {600, 0}, {1000, 600}, {400, 1000}}));
    // Every corner of either square lies outside the other although both cover the middle of the
    // box. At x = 600 the lower right edge of b is at y = 133, which leaves a's corner (600, 0)
    // outside.
    auto b = Own(Polygon({{0, 600}, {400, 0}, {1000, 400}, {600, 1000}}));
    // The case depends on this: with equal rectangles, the rectangles alone cannot decide the
    // answer.
    ASSERT_EQ(a->GetBoundRect(), b->GetBoundRect());
    EXPECT_EQ(a->Compare(*b, false), GCurve::kNotNested);
    EXPECT_EQ(b->Compare(*a, false), GCurve::kNotNested);
}

TEST(GCurveCompareTest, SamplingCountsThePointsInsideEachOther) {
    auto big = Own(Square(0, 0, 2000));
    auto inner = Own(Square(200, 200, 300));
    auto apart = Own(Square(5000, 0, 300));
    auto copy = Own(Square(0, 0, 2000));
    // A horizontal and a vertical band whose points crowd where they cross.
    auto across = Own(Polygon({{0, 400},
                               {450, 400},
                               {500, 400},
                               {550, 400},
                               {1000, 400},
                               {1000, 600},
                               {550, 600},
                               {500, 600},
                               {450, 600},
                               {0, 600}}));
    // Six of the ten points lie within the other band, and the same holds the other way round:
    // here the six with x = 400 or 600 and y from 450 to 550, inside the horizontal band's 400 to
    // 600.
    auto upright = Own(Polygon({{400, 0},
                                {600, 0},
                                {600, 450},
                                {600, 500},
                                {600, 550},
                                {600, 1000},
                                {400, 1000},
                                {400, 550},
                                {400, 500},
                                {400, 450}}));
    EXPECT_EQ(inner->Compare(*big, true), GCurve::kThisInsideOther);
    EXPECT_EQ(big->Compare(*inner, true), GCurve::kOtherInsideThis);
    EXPECT_EQ(apart->Compare(*big, true), GCurve::kNotNested);
    EXPECT_EQ(copy->Compare(*big, true), GCurve::kIdentical);
    // The bands cross without either containing the other, and with sampling on that is reported
    // as kOverlapping rather than kNotNested.
    EXPECT_EQ(across->Compare(*upright, true), GCurve::kOverlapping);
}

TEST(GCurveCompareTest, LiesOnAllowsLessThanAMicrometreOffTheOutline) {
    auto square = Own(Square(0, 0, 1000));
    auto withMidpoints = Own(Polygon({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    // The middle of the bottom side is pulled out by a single coordinate unit, which is already
    // too far for LiesOn.
    auto bentOut = Own(Polygon({{0, 0}, {500, -1}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_TRUE(withMidpoints->LiesOn(*square));
    EXPECT_TRUE(square->LiesOn(*withMidpoints));
    EXPECT_FALSE(bentOut->LiesOn(*square));
}

TEST(GCurveCompareTest, PointOnlyCopyOfPlainVerticesMatchesTheFlatteningWalk) {
    // The fixed seed gives the same stream of numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(3);
    const int32_t plainTypes[] = {0, 2, 3, 5};
    for (int32_t round = 0; round < 50; ++round) {
        GCurve curve(GCurve::kTypeTyped, round % 2 == 0);
        // From 1 to 12 points, never 0: an empty curve has no copy, as the last check of this test
        // shows, and would trip the null assertion below.
        const int32_t count = 1 + static_cast<int32_t>(random() % 12);
        for (int32_t i = 0; i < count; ++i) {
            // Small coordinates so that neighbours often share a position.
            curve.AddPoint(GPoint(static_cast<int32_t>(random() % 3),
                                  static_cast<int32_t>(random() % 3), plainTypes[random() % 4],
                                  static_cast<uint8_t>(random() % 2)));
        }
        VectorizeCallback walk(curve, 1.0, true);
        // The walk collects its result while the segments are fed to it, so GetResult is read only
        // after the run has succeeded.
        ASSERT_TRUE(curve.RunThroughSegments(false, walk));
        const std::unique_ptr<GCurve> copy = PointOnlyCopy(curve);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(CurveText(*copy), CurveText(*walk.GetResult()));
        EXPECT_EQ(copy->GetType(), GCurve::kTypePolyline);
    }
    // Arcs are flattened.
    GCurve arc(GCurve::kTypeTyped, true);
    arc.AddPoint(GPoint(1000, 0, kPointCorner));
    arc.AddPoint(GPoint(0, 1000, kPointArc));
    arc.AddPoint(GPoint(-1000, 0, kPointCorner));
    // Three points in, more than ten out. The loose bound shows that the arc was split up without
    // fixing the number of pieces.
    EXPECT_GT(PointOnlyCopy(arc)->GetCount(), 10u);
    EXPECT_EQ(PointOnlyCopy(GCurve(GCurve::kTypeTyped, true)), nullptr);
}

// The copy a curve keeps for the nesting test must never outlive a change of the curve.
TEST(GCurveCompareTest, KeptPointOnlyCopyFollowsEveryChange) {
    // Builds a new curve for each change, so that no change acts on the outcome of an earlier one.
    // The arc makes the flattened copy differ from the curve's own three points.
    auto halfDisc = [] {
        auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
        curve->AddPoint(GPoint(1000, 0, kPointCorner));
        curve->AddPoint(GPoint(0, 1000, kPointArc));
        curve->AddPoint(GPoint(-1000, 0, kPointCorner));
        return curve;
    };
    GMatrix shift;
    shift.SetTranslation(5000.0, 0.0);
    // The changes are plain function pointers, so their lambdas can capture nothing and get the
    // matrix as an argument.
    const struct {
        const char* name;
        void (*change)(GCurve&, const GMatrix&);
    } changes[] = {
        {"moved point",
         [](GCurve& c, const GMatrix&) { c.SetPoint(1, GPoint(0, 2000, kPointArc)); }},
        {"added point", [](GCurve& c, const GMatrix&) { c.AddPoint(GPoint(0, -500, 2)); }},
        {"inserted point", [](GCurve& c, const GMatrix&) { c.InsertPoint(GPoint(0, -500, 2), 0); }},
        {"deleted point", [](GCurve& c, const GMatrix&) { c.DeletePoint(1); }},
        {"opened", [](GCurve& c, const GMatrix&) { c.SetClosed(false); }},
        {"reversed", [](GCurve& c, const GMatrix&) { c.Reverse(); }},
        {"transformed", [](GCurve& c, const GMatrix& m) { c.Transform(m); }},
        {"point moved in place",
         [](GCurve& c, const GMatrix&) {
             // Writing through the pointer passes by the curve's own methods, so InvalidateCache
             // has to follow. With the arc point turned into a corner, the half disc becomes a
             // triangle.
             c.PointRef(1)->type = kPointCorner;
             c.InvalidateCache();
         }},
    };
    for (const auto& change : changes) {
        auto curve = halfDisc();
        // Asking for the outline before the change makes the curve hold a copy that could go
        // stale. Without this call the checks below would prove little.
        ASSERT_NE(curve->PointOnlyOutline(), nullptr) << change.name;
        // Kept as text, because the outline behind the pointer need not survive the change.
        const std::string before = CurveText(*curve->PointOnlyOutline());
        change.change(*curve, shift);
        const std::unique_ptr<GCurve> fresh = PointOnlyCopy(*curve);
        ASSERT_NE(fresh, nullptr) << change.name;
        ASSERT_NE(curve->PointOnlyOutline(), nullptr) << change.name;
        EXPECT_EQ(CurveText(*curve->PointOnlyOutline()), CurveText(*fresh)) << change.name;
        // Guards the check above: if a change left the outline as it was, a stale copy would match
        // the fresh one too.
        EXPECT_NE(CurveText(*curve->PointOnlyOutline()), before) << change.name;
        EXPECT_EQ(curve->PointOnlyOutline()->IsClosed(), curve->IsClosed()) << change.name;
    }
    // Emptied: no copy any more.
    auto emptied = halfDisc();
    ASSERT_NE(emptied->PointOnlyOutline(), nullptr);
    // Removing index 0 works at any length, and the loop ends once the last point has gone.
    while (!emptied->IsEmpty()) {
        emptied->DeletePoint(0);
    }
    EXPECT_EQ(emptied->PointOnlyOutline(), nullptr);

    // The nesting test goes by the curve as it stands, both ways round.
    auto disc = halfDisc();
    auto inside = Own(Square(-100, 100, 200));
    // Run before the move, so that both directions have already been answered once for the old
    // position.
    ASSERT_EQ(inside->CompareFlattened(*disc, false), GCurve::kThisInsideOther);
    ASSERT_EQ(disc->CompareFlattened(*inside, false), GCurve::kOtherInsideThis);
    // The disc's ends go from x = -1000 and 1000 to 4000 and 6000 while the square stays within
    // 100 of x = 0. An outline left from before the move would still report nesting.
    disc->Transform(shift);
    EXPECT_EQ(inside->CompareFlattened(*disc, false), GCurve::kNotNested);
    EXPECT_EQ(disc->CompareFlattened(*inside, false), GCurve::kNotNested);
    // SetTranslation replaces the earlier shift instead of adding to it, so this moves the disc
    // back to where it began and the first two answers must return.
    shift.SetTranslation(-5000.0, 0.0);
    disc->Transform(shift);
    EXPECT_EQ(inside->CompareFlattened(*disc, false), GCurve::kThisInsideOther);
    EXPECT_EQ(disc->CompareFlattened(*inside, false), GCurve::kOtherInsideThis);
}

}  // namespace
