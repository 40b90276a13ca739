// Curve shaping: GCurve::SmoothAtPoint and GCurve::AddLeadInLeadOut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

using curvetest::IsNear;
using curvetest::MakeCurve;
using curvetest::PointsOf;

namespace {

// ---- Smoothing at a point ----

TEST(SmoothAtPointTest, MovesControlAndArcMiddlePointsOntoTheTangent) {
    const struct {
        const char* name;
        std::vector<GPoint> points;
        int32_t index;
        GPoint expected;
    } cases[] = {
        {"first control after a straight edge: onto the edge's extension, same distance",
         {{0, 0, 2}, {10000, 0, 2}, {12000, 3000, 6, 5}, {18000, 3000, 6}, {20000, 0, 2}},
         2,
         {13606, 0, 6, 5}},
        {"second control before a corner: behind the end point on the outgoing edge",
         {{0, 0, 2},
          {10000, 0, 2},
          {12000, 3000, 6},
          {18000, 3000, 6, 9},
          {20000, 0, 2},
          {30000, 5000, 2}},
         3,
         {16775, -1612, 6, 9}},
        {"second control not before a corner stays",
         {{0, 0, 2}, {10000, 0, 2}, {12000, 3000, 6}, {18000, 3000, 6}, {20000, 0, 1}},
         3,
         {18000, 3000, 6}},
        {"first control after an arc: along the arc's tangent at its end",
         {{0, 10000, 2},
          {7071, 7071, 7},
          {10000, 0, 2},
          {12000, -3000, 6},
          {14000, -5000, 6},
          {16000, -5000, 2}},
         3,
         {10000, -3606, 6}},
        {"control right after an arc middle point stays",
         {{0, 0, 2}, {5000, 2000, 7}, {12000, 3000, 6}, {18000, 3000, 6}, {20000, 0, 2}},
         2,
         {12000, 3000, 6}},
        {"arc middle point: the arc leaves along the incoming edge (quarter circle)",
         {{0, 0, 2}, {10000, 0, 2}, {15000, 1000, 7, 3}, {20000, 10000, 2}},
         2,
         {17071, 2929, 7, 3}},
        {"arc middle point: half circle, the chord's middle is the centre",
         {{0, 0, 2}, {10000, 0, 2}, {12000, 1000, 7}, {10000, 10000, 2}},
         2,
         {15000, 5000, 7}},
        {"arc middle point: three quarters of a circle, middle beyond the centre",
         {{0, 0, 2}, {10000, 0, 2}, {12000, 1000, 7}, {5000, 5000, 2}},
         2,
         {13536, 8536, 7}},
        {"arc middle point: the edge runs along the chord, a straight arc",
         {{0, 0, 2}, {10000, 0, 2}, {15000, 3000, 7}, {20000, 0, 2}},
         2,
         {15000, 0, 7}},
        {"arc middle point between a Bezier control and a corner stays",
         {{0, 0, 2}, {10000, 0, 6}, {15000, 3000, 7}, {20000, 0, 2}},
         2,
         {15000, 3000, 7}},
        {"a corner stays", {{0, 0, 2}, {10000, 0, 2}, {15000, 3000, 2}}, 1, {10000, 0, 2}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(c.points, false);
        curve->SmoothAtPoint(c.index);
        std::vector<GPoint> expected = c.points;
        expected[c.index] = c.expected;
        EXPECT_EQ(PointsOf(*curve), expected) << c.name;
    }
    GCurve empty(GCurve::kTypeTyped, false);
    empty.SmoothAtPoint(3);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(SmoothAtPointTest, SmoothedArcIsTangentToTheIncomingEdge) {
    // After smoothing, the circle through the arc's three points touches the incoming edge's
    // line at the arc's start: its centre lies on the normal there.
    auto curve = MakeCurve({{-3000, -4000, 2}, {0, 0, 2}, {500, 8000, 7}, {9000, 2000, 2}}, true);
    curve->SmoothAtPoint(2);
    const GPoint start = curve->GetPoint(1);
    const GPoint middle = curve->GetPoint(2);
    const GPoint end = curve->GetPoint(3);
    // Centre from the perpendicular bisectors of start-middle and middle-end.
    const double ax = start.x, ay = start.y, bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
    const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                       (cx * cx + cy * cy) * (ay - by)) /
                      d;
    const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                       (cx * cx + cy * cy) * (bx - ax)) /
                      d;
    // The radius at the start is perpendicular to the incoming direction (3, 4).
    const double radiusX = ax - ux;
    const double radiusY = ay - uy;
    const double cosine = (radiusX * 3.0 + radiusY * 4.0) / (5.0 * std::hypot(radiusX, radiusY));
    EXPECT_LT(std::fabs(cosine), 1e-3);
    EXPECT_EQ(middle.type, 7);
}

TEST(SmoothAtPointTest, TangentOfANearlyStraightArcNeedsNoCentreInInt32) {
    // Fuzz regressions curve_shaping/smooth-after-nearly-straight-arc and
    // smooth-arc-after-nearly-straight-arc: the arc before the corner at (0, 0) bends one
    // micrometre over 40 metres, so its centre lies about 2e14 below; the tangent it leaves
    // (0, 0) with is (1, -1e-7).
    const std::vector<GPoint> arcBefore = {
        {-40000000, 0, kPointCorner}, {-20000000, 1, kPointArc}, {0, 0, kPointCorner}};
    const struct {
        const char* name;
        std::vector<GPoint> after;
        GPoint moved;
    } cases[] = {
        // The first control of a cubic goes onto the tangent at its own distance (1118.03).
        {"control",
         {{1000, 500, kPointBezier}, {2000, 500, kPointBezier}, {3000, 0, kPointCorner}},
         {1118, 0, kPointBezier}},
        // The arc leaving along the tangent to (2000, 0) is all but straight: its middle
        // lies on the chord.
        {"arc middle", {{1000, 500, kPointArc}, {2000, 0, kPointCorner}}, {1000, 0, kPointArc}},
    };
    for (const auto& c : cases) {
        std::vector<GPoint> points = arcBefore;
        points.insert(points.end(), c.after.begin(), c.after.end());
        auto curve = MakeCurve(points, true);
        curve->SmoothAtPoint(3);
        EXPECT_EQ(curve->GetPoint(3), c.moved) << c.name;
    }
}

// ---- Lead-in and lead-out ----

TEST(LeadInLeadOutTest, OpenLineGetsQuarterCircleLeadsOnTheChosenSide) {
    const struct {
        const char* name;
        bool right;
        std::vector<GPoint> expected;
    } cases[] = {
        {"right of the direction of travel (below)",
         true,
         {{-2000, -2000, 2},
          {-2000, -895, 6},
          {-1105, 0, 6},
          {0, 0, 2},
          {10000, 0, 2},
          {11105, 0, 6},
          {12000, -895, 6},
          {12000, -2000, 2}}},
        {"left of it (above)",
         false,
         {{-2000, 2000, 2},
          {-2000, 895, 6},
          {-1105, 0, 6},
          {0, 0, 2},
          {10000, 0, 2},
          {11105, 0, 6},
          {12000, 895, 6},
          {12000, 2000, 2}}},
    };
    for (const auto& c : cases) {
        auto line = MakeCurve({{0, 0, 2}, {10000, 0, 2}}, false);
        EXPECT_TRUE(line->AddLeadInLeadOut(0, 2000, c.right, 2000, c.right)) << c.name;
        EXPECT_EQ(PointsOf(*line), c.expected) << c.name;
        EXPECT_FALSE(line->IsClosed());
    }
}

TEST(LeadInLeadOutTest, LeadsFollowTheTangentOfACurvedEnd) {
    // The line ends in a cubic whose last control lies straight below its end: the lead-out
    // continues downwards from there, as the flattened outline arrives.
    auto curve = MakeCurve(
        {{0, 0, 2}, {10000, 0, 2}, {14000, 0, 6}, {16000, 4000, 6}, {16000, 8000, 2}}, false);
    ASSERT_TRUE(curve->AddLeadInLeadOut(0, 0, true, 1000, false));
    const std::vector<GPoint> points = PointsOf(*curve);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[4], GPoint(16000, 8000, 2));
    // Arriving about straight up: the lead's corner lies about 1000 above the end, and with
    // the side flag clear the lead bends to the left of travel (towards -x).
    EXPECT_THAT(points[5], IsNear(GIntPoint(16000, 8000 + 1000 - 448), 30));
    EXPECT_THAT(points[7], IsNear(GIntPoint(16000 - 1000, 8000 + 1000), 30));
    EXPECT_EQ(points[7].type, 2);
}

TEST(LeadInLeadOutTest, ClosedCurveIsOpenedAtTheStartWithItsClosingPoint) {
    // A closed square run counter-clockwise, started at its third point (10000, 10000). Leads
    // on the right of travel lie outside the square: the lead-in comes in along the first
    // edge, the lead-out leaves along the last. Leads on the left lie inside, the other way
    // round.
    const std::vector<GPoint> square = {{0, 0, 2}, {10000, 0, 2}, {10000, 10000, 2}, {0, 10000, 2}};
    const struct {
        const char* name;
        bool right;
        std::vector<GPoint> expected;
    } cases[] = {
        {"right: outside",
         true,
         {{12000, 12000, 2},
          {12000, 10895, 6},
          {11105, 10000, 6},
          {10000, 10000, 2},
          {0, 10000, 2},
          {0, 0, 2},
          {10000, 0, 2},
          {10000, 10000, 2},
          {10000, 11105, 6},
          {10895, 12000, 6},
          {12000, 12000, 2}}},
        {"left: inside",
         false,
         {{8000, 8000, 2},
          {9105, 8000, 6},
          {10000, 8895, 6},
          {10000, 10000, 2},
          {0, 10000, 2},
          {0, 0, 2},
          {10000, 0, 2},
          {10000, 10000, 2},
          {8895, 10000, 6},
          {8000, 9105, 6},
          {8000, 8000, 2}}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(square, true);
        ASSERT_TRUE(curve->AddLeadInLeadOut(2, 2000, c.right, 2000, c.right)) << c.name;
        EXPECT_EQ(PointsOf(*curve), c.expected) << c.name;
        EXPECT_FALSE(curve->IsClosed());
    }
}

TEST(LeadInLeadOutTest, ClosingPointOnlyWhenTheEndsLieApart) {
    // The last point 5 micrometres from the first counts as the closing point; 10 do not.
    for (const int32_t gap : {5, 10}) {
        auto curve = MakeCurve(
            {{0, 0, 2}, {10000, 0, 2}, {10000, 10000, 2}, {0, 10000, 2}, {0, gap, 2}}, true);
        ASSERT_TRUE(curve->AddLeadInLeadOut(0, 0, true, 0, true));
        EXPECT_FALSE(curve->IsClosed());
        EXPECT_EQ(curve->GetCount(), gap == 5 ? 5u : 6u) << "gap " << gap;
        EXPECT_EQ(curve->GetPoint(-1), gap == 5 ? GPoint(0, 5, 2) : GPoint(0, 0, 2));
    }
}

TEST(LeadInLeadOutTest, LeadsBeyondTheInt32EndAreClampedThere) {
    // Fuzz regression curve_shaping/leads-near-int32-end: a lead-out of one metre from a line
    // ending 10 micrometres below the int32 end. The lead-in, away from the end, is the one
    // the same line gets anywhere else.
    constexpr int32_t kEnd = INT32_MAX;
    auto nearEnd = MakeCurve({{kEnd - 600, 0, kPointCorner}, {kEnd - 10, 0, kPointCorner}}, false);
    auto elsewhere = MakeCurve({{-600, 0, kPointCorner}, {-10, 0, kPointCorner}}, false);
    for (GCurve* line : {nearEnd.get(), elsewhere.get()}) {
        ASSERT_TRUE(line->AddLeadInLeadOut(0, 1000000, true, 1000000, false));
        ASSERT_EQ(line->GetCount(), 8u);
    }
    for (int32_t k = 0; k < 5; ++k) {
        const GPoint p = nearEnd->GetPoint(k);
        EXPECT_EQ(p, GPoint(elsewhere->GetPoint(k).Translated({kEnd, 0}))) << k;
    }
    EXPECT_EQ(nearEnd->GetPoint(5), GPoint(kEnd, 0, kPointBezier));
    EXPECT_EQ(nearEnd->GetPoint(6), GPoint(kEnd, 447734, kPointBezier));
    EXPECT_EQ(nearEnd->GetPoint(7), GPoint(kEnd, 1000000, kPointCorner));
}

TEST(LeadInLeadOutTest, RefusedStartsChangeNothing) {
    // An open curve starts only at its first point; a single point has no direction.
    auto open = MakeCurve({{0, 0, 2}, {10000, 0, 2}, {20000, 5000, 2}}, false);
    const std::vector<GPoint> before = PointsOf(*open);
    EXPECT_FALSE(open->AddLeadInLeadOut(1, 2000, true, 2000, true));
    EXPECT_EQ(PointsOf(*open), before);

    auto single = MakeCurve({{7, 7, 2}}, true);
    EXPECT_FALSE(single->AddLeadInLeadOut(0, 2000, true, 2000, true));
    EXPECT_EQ(single->GetCount(), 1u);
    EXPECT_TRUE(single->IsClosed());

    GCurve empty(GCurve::kTypeTyped, true);
    EXPECT_FALSE(empty.AddLeadInLeadOut(0, 2000, true, 2000, true));
    EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
