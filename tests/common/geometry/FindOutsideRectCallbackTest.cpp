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

}  // namespace
