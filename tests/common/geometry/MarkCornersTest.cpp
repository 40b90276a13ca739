// Corner classification (GCurve::MarkCorners and its run classification).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

using curvetest::MakeCurve;
using curvetest::PointsOf;
using curvetest::RoundedPoint;

namespace {

constexpr double kPi = std::numbers::pi;

// Unclassified points on a circular arc from angle a0 to a1 (radians), both included.
std::vector<GPoint> ArcPoints(double radius, double a0, double a1, int32_t count) {
    std::vector<GPoint> points;
    for (int32_t k = 0; k < count; ++k) {
        const double a = a0 + (a1 - a0) * k / (count - 1);
        points.push_back(RoundedPoint(radius * std::cos(a), radius * std::sin(a)));
    }
    return points;
}

int32_t CountOfType(const GCurve& curve, int32_t type) {
    int32_t count = 0;
    for (const GPoint& p : PointsOf(curve)) {
        count += p.type == type ? 1 : 0;
    }
    return count;
}

// True when `part` is `whole` with some points left out (positions, in order).
bool IsSubsequenceOf(const std::vector<GPoint>& part, const std::vector<GPoint>& whole) {
    size_t w = 0;
    for (const GPoint& p : part) {
        while (w < whole.size() && (whole[w].x != p.x || whole[w].y != p.y)) {
            ++w;
        }
        if (w == whole.size()) {
            return false;
        }
        ++w;
    }
    return true;
}

TEST(MarkCornersTest, StraightRunShrinksToItsEnds) {
    // Five unclassified points on a line in an open curve, exactly and within the tolerance.
    for (int32_t wobble : {0, 4}) {
        auto line = MakeCurve(
            {{0, 0, 0}, {1000, wobble, 0}, {2000, -wobble, 0}, {3000, wobble, 0}, {4000, 0, 0}},
            false);
        line->MarkCorners(10.0, true);
        const std::vector<GPoint> expected = {{0, 0, 2}, {4000, 0, 2}};
        EXPECT_EQ(PointsOf(*line), expected) << "wobble " << wobble;
    }
}

TEST(MarkCornersTest, DeletedPointsLeaveTheCapacityOfSingleDeletions) {
    // 300 points on a line shrink to 2; the storage shrinks in the same steps as when the
    // points are deleted one by one.
    std::vector<GPoint> points;
    for (int32_t k = 0; k < 300; ++k) {
        points.push_back(GPoint(100 * k, 0, 0));
    }
    auto marked = MakeCurve(points, false);
    auto deleted = MakeCurve(points, false);
    marked->MarkCorners(10.0, false);
    while (deleted->GetCount() > 2) {
        deleted->DeletePoint(1);
    }
    EXPECT_EQ(marked->GetCount(), 2u);
    EXPECT_EQ(marked->GetCapacity(), deleted->GetCapacity());
}

TEST(MarkCornersTest, ClosedSquareWithPointsAlongItsEdgesKeepsOnlyItsCorners) {
    // 4 corners with 10 unclassified points along each edge, all unclassified. Each real
    // corner anchors the runs on either side of it, so every edge shrinks to its corners.
    std::vector<GPoint> points;
    const GIntPoint corners[] = {{0, 0}, {11000, 0}, {11000, 11000}, {0, 11000}};
    for (int32_t side = 0; side < 4; ++side) {
        const GIntPoint& a = corners[side];
        const GIntPoint& b = corners[(side + 1) % 4];
        for (int32_t k = 0; k < 11; ++k) {
            points.push_back(GPoint(a.x + (b.x - a.x) * k / 11, a.y + (b.y - a.y) * k / 11, 0));
        }
    }
    ASSERT_EQ(points.size(), 44u);
    for (bool findArcs : {false, true}) {
        auto square = MakeCurve(points, true);
        square->MarkCorners(10.0, findArcs);
        const std::vector<GPoint> expected = {
            {0, 0, 2}, {11000, 0, 2}, {11000, 11000, 2}, {0, 11000, 2}};
        EXPECT_EQ(PointsOf(*square), expected) << "findArcs " << findArcs;
    }
}

TEST(MarkCornersTest, TheOutlineTurnsAtAPointOnlyBeyondFiveDegrees) {
    // An open polyline of 9 points, 10 mm apart, running along x to point 4 and turning
    // there. With a tolerance wide enough to take the whole run for straight, only a turn
    // above the 5-degree limit keeps point 4, as the anchor of the straight pieces on either
    // side of it.
    const struct {
        const char* name;
        double turnDegrees;
        bool kept;
    } cases[] = {
        {"4.9 degrees: below the limit", 4.9, false},
        {"5.1 degrees: a real corner", 5.1, true},
        {"30 degrees", 30.0, true},
    };
    for (const auto& c : cases) {
        const double turn = c.turnDegrees * kPi / 180.0;
        std::vector<GPoint> points;
        for (int32_t k = 0; k <= 4; ++k) {
            points.push_back(GPoint(10000 * k, 0, 0));
        }
        for (int32_t k = 1; k <= 4; ++k) {
            points.push_back(
                RoundedPoint(40000 + 10000 * k * std::cos(turn), 10000 * k * std::sin(turn)));
        }
        auto curve = MakeCurve(points, false);
        curve->MarkCorners(5000.0, false);
        std::vector<GPoint> expected = {{0, 0, 2}};
        if (c.kept) {
            expected.push_back({40000, 0, 2});
        }
        expected.push_back(GPoint(points.back().x, points.back().y, 2));
        EXPECT_EQ(PointsOf(*curve), expected) << c.name;
    }
}

TEST(MarkCornersTest, CircularRunBecomesAThreePointArcWhenAsked) {
    // 20 unclassified points on a quarter circle of radius 50 mm between two corners. The
    // tolerance covers the 35 micrometres by which the chords' midpoints fall inside it.
    std::vector<GPoint> points = ArcPoints(50000.0, kPi / 8.0, 5.0 * kPi / 8.0, 22);
    points.front().type = 2;
    points.back().type = 2;

    auto arcs = MakeCurve(points, false);
    arcs->MarkCorners(50.0, true);
    const std::vector<GPoint> result = PointsOf(*arcs);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0], points.front());
    EXPECT_EQ(result[1], GPoint(points[11].x, points[11].y, 7));  // the run's middle point
    EXPECT_EQ(result[2], points.back());

    // Without arcs the run is split in halves until the pieces are short: corners only, on
    // the original points.
    auto corners = MakeCurve(points, false);
    corners->MarkCorners(50.0, false);
    EXPECT_GT(corners->GetCount(), 3u);
    EXPECT_EQ(CountOfType(*corners, 2), static_cast<int32_t>(corners->GetCount()));
    EXPECT_TRUE(IsSubsequenceOf(PointsOf(*corners), points));

    // Points off the circle by more than the tolerance are no arc.
    std::vector<GPoint> bumpy = points;
    bumpy[6].y += 200;
    auto notArc = MakeCurve(bumpy, false);
    notArc->MarkCorners(50.0, true);
    EXPECT_GT(notArc->GetCount(), 3u);
}

TEST(MarkCornersTest, ClosedCircleOfUnclassifiedPointsBecomesTwoArcs) {
    // 100 unclassified points on a full circle. Point 0 anchors the run on both sides, so the
    // whole run is no arc (its anchors coincide); its halves are, each from corner through
    // arc middle point to corner.
    const std::vector<GPoint> points = ArcPoints(50000.0, 0.0, 2.0 * kPi * 99.0 / 100.0, 100);
    auto circle = MakeCurve(points, true);
    circle->MarkCorners(50.0, true);
    const std::vector<GPoint> expected = {
        GPoint(points[0].x, points[0].y, 2), GPoint(points[25].x, points[25].y, 7),
        GPoint(points[50].x, points[50].y, 2), GPoint(points[75].x, points[75].y, 7)};
    EXPECT_EQ(PointsOf(*circle), expected);
}

TEST(MarkCornersTest, ClassifiedPointsKeepTheirTypes) {
    // A straight run between a corner and an arc middle point: the run goes, the arc middle
    // point stays what it is (it is the anchor of the run, not part of it), and so do the Bow
    // and Bezier points of the curve.
    auto curve = MakeCurve({{0, 0, 2},
                            {1000, 0, 0},
                            {2000, 0, 0},
                            {3000, 0, 0},
                            {4000, 0, 7},
                            {5000, 1000, 2},
                            {6000, 3000, 1},
                            {7000, 1000, 6},
                            {8000, 1000, 6},
                            {9000, 0, 2}},
                           false);
    curve->MarkCorners(10.0, true);
    const std::vector<GPoint> expected = {{0, 0, 2},       {4000, 0, 7},    {5000, 1000, 2},
                                          {6000, 3000, 1}, {7000, 1000, 6}, {8000, 1000, 6},
                                          {9000, 0, 2}};
    EXPECT_EQ(PointsOf(*curve), expected);
}

TEST(MarkCornersTest, ShortCurvesAndOpenEnds) {
    const struct {
        const char* name;
        std::vector<GPoint> points;
        bool closed;
        std::vector<GPoint> expected;
    } cases[] = {
        {"one point", {{5, 5, 0}}, true, {{5, 5, 2}}},
        {"two points become corners whatever their type",
         {{0, 0, 0}, {100, 0, 1}},
         false,
         {{0, 0, 2}, {100, 0, 2}}},
        {"open ends become corners",
         {{0, 0, 0}, {100, 0, 2}, {200, 50, 0}},
         false,
         {{0, 0, 2}, {100, 0, 2}, {200, 50, 2}}},
        {"a closed triangle of unclassified points",
         {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}},
         true,
         {{0, 0, 2}, {1000, 0, 2}, {0, 1000, 2}}},
        {"typed points only: nothing to do",
         {{0, 0, 1}, {100, 0, 6}, {200, 50, 7}},
         true,
         {{0, 0, 1}, {100, 0, 6}, {200, 50, 7}}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(c.points, c.closed);
        curve->MarkCorners(10.0, true);
        EXPECT_EQ(PointsOf(*curve), c.expected) << c.name;
    }
    GCurve empty(GCurve::kTypeTyped, true);
    empty.MarkCorners(10.0, true);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(MarkCornersTest, RandomOutlinesEndFullyClassifiedOnTheirOwnPoints) {
    // Whatever the outline: no unclassified point remains, only points of the original stay,
    // in their order, and every point that had a type keeps it.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int32_t> step(-3000, 3000);
    std::uniform_int_distribution<int32_t> typeChoice(0, 9);
    for (int32_t round = 0; round < 200; ++round) {
        const bool closed = round % 2 == 0;
        const int32_t count = 3 + round % 60;
        std::vector<GPoint> points;
        int32_t x = 0;
        int32_t y = 0;
        for (int32_t k = 0; k < count; ++k) {
            // Mostly gentle wandering, now and then a typed point.
            x += 1000 + step(random) / 3;
            y += step(random) / (round % 3 == 0 ? 1 : 10);
            const int32_t t = typeChoice(random);
            points.push_back(GPoint(x, y, t == 0 ? 2 : (t == 1 ? 1 : 0)));
        }
        auto curve = MakeCurve(points, closed);
        curve->MarkCorners(round % 4 == 0 ? 1.0 : 300.0, round % 5 != 0);
        const std::vector<GPoint> result = PointsOf(*curve);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(CountOfType(*curve, 0), 0);
        EXPECT_TRUE(IsSubsequenceOf(result, points));
        size_t r = 0;
        for (const GPoint& p : points) {
            if (p.type == 0) {
                continue;
            }
            while (r < result.size() && (result[r].x != p.x || result[r].y != p.y)) {
                ++r;
            }
            ASSERT_LT(r, result.size()) << "typed point lost";
            EXPECT_EQ(result[r].type, p.type);
        }
    }
}

TEST(MarkCornersTest, LongOutlineWithManyTurnsIsClassifiedInOnePass) {
    // A zigzag of 200000 unclassified points turning by 10 degrees every fourth point: every
    // turn point is a corner and the straight points between them go.
    std::vector<GPoint> points;
    double x = 0.0;
    double y = 0.0;
    double direction = 0.0;
    const int32_t turns = 50000;
    for (int32_t t = 0; t < turns; ++t) {
        for (int32_t k = 0; k < 4; ++k) {
            points.push_back(RoundedPoint(x, y));
            x += 1000.0 * std::cos(direction);
            y += 1000.0 * std::sin(direction);
        }
        direction += (t % 2 == 0 ? 10.0 : -10.0) * kPi / 180.0;
    }
    points.push_back(RoundedPoint(x, y));
    auto curve = MakeCurve(points, false);
    curve->MarkCorners(50.0, false);
    EXPECT_EQ(curve->GetCount(), static_cast<uint32_t>(turns + 1));
    EXPECT_EQ(CountOfType(*curve, 2), turns + 1);
    EXPECT_EQ(curve->GetPoint(1), GPoint(points[4].x, points[4].y, 2));
    EXPECT_LE(curve->GetCapacity(), curve->GetCount() + GCurve::kShrinkSlack);
}

}  // namespace
