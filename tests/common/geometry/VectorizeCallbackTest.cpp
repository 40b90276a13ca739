// Point-only copies of curves: the merge rule for nearly straight runs and the kinds kept.
#include "common/geometry/VectorizeCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

using curvetest::PointsOf;

namespace {

// Each row gives A, B and p, and whether p replaces B. In the second row the turn is
// atan(100/1000), about 5.7 degrees, and p is added. A rise of 30 turns by only 1.7 degrees but
// leaves B about 15 off the line from A to p, which is too far at a segment length of 1 and
// accepted at 100. The tolerance therefore follows the segment length as well as the angle.
TEST(VectorizeCallbackTest, MergeRuleForThreeFlattenedPoints) {
    // A and B are already in the result (type 0); p is the next flattened point.
    const struct {
        const char* name;
        double segLength;
        GVector a, b, p;
        bool merged;
    } cases[] = {
        {"straight on", 1.0, {0, 0}, {1000, 0}, {2000, 0}, true},
        {"turn of 5.7 degrees", 1.0, {0, 0}, {1000, 0}, {2000, 100}, false},
        {"turn below 2 degrees but 15 off the chord", 1.0, {0, 0}, {1000, 0}, {2000, 30}, false},
        {"turn below 2 degrees and close to the chord", 100.0, {0, 0}, {1000, 0}, {2000, 30}, true},
        {"both pieces short: a right angle merges", 10.0, {0, 0}, {5, 0}, {5, 5}, true},
        {"both pieces short but B far off the chord", 10.0, {0, 0}, {9, 0}, {0, 9}, false},
        {"p on B", 1.0, {0, 0}, {1000, 0}, {1000, 0}, true},
        // Angles are taken as they are: a straight run across the negative x axis turns by
        // almost 360 degrees.
        {"straight across the negative x axis", 1.0, {0, 0}, {-1000, 1}, {-2000, -1}, false},
    };
    for (const auto& c : cases) {
        // The source has no points and is never walked; the points are fed in by hand so that
        // nothing but the merge rule decides the result.
        GCurve source(GCurve::kTypeTyped, false);
        VectorizeCallback vectorize(source, c.segLength, true);
        vectorize.Point(c.a, GCurveCallback::kFlattenedPoint);
        vectorize.Point(c.b, GCurveCallback::kFlattenedPoint);
        EXPECT_TRUE(vectorize.Point(c.p, GCurveCallback::kFlattenedPoint));
        const std::vector<GPoint> points = PointsOf(*vectorize.GetResult());
        // A merge moves the last point onto p and adds none, so two points remain and the second
        // is p. Without a merge B stays and p becomes the third.
        if (c.merged) {
            EXPECT_EQ(points.size(), 2u) << c.name;
            EXPECT_EQ(points.back(), GPoint(static_cast<int32_t>(c.p.x),
                                            static_cast<int32_t>(c.p.y), kPointUnclassified))
                << c.name;
        } else {
            EXPECT_EQ(points.size(), 3u) << c.name;
        }
        // The current position follows p even when p was merged, so the next piece starts from the
        // right place.
        EXPECT_EQ(vectorize.current, c.p) << c.name;
    }
}

// With kinds kept, (3000, 0) finds only one type-0 point before it and all four points stay. With
// kinds dropped all points are type 0, so (2000, 0) replaces (1000, 0) and is itself replaced by
// (3000, 0).
TEST(VectorizeCallbackTest, OwnPointsStayAsCornersWhenKindsAreKept) {
    for (bool keepKinds : {true, false}) {
        GCurve source(GCurve::kTypeTyped, true);
        VectorizeCallback vectorize(source, 1.0, keepKinds);
        vectorize.Point({0, 0}, GCurveCallback::kCurvePoint);
        vectorize.Point({1000, 0}, GCurveCallback::kCurvePoint);
        vectorize.Point({2000, 0}, GCurveCallback::kFlattenedPoint);
        vectorize.Point({3000, 0}, GCurveCallback::kFlattenedPoint);
        const std::vector<GPoint> points = PointsOf(*vectorize.GetResult());
        if (keepKinds) {
            // Merging needs two type-0 points before the new one.
            EXPECT_EQ(points,
                      (std::vector<GPoint>{{0, 0, 2}, {1000, 0, 2}, {2000, 0, 0}, {3000, 0, 0}}));
        } else {
            EXPECT_EQ(points, (std::vector<GPoint>{{0, 0, 0}, {3000, 0, 0}}));
        }
        // Whether the result is closed comes from the source, but its type does not: a typed
        // source still gives a polyline.
        EXPECT_TRUE(vectorize.GetResult()->IsClosed());
        EXPECT_EQ(vectorize.GetResult()->GetType(), GCurve::kTypePolyline);
    }
}

TEST(VectorizeCallbackTest, WalkedCurveKeepsItsOwnPointsAndRoundsThroughTheMatrix) {
    // Corner, arc middle, corner: a half circle of radius 1000 and the diameter back.
    GCurve source(GCurve::kTypeTyped, true);
    source.AddPoint(GPoint(-1000, 0, kPointCorner));
    source.AddPoint(GPoint(0, 1000, kPointArc));
    source.AddPoint(GPoint(1000, 0, kPointCorner));
    VectorizeCallback vectorize(source, 500.0, true);
    ASSERT_TRUE(source.RunThroughSegments(false, vectorize));
    const std::vector<GPoint> points = PointsOf(*vectorize.GetResult());
    // The half circle is about 3142 long, so pieces near 500 make six of them and seven points.
    // The arc middle falls on index 3, and the closing diameter adds no point of its own.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), GPoint(-1000, 0, kPointCorner));
    EXPECT_EQ(points[3], GPoint(0, 1000, kPointUnclassified));  // made by flattening
    EXPECT_EQ(points.back(), GPoint(1000, 0, kPointCorner));

    GMatrix third;
    third.SetScale(1.0 / 3.0, 1.0 / 3.0);
    VectorizeCallback scaled(source, 100.0, false);
    // The matrix has to be set before the walk, because the result is built while the points
    // arrive. 1000 / 3 is 333.33 and is stored as 333.
    scaled.SetMatrix(third);
    ASSERT_TRUE(source.RunThroughSegments(true, scaled));
    EXPECT_EQ(PointsOf(*scaled.GetResult()),
              (std::vector<GPoint>{{-333, 0, 0}, {0, 333, 0}, {333, 0, 0}}));
}

TEST(VectorizeCallbackTest, TakenResultBelongsToTheCaller) {
    GCurve source(GCurve::kTypeTyped, false);
    source.AddPoint(GPoint(0, 0, kPointCorner));
    source.AddPoint(GPoint(10, 0, kPointCorner));
    std::unique_ptr<GCurve> taken;
    {
        // The callback lives in an inner block so that it is destroyed before the taken curve is
        // read; the curve must outlive it. Once the result is taken, a further point is refused
        // with false.
        VectorizeCallback vectorize(source, 1.0, true);
        ASSERT_TRUE(source.RunThroughSegments(false, vectorize));
        taken.reset(vectorize.TakeResult());
        EXPECT_EQ(vectorize.GetResult(), nullptr);
        EXPECT_FALSE(vectorize.Point({5, 5}, GCurveCallback::kCurvePoint));
    }
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetCount(), 2u);
    EXPECT_FALSE(taken->IsClosed());
}

}  // namespace
