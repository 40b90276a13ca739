// Bounding rectangle of a walked curve through a matrix.
#include "common/geometry/FindOutsideRectCallback.h"

#include <gtest/gtest.h>

#include <numbers>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

namespace {

TEST(FindOutsideRectCallbackTest, RectangleAndExtremeIndicesThroughTheMatrix) {
    GCurve triangle(GCurve::kTypeTyped, true);
    triangle.AddPoint(GPoint(0, 0, kPointCorner));
    triangle.AddPoint(GPoint(1000, 0, kPointCorner));
    triangle.AddPoint(GPoint(0, 2000, kPointCorner));

    FindOutsideRectCallback plain;
    EXPECT_EQ(plain.left, 2147483647);
    EXPECT_EQ(plain.bottom, 2147483647);
    ASSERT_TRUE(triangle.RunThroughSegments(false, plain));
    EXPECT_EQ(GRect(plain.left, plain.top, plain.right, plain.bottom), GRect(0, 2000, 1000, 0));

    // A quarter turn counter-clockwise: (x, y) becomes (-y, x), rounded.
    FindOutsideRectCallback turned;
    GMatrix quarter;
    quarter.SetRotation(std::numbers::pi / 2);
    turned.matrix = quarter;
    ASSERT_TRUE(triangle.RunThroughSegments(false, turned));
    EXPECT_EQ(GRect(turned.left, turned.top, turned.right, turned.bottom),
              GRect(-2000, 1000, 0, 0));
    EXPECT_EQ(turned.extremeIndex[0], 2);  // left: (0, 2000) becomes (-2000, 0)
    EXPECT_EQ(turned.extremeIndex[1], 0);  // right: x = 0 first reached by point 0
    EXPECT_EQ(turned.extremeIndex[2], 0);  // bottom
    EXPECT_EQ(turned.extremeIndex[3], 1);  // top: (1000, 0) becomes (0, 1000)
    // The pen stays in curve coordinates.
    EXPECT_EQ(turned.current, GVector(0, 2000));
}

TEST(FindOutsideRectCallbackTest, PointsAtTheInt32EndsSetEverySide) {
    // Fuzz regression curve_walk/all-points-at-int32-min: top and right once started at
    // -2147483647, so a point at -2147483648 never moved them.
    for (int32_t end : {INT32_MIN, INT32_MAX}) {
        GCurve curve(GCurve::kTypeTyped, true);
        curve.AddPoint(GPoint(end, end, kPointCorner));
        curve.AddPoint(GPoint(end, end, kPointArc));
        curve.AddPoint(GPoint(end, end, kPointUnclassified));
        FindOutsideRectCallback rect;
        ASSERT_TRUE(curve.RunThroughSegments(false, rect));
        EXPECT_EQ(GRect(rect.left, rect.top, rect.right, rect.bottom), GRect(end, end, end, end));
        for (int32_t side : {0, 1, 2, 3}) {
            EXPECT_EQ(rect.extremeIndex[side], 0) << end << " side " << side;
        }
        EXPECT_EQ(curve.GetOutlineRect(), GRect(end, end, end, end));
    }
}

}  // namespace
