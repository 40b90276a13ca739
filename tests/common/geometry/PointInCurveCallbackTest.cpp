// The winding-angle inside test, fed point by point as the segment walk would.
#include "common/geometry/PointInCurveCallback.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "common/geometry/GCurve.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Feeds the outline with the pen at its last point, then closes the sum at the first point.
PointInCurveCallback Wind(const std::vector<GVector>& outline, GIntPoint test) {
    PointInCurveCallback callback(test, 1e-5);
    callback.current = outline.back();
    for (const GVector& p : outline) {
        if (!callback.Point(p, GCurveCallback::kCurvePoint)) {
            return callback;
        }
    }
    callback.closing = 1;
    callback.Point(callback.start, GCurveCallback::kCurvePoint);
    return callback;
}

TEST(PointInCurveCallbackTest, SquareAroundTheTestPoint) {
    const std::vector<GVector> ccw = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const PointInCurveCallback inside = Wind(ccw, {400, 300});
    EXPECT_NEAR(inside.angleSum, kTwoPi, 1e-9);
    EXPECT_EQ(inside.result, GCurve::kInside);
    EXPECT_EQ(inside.orientation, GCurve::kCounterClockwise);

    const std::vector<GVector> cw = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
    const PointInCurveCallback clockwise = Wind(cw, {400, 300});
    EXPECT_NEAR(clockwise.angleSum, -kTwoPi, 1e-9);
    EXPECT_EQ(clockwise.result, GCurve::kInside);
    EXPECT_EQ(clockwise.orientation, GCurve::kClockwise);

    const PointInCurveCallback outside = Wind(ccw, {1400, 300});
    EXPECT_NEAR(outside.angleSum, 0.0, 1e-9);
    EXPECT_EQ(outside.result, GCurve::kOutside);
}

TEST(PointInCurveCallbackTest, OnlyTheSegmentItselfIsTheOutline) {
    // From (0,0) to (1000,0): (500,0) lies on the segment and ends the walk; (-500,0) lies
    // on its extension behind the previous point and is an ordinary outside point.
    const std::vector<GVector> triangle = {{0, 0}, {1000, 0}, {500, 800}};
    PointInCurveCallback onSegment(GIntPoint(500, 0), 1e-5);
    onSegment.current = GVector(500, 800);
    EXPECT_TRUE(onSegment.Point({0, 0}, 2));
    EXPECT_FALSE(onSegment.Point({1000, 0}, 2));
    EXPECT_EQ(onSegment.result, GCurve::kOnOutline);

    EXPECT_EQ(Wind(triangle, {-500, 0}).result, GCurve::kOutside);
    EXPECT_EQ(Wind(triangle, {1500, 0}).result, GCurve::kOutside);
    EXPECT_EQ(Wind(triangle, {1000, 0}).result, GCurve::kOnOutline);
}

TEST(PointInCurveCallbackTest, JumpAcrossTwoQuadrantsAddsThePreviousDirectionFirst) {
    // Seen from the origin the outline turns +80 degrees inside one quadrant (from (1000,87)
    // to (87,1000)) and then +177 degrees in one step to the opposite quadrant. A single
    // atan2 from the stored direction would wrap that 257-degree turn to -103.
    const std::vector<GVector> outline = {{1000, 87}, {87, 1000}, {-139, -990}, {1000, -500}};
    const PointInCurveCallback winding = Wind(outline, {0, 0});
    EXPECT_NEAR(winding.angleSum, kTwoPi, 1e-9);
    EXPECT_EQ(winding.result, GCurve::kInside);
    EXPECT_EQ(winding.orientation, GCurve::kCounterClockwise);
}

}  // namespace
