// The cached facts of GCurve (rectangles, extreme points, orientation, reference point) and
// its inside, hit and nearest-point tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

using curvetest::MakeCurve;

namespace {

// Counter-clockwise L: the notch is the upper right quarter.
std::unique_ptr<GCurve> LShape() {
    // The corner order runs counter-clockwise, so the tests take kCounterClockwise from this shape
    // and kClockwise once it has been reversed.
    return MakeCurve(
        {{0, 0, 2}, {2000, 0, 2}, {2000, 1000, 2}, {1000, 1000, 2}, {1000, 2000, 2}, {0, 2000, 2}},
        true);
}

// Both orders start at (0, 0) and use the same four corners, so a test can change the direction
// alone. Tests of extreme indices rely on the counter-clockwise order: (1000, 0) is point 1 and
// (1000, 1000) is point 2.
std::unique_ptr<GCurve> Square(bool counterClockwise) {
    if (counterClockwise) {
        return MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}}, true);
    }
    return MakeCurve({{0, 0, 2}, {0, 1000, 2}, {1000, 1000, 2}, {1000, 0, 2}}, true);
}

// The classification must not depend on the direction in which the outline is drawn, while the
// reported orientation must follow it. That is why one table is run against both squares.
TEST(GCurveInsideTest, SquareInsideOutsideAndOnTheOutline) {
    for (bool ccw : {true, false}) {
        auto square = Square(ccw);
        const struct {
            GIntPoint p;
            int32_t expected;
        } cases[] = {
            {{500, 500}, GCurve::kInside},     {{1, 999}, GCurve::kInside},
            {{1500, 500}, GCurve::kOutside},   {{-1, 500}, GCurve::kOutside},
            {{1000, 300}, GCurve::kOnOutline}, {{500, 0}, GCurve::kOnOutline},
            {{0, 0}, GCurve::kOnOutline},      {{0, 700}, GCurve::kOnOutline},
        };
        for (const auto& c : cases) {
            // Preset to a marker, so the inside cases also show that the call writes the
            // orientation. For points outside or on the outline the value is not checked.
            uint8_t orientation = 99;
            EXPECT_EQ(square->PointInside(c.p, &orientation), c.expected)
                << c.p.x << "," << c.p.y << (ccw ? " ccw" : " cw");
            if (c.expected == GCurve::kInside) {
                EXPECT_EQ(orientation, ccw ? GCurve::kCounterClockwise : GCurve::kClockwise);
            }
        }
    }
    // The same corners without the closing edge have no inside, so even the centre is
    // undetermined. The call also shows that a null orientation pointer is accepted.
    auto open = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}}, false);
    EXPECT_EQ(open->PointInside({500, 500}, nullptr), GCurve::kUndetermined);
}

TEST(GCurveInsideTest, OnTheOutlineMeansOnASegmentNotOnItsExtension) {
    // (1000, 500) lies on the line of the edge (1000,1000)-(1000,2000), below its end: it is
    // inside the L, not on its outline.
    for (bool reversed : {false, true}) {
        // A fresh L for each round keeps the reversal from carrying over into the next one.
        auto l = LShape();
        if (reversed) {
            l->Reverse();
        }
        const struct {
            GIntPoint p;
            int32_t expected;
        } cases[] = {
            {{1000, 500}, GCurve::kInside},     {{500, 1000}, GCurve::kInside},
            {{500, 1500}, GCurve::kInside},     {{1500, 500}, GCurve::kInside},
            {{1500, 1500}, GCurve::kOutside},   {{1000, 1500}, GCurve::kOnOutline},
            {{1500, 1000}, GCurve::kOnOutline}, {{1000, 1000}, GCurve::kOnOutline},
            {{2000, 500}, GCurve::kOnOutline},  {{3000, 500}, GCurve::kOutside},
        };
        for (const auto& c : cases) {
            uint8_t orientation = 99;
            EXPECT_EQ(l->PointInside(c.p, &orientation), c.expected)
                << c.p.x << "," << c.p.y << (reversed ? " reversed" : "");
            if (c.expected == GCurve::kInside) {
                EXPECT_EQ(orientation, reversed ? GCurve::kClockwise : GCurve::kCounterClockwise);
            }
        }
        double distance = 10.0;
        // The nearest parts of the outline are 500 away: the bottom edge and the notch corner
        // (1000, 1000). With a limit of 10 the answer is therefore kHitInside. Measuring to the
        // endless line x = 1000 would give distance 0 and a hit on the outline instead.
        EXPECT_EQ(l->HitTest(1000, 500, &distance, 500.0, true), GCurve::kHitInside);
    }
}

TEST(GCurveInsideTest, InsideTestFollowsTheFlattenedOutline) {
    // A half disc: corner, arc middle, corner, and the straight diameter back.
    auto halfDisc = MakeCurve({{-1000, 0, 2}, {0, -1000, 7}, {1000, 0, 2}}, true);
    // The arc has radius 1000 around the origin. (0, -900) is 900 from the centre and (600, -600)
    // is about 849, both inside; (900, -600) is about 1082 and so outside.
    EXPECT_EQ(halfDisc->PointInside({0, -900}, nullptr), GCurve::kInside);
    EXPECT_EQ(halfDisc->PointInside({600, -600}, nullptr), GCurve::kInside);
    EXPECT_EQ(halfDisc->PointInside({900, -600}, nullptr), GCurve::kOutside);
    // As a plain polyline the same points form a triangle.
    halfDisc->SetType(GCurve::kTypePolyline);
    // The outline depends on the curve type, so what was cached for the arc is cleared before the
    // same points are tested as a polyline.
    halfDisc->InvalidateCache();
    EXPECT_EQ(halfDisc->PointInside({0, -900}, nullptr), GCurve::kInside);
    // The straight edge from (0, -1000) to (1000, 0) passes x = 600 at y = -400, which leaves
    // (600, -600) below the triangle. (0, -900) is still above the vertex at y = -1000 and stays
    // inside.
    EXPECT_EQ(halfDisc->PointInside({600, -600}, nullptr), GCurve::kOutside);
}

TEST(GCurveOrientationTest, DirectionAndReferencePoint) {
    auto ccw = Square(true);
    // Asking for the direction computes and stores it, as the next check shows. The reference
    // point is an inside point found along the way; here the centre of the bounding rectangle,
    // (500, 500), already serves.
    EXPECT_EQ(ccw->GetDirection(), GCurve::kCounterClockwise);
    EXPECT_TRUE(ccw->IsDirectionCached());
    EXPECT_EQ(ccw->GetReferencePoint(), GIntPoint(500, 500));

    auto cw = Square(false);
    EXPECT_EQ(cw->GetDirection(), GCurve::kClockwise);
    // Reversing drops the stored direction instead of flipping it, so the following GetDirection
    // has to work it out again from the new point order.
    cw->Reverse();
    EXPECT_FALSE(cw->IsDirectionCached());
    EXPECT_EQ(cw->GetDirection(), GCurve::kCounterClockwise);
}

TEST(GCurveOrientationTest, ThinUShapeIsProbedNextToAnExtremePoint) {
    // The centre of the bounding rectangle (1500, 1500) lies in the gap of the U. The first
    // probe, at the left extreme point (0, 0), steps along the bisector (1, 1) by 2.
    auto u = MakeCurve({{0, 0, 2},
                        {3000, 0, 2},
                        {3000, 3000, 2},
                        {2800, 3000, 2},
                        {2800, 200, 2},
                        {200, 200, 2},
                        {200, 3000, 2},
                        {0, 3000, 2}},
                       true);
    // The walls of the U are 200 thick, so its box centre falls between them. This check
    // establishes that the centre cannot be the reference point and that a probe beside an extreme
    // point is needed.
    EXPECT_EQ(u->PointInside({1500, 1500}, nullptr), GCurve::kOutside);
    EXPECT_TRUE(u->UpdateOrientation());
    EXPECT_EQ(u->GetReferencePoint(), GIntPoint(2, 2));
    EXPECT_EQ(u->GetDirection(), GCurve::kCounterClockwise);
    u->Reverse();
    EXPECT_EQ(u->GetDirection(), GCurve::kClockwise);
    // After the reversal the test fixes no coordinates for the reference point. It asks only for
    // what callers depend on, namely that the point lies inside the curve.
    EXPECT_EQ(u->PointInside(u->GetReferencePoint(), nullptr), GCurve::kInside);
}

// Three ways to have no inside: an open outline, fewer than three points, and three points on one
// line. GetDirection then falls back to kCounterClockwise without caching it, so a caller that
// must tell a real answer from the fallback has to ask IsDirectionCached or use the result of
// UpdateOrientation.
TEST(GCurveOrientationTest, FailsForOpenShortAndFlatCurves) {
    auto open = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}}, false);
    auto twoPoints = MakeCurve({{0, 0, 2}, {1000, 0, 2}}, true);
    auto flat = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {2000, 0, 2}}, true);
    for (GCurve* curve : {open.get(), twoPoints.get(), flat.get()}) {
        EXPECT_FALSE(curve->UpdateOrientation());
        EXPECT_FALSE(curve->IsDirectionCached());
        EXPECT_EQ(curve->GetDirection(), GCurve::kCounterClockwise);
        EXPECT_FALSE(curve->UpdateCache(GCurve::kCacheAll));
    }
    // Rectangles need no inside. kCacheAll failed above because it includes the orientation, while
    // the rectangles alone can be computed for an open curve.
    EXPECT_TRUE(open->UpdateCache(GCurve::kCacheRectangles));
}

TEST(GCurveOrientationTest, CurveWithoutAnInsideIsSearchedOnceAndBriefly) {
    // There and back along a line: 2000 points, no inside anywhere. Every point once cost a
    // full inside test per probe, and the failed search was repeated at every call.
    std::vector<GPoint> points;
    for (int32_t i = 0; i < 1000; ++i) {
        points.push_back({i * 1000, i * 700, kPointCorner});
    }
    // The way back starts at 998, so the tip i = 999 occurs once, at index 999, and index 1000
    // holds the first point of the return.
    for (int32_t i = 998; i >= 0; --i) {
        points.push_back({i * 1000, i * 700, kPointCorner});
    }
    auto curve = MakeCurve(points, true);
    // Repeated calls must keep giving the fallback direction and the failed update, whether the
    // search has just run or its failure was remembered.
    for (int call = 0; call < 20; ++call) {
        EXPECT_EQ(curve->GetDirection(), GCurve::kCounterClockwise);
        EXPECT_FALSE(curve->UpdateCache(GCurve::kCacheOrientation));
    }
    EXPECT_FALSE(curve->IsDirectionCached());
    // The failure has its own bit, apart from a cached direction: IsDirectionCached stays false
    // while this bit says that searching again is pointless.
    EXPECT_NE(curve->GetCacheBits() & GCurve::kCacheNoOrientation, 0u) << "the failure is kept";

    // Any change forgets the failure.
    curve->SetPoint(1000, GPoint(998000, 698600, kPointCorner));
    // Index 1000 already held (998000, 698600), from i = 998. Writing an identical value therefore
    // counts as a change too and clears every cache bit, the failure included.
    EXPECT_EQ(curve->GetCacheBits(), 0u);

    // Three points that were only a line before have a direction once one of them moves off.
    auto flat = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {2000, 0, 2}}, true);
    EXPECT_FALSE(flat->UpdateOrientation());
    // Point 2 moves from (2000, 0) to (1000, 1000). The line becomes the triangle (0,0), (1000,0),
    // (1000,1000), which turns left and so runs counter-clockwise.
    flat->SetPoint(2, GPoint(1000, 1000, kPointCorner));
    EXPECT_TRUE(flat->UpdateOrientation());
    EXPECT_EQ(flat->GetDirection(), GCurve::kCounterClockwise);
}

TEST(GCurveOrientationTest, ProbesAndBoxCentreAtTheInt32EndsStayInTheRange) {
    // Fuzz regressions curve_walk/probe-beyond-int32-end (the probe beside the arrowhead's tip
    // steps past the end) and curve_walk/box-across-int32-range (the centre of a box across
    // the whole range).
    auto arrowhead = [](int32_t right) {
        return MakeCurve({{right - 5, 0, kPointCorner},
                          {right, 2, kPointCorner},
                          {right - 3, 0, kPointCorner},
                          {right, -2, kPointCorner}},
                         true);
    };
    // Taken relative to its right end, the arrowhead holds just three whole-number points strictly
    // inside: (-4, 0), (-2, 1) and (-2, -1). The box centre at x = -2.5 rounds either to the
    // vertex (-3, 0) or into the notch at (-2, 0), so the search has to go on to the probes.
    auto atTheEnd = arrowhead(INT32_MAX);
    auto elsewhere = arrowhead(0);
    EXPECT_TRUE(atTheEnd->UpdateOrientation());
    // Both shapes differ only by a shift along x, which cannot change the direction. The copy at
    // 0, far from the end of the range, supplies the expected value.
    EXPECT_EQ(atTheEnd->GetDirection(), elsewhere->GetDirection());
    EXPECT_EQ(atTheEnd->PointInside(atTheEnd->GetReferencePoint(), nullptr), GCurve::kInside);

    auto wholeRange = MakeCurve({{INT32_MIN, INT32_MIN, kPointCorner},
                                 {INT32_MAX, INT32_MIN, kPointCorner},
                                 {INT32_MAX, INT32_MAX, kPointCorner},
                                 {INT32_MIN, INT32_MAX, kPointCorner}},
                                true);
    EXPECT_EQ(wholeRange->GetDirection(), GCurve::kCounterClockwise);
    // INT32_MIN + INT32_MAX is -1, so the exact centre is -0.5 on each axis and the expected
    // result is 0. The width of this box, 4294967295, does not fit in an int32_t.
    EXPECT_EQ(wholeRange->GetReferencePoint(), GIntPoint(0, 0));
}

TEST(GCurveRectTest, BoundingOutlineAndTransformedRectangles) {
    // A closed cubic hump: the controls reach y = 1000, the flattened outline y = 667.
    auto hump = MakeCurve({{0, 0, 2}, {0, 1000, 6}, {1000, 1000, 6}, {1000, 0, 2}}, true);
    EXPECT_EQ(hump->GetBoundRect(), GRect(0, 1000, 1000, 0));
    // The height of this cubic is 3000 t (1 - t): 750 at t = 1/2, but 666.7 at t = 1/3 and t =
    // 2/3. The expected 667 is the height at the thirds, so the rectangle encloses the flattened
    // points and not the exact curve.
    EXPECT_EQ(hump->GetOutlineRect(), GRect(0, 667, 1000, 0));
    GMatrix flip;
    flip.SetScale(2.0, -1.0);
    // Doubling x gives 0 to 2000, and negating y turns 0 to 667 into -667 to 0. The top is the
    // larger y, so it becomes 0. The 667 shows that a typed curve is measured along its flattened
    // outline here as well.
    EXPECT_EQ(hump->GetTransformedBoundRect(flip), GRect(0, 0, 2000, -667));

    auto polyline = MakeCurve({{0, 0, 2}, {0, 1000, 6}, {1000, 1000, 6}, {1000, 0, 2}}, true,
                              GCurve::kTypePolyline);
    // A polyline takes the points of type 6 as ordinary corners, so the outline reaches the full
    // 1000.
    EXPECT_EQ(polyline->GetOutlineRect(), GRect(0, 1000, 1000, 0));
    EXPECT_EQ(polyline->GetTransformedBoundRect(GMatrix()), GRect(0, 1000, 1000, 0));

    GCurve empty(GCurve::kTypeTyped, true);
    EXPECT_EQ(empty.GetTransformedBoundRect(flip), GRect());
}

TEST(GCurveRectTest, ExtremeIndicesCountFromTheWalkStart) {
    // The smooth first point moves the walk start to 1, so point 0 is walk index 4.
    auto curve = MakeCurve({{-5, 0, 1}, {5, 5, 2}, {10, -3, 2}, {-2, 8, 2}}, true);
    // The walk counts on from its start without wrapping: points 1, 2, 3 and 0 have the indices 1,
    // 2, 3 and 4. (10, -3) at 2 is both right and bottom, and (-2, 8) at 3 is the top. Wrap turns
    // such an index back into a stored position.
    EXPECT_EQ(curve->GetBoundRect(), GRect(-5, 8, 10, -3));
    EXPECT_EQ(curve->GetExtremeIndex(GCurve::kExtremeLeft), 4);
    EXPECT_EQ(curve->GetExtremeIndex(GCurve::kExtremeRight), 2);
    EXPECT_EQ(curve->GetExtremeIndex(GCurve::kExtremeBottom), 2);
    EXPECT_EQ(curve->GetExtremeIndex(GCurve::kExtremeTop), 3);
    EXPECT_EQ(curve->Wrap(curve->GetExtremeIndex(GCurve::kExtremeLeft)), 0u);

    // Ties keep the first point that reached the side.
    auto square = Square(true);
    // Points 0 and 3 share the left side, 1 and 2 the right, 2 and 3 the top; the lower index is
    // expected each time.
    EXPECT_EQ(square->GetExtremeIndex(GCurve::kExtremeLeft), 0);
    EXPECT_EQ(square->GetExtremeIndex(GCurve::kExtremeRight), 1);
    EXPECT_EQ(square->GetExtremeIndex(GCurve::kExtremeTop), 2);
}

TEST(GCurveHitTest, ClosedCurve) {
    auto square = Square(true);
    // The distance goes in as the limit and comes back smaller only when a distance was measured
    // and found closer. (1005, 500) is 5 off the edge. (1007, 1007) is within 8 of the rectangle
    // on both axes but about 9.9 from the corner, so only the measured distance rules it out.
    const struct {
        const char* name;
        int32_t x, y;
        double distance;
        bool distanceForClosed;
        int32_t expected;
        double distanceAfter;
    } cases[] = {
        {"inside", 500, 500, 10, false, GCurve::kHitInside, 10},
        {"on the outline", 1000, 500, 10, false, GCurve::kHit, 10},
        {"near outside, distance asked", 1005, 500, 10, true, GCurve::kHit, 5},
        {"near outside, distance not asked", 1005, 500, 10, false, GCurve::kNoHit, 10},
        {"beyond the outline rectangle", 1020, 500, 10, true, GCurve::kNoHit, 10},
        {"outside the corner, not near", 1007, 1007, 8, true, GCurve::kNoHit, 8},
    };
    for (const auto& c : cases) {
        double distance = c.distance;
        EXPECT_EQ(square->HitTest(c.x, c.y, &distance, 500.0, c.distanceForClosed), c.expected)
            << c.name;
        EXPECT_DOUBLE_EQ(distance, c.distanceAfter) << c.name;
    }
}

TEST(GCurveHitTest, TypedCurvesAreTestedAlongTheirFlattenedOutline) {
    // An open half circle of radius 1000 above the x axis. (700, 714) lies on the circle but
    // 34 micrometres off the chord of the flattened outline and far from the control points.
    auto arc = MakeCurve({{-1000, 0, 2}, {0, 1000, 7}, {1000, 0, 2}}, false);
    double distance = 50.0;
    EXPECT_EQ(arc->HitTest(700, 714, &distance, 500.0, true), GCurve::kHit);
    EXPECT_NEAR(distance, 34.0, 1.0);

    // The hit above wrote about 34 into the variable, so each following call gets its limit set
    // anew.
    distance = 20.0;
    EXPECT_EQ(arc->HitTest(700, 714, &distance, 500.0, true), GCurve::kNoHit);

    arc->SetType(GCurve::kTypePolyline);
    arc->InvalidateCache();
    distance = 50.0;
    // The chord from (0, 1000) to (1000, 0) passes about 293 from (700, 714), far beyond the limit
    // of 50.
    EXPECT_EQ(arc->HitTest(700, 714, &distance, 500.0, true), GCurve::kNoHit);

    GCurve empty(GCurve::kTypeTyped, false);
    EXPECT_EQ(empty.HitTest(0, 0, &distance, 500.0, true), GCurve::kNoHit);
}

TEST(GCurveFindPointTest, NearestPointThenNearestSegment) {
    // Points take precedence over segments: (30, 40) is only 30 from the left edge, yet the vertex
    // 50 away is returned. A segment is reported by the index of its end point, so the bottom edge
    // gives 1 and the closing edge gives 0.
    auto square = MakeCurve({{0, 0, 2}, {10000, 0, 2}, {10000, 10000, 2}, {0, 10000, 2}}, true);
    const struct {
        const char* name;
        GIntPoint p;
        int32_t expected;
        bool onSegment;
    } cases[] = {
        {"60 from a vertex", {10000, 60}, 1, false},
        {"60 from the middle of an edge", {5000, 60}, 1, true},
        {"near the edge back to the first point", {-60, 5000}, 0, true},
        {"nothing near", {5000, 5000}, -1, true},
        {"50 from the first vertex", {30, 40}, 0, false},
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected value proves that the call sets the flag,
        // even when nothing is found.
        bool onSegment = !c.onSegment;
        EXPECT_EQ(square->FindPointAt(c.p, 100.0, &onSegment), c.expected) << c.name;
        EXPECT_EQ(onSegment, c.onSegment) << c.name;
    }
    // The segment from the last point to the first counts for an open curve too.
    auto open = MakeCurve({{0, 0, 2}, {10000, 0, 2}, {10000, 10000, 2}}, false);
    bool onSegment = false;
    // The segment from (10000, 10000) back to (0, 0) is the diagonal, and (5000, 5050) lies about
    // 35 from it. The other two edges are more than 4900 away.
    EXPECT_EQ(open->FindPointAt({5000, 5050}, 100.0, &onSegment), 0);
    EXPECT_TRUE(onSegment);
}

TEST(DistanceToSegmentTest, Cases) {
    const struct {
        const char* name;
        GIntPoint p, a, b;
        double best;
        bool closer;
        double after;
    } cases[] = {
        {"foot on the segment", {5, 3}, {0, 0}, {10, 0}, 100, true, 3},
        {"foot beyond b measures to a", {13, 4}, {0, 0}, {10, 0}, 100, true, std::sqrt(185.0)},
        {"foot before a", {-3, 4}, {0, 0}, {10, 0}, 100, true, 5},
        {"not closer", {5, 3}, {0, 0}, {10, 0}, 2, false, 2},
        {"equal is not closer", {5, 3}, {0, 0}, {10, 0}, 3, false, 3},
        {"zero length", {3, 4}, {7, 7}, {7, 7}, 100, true, 5},
    };
    for (const auto& c : cases) {
        // The function both reads and writes the best distance. It lowers the value only for a
        // strictly closer segment, so of two equally close segments the first one tested keeps its
        // place. A segment of zero length is measured as a point: (3, 4) to (7, 7) is 5.
        double best = c.best;
        EXPECT_EQ(DistanceToSegment(&best, c.p, c.a, c.b), c.closer) << c.name;
        EXPECT_DOUBLE_EQ(best, c.after) << c.name;
    }
}

}  // namespace
