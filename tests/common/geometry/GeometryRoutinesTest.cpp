/*
 * Checks the routines for crossing segments, crossing lines given by normals, and circles and arcs
 * through three points, on figures whose answers can be worked out by hand. The routines hand back
 * their results through reference parameters, and the tests also pin what these hold when there is
 * no proper crossing or circle. The y axis points up, so a counter-clockwise arc has a positive
 * sweep.
 */
#include "common/geometry/GeometryRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/CurveTestKit.h"

using curvetest::IsNear;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(IntersectSegmentsTest, Cases) {
    // In "rounded down" the line from (0, 0) to (3, 1) meets x = 1 at y = 1/3, which becomes 0. In
    // "negative half rounds away" the exact crossing is (-1.5, -1.5), which becomes (-2, -2).
    const struct {
        const char* name;
        GIntPoint a1, a2, b1, b2;
        bool crosses;
        GIntPoint expected;
    } cases[] = {
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"end to end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
        {"end on the other's middle", {0, 0}, {10, 0}, {5, 0}, {5, 10}, true, {5, 0}},
        {"rounded down", {0, 0}, {3, 1}, {1, -1}, {1, 1}, true, {1, 0}},
        {"negative half rounds away", {0, 0}, {-3, -3}, {0, -3}, {-3, 0}, true, {-2, -2}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {0, 0}},
        {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {0, 0}},
        {"boxes apart", {0, 0}, {10, 10}, {20, 0}, {30, 10}, false, {0, 0}},
        {"lines cross beyond the ends", {0, 0}, {10, 10}, {10, 0}, {6, 4}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        // Starting from (99, 99) shows that out is written even without a crossing, when it must
        // become (0, 0).
        GIntPoint out(99, 99);
        EXPECT_EQ(IntersectSegments(c.a1, c.a2, c.b1, c.b2, out), c.crosses) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// Each segment spans 4e9 per axis, beyond int32_t, and a product of two such spans is 1.6e19,
// beyond int64_t as well.
TEST(IntersectSegmentsTest, FarApartCoordinatesDoNotOverflow) {
    GIntPoint out;
    EXPECT_TRUE(IntersectSegments({-2000000000, -2000000000}, {2000000000, 2000000000},
                                  {-2000000000, 2000000000}, {2000000000, -2000000000}, out));
    EXPECT_EQ(out, GIntPoint(0, 0));
}

TEST(IntersectNormalLinesTest, CrossingOrMidpointWhenParallel) {
    GVector out;
    // y = 0 (normal up) and x = 5 (normal right).
    EXPECT_TRUE(IntersectNormalLines({0, 0}, {5, 5}, {0, 1}, {1, 0}, out));
    EXPECT_DOUBLE_EQ(out.x, 5.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);

    // Normals that point opposite ways and differ in length still count as parallel. The result is
    // then halfway between the two points: (0 + 10) / 2 and (0 + 4) / 2.
    EXPECT_FALSE(IntersectNormalLines({0, 0}, {10, 4}, {0, 1}, {0, -2}, out));
    EXPECT_EQ(out, GVector(5.0, 2.0));
}

TEST(CircleCentreTest, CentreDirectionAndCollinear) {
    GVector centre;
    bool ccw = false;
    EXPECT_TRUE(CircleCentreThroughThreePoints({1000, 0}, {0, 1000}, {-1000, 0}, centre, ccw));
    EXPECT_THAT(centre, IsNear(GVector(0.0, 0.0), 1e-9));
    EXPECT_TRUE(ccw);

    EXPECT_TRUE(CircleCentreThroughThreePoints({-1000, 0}, {0, 1000}, {1000, 0}, centre, ccw));
    EXPECT_FALSE(ccw);

    // Off-origin circle: centre (500, -300), radius 200.
    EXPECT_TRUE(CircleCentreThroughThreePoints({700, -300}, {500, -500}, {300, -300}, centre, ccw));
    EXPECT_THAT(centre, IsNear(GVector(500.0, -300.0), 1e-9));
    EXPECT_FALSE(ccw);

    EXPECT_FALSE(CircleCentreThroughThreePoints({0, 0}, {10, 10}, {20, 20}, centre, ccw));
    EXPECT_EQ(centre, GVector(10.0, 10.0));
}

TEST(ArcThroughThreePointsTest, SweepSignFollowsDirection) {
    const double d = 1000.0 / std::sqrt(2.0);
    // In "closed" start and end coincide, so three points do not fix a circle. The expected one
    // has start to middle as its diameter, and its full turn counts as clockwise.
    const struct {
        const char* name;
        GVector start, middle, end;
        double sweep;
    } cases[] = {
        {"quarter ccw", {1000, 0}, {d, d}, {0, 1000}, kPi / 2},
        {"quarter cw", {0, 1000}, {d, d}, {1000, 0}, -kPi / 2},
        {"three quarters ccw", {1000, 0}, {-1000, 0}, {0, -1000}, 3 * kPi / 2},
        {"three quarters cw", {0, -1000}, {-1000, 0}, {1000, 0}, -3 * kPi / 2},
        {"half ccw across the seam", {0, -1000}, {1000, 0}, {0, 1000}, kPi},
        {"closed", {1000, 0}, {-1000, 0}, {1000, 0}, -2 * kPi},
    };
    for (const auto& c : cases) {
        GVector centre;
        double radius = 0;
        double sweep = 0;
        ArcThroughThreePoints(c.start, c.middle, c.end, centre, radius, sweep);
        EXPECT_THAT(centre, IsNear(GVector(0.0, 0.0), 1e-6)) << c.name;
        EXPECT_NEAR(radius, 1000.0, 1e-6) << c.name;
        EXPECT_NEAR(sweep, c.sweep, 1e-9) << c.name;
    }
}

}  // namespace
