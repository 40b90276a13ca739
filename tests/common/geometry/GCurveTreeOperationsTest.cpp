// Whole-tree operations: copy, transform, rectangles, removing small curves, orienting
// contours, the hit test and joining open curves.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "tests/support/CurveTestKit.h"

using curvetest::Add;
using curvetest::LinkFault;
using curvetest::Polygon;
using curvetest::PositionsText;
using curvetest::Rectangle;
using curvetest::Shape;
using curvetest::Square;

namespace {

GCurveTree* Child(GCurveTree* node) {
    return node->children->next;
}

TEST(GCurveTreeOperationsTest, CopyIsDeepWithNewIdsAndTheSameTags) {
    GCurveTree head;
    head.tag = 77;
    Add(head, Square(0, 0, 1000), 1);
    Add(head, Square(100, 100, 100), 2);
    Add(head, Square(5000, 0, 100), 3);
    GCurveTree owner;
    GCurveTree* copy = head.Copy(&owner);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shape(copy), "1(2) 3");
    EXPECT_EQ(copy->tag, 77);
    EXPECT_EQ(copy->parent, &owner);
    EXPECT_EQ(copy->next->parent, &owner);
    EXPECT_EQ(LinkFault(copy->next->children, copy->next), "");
    EXPECT_NE(copy->next->id, head.next->id);
    EXPECT_NE(copy->next->curve.get(), head.next->curve.get());
    // The copy's curves are its own.
    GMatrix shift;
    shift.SetTranslation(10, 0);
    copy->Transform(shift);
    EXPECT_EQ(head.GetBoundRect(), GRect(0, 1000, 5100, 0));
    EXPECT_EQ(copy->GetBoundRect(), GRect(10, 1000, 5110, 0));
    delete copy;

    // Asked of a node, it gives an empty head.
    GCurveTree* none = head.next->Copy(nullptr);
    EXPECT_EQ(none->next, none);
    delete none;
}

TEST(GCurveTreeOperationsTest, TransformReachesEveryLevelAndRectanglesOnlyTheRing) {
    GCurveTree head;
    Add(head, Square(0, 0, 1000), 1);
    Add(head, Square(100, 100, 100), 2);
    Add(head, Polygon({{2000, 0}, {3000, 500}}, false), 3);
    GMatrix scale;
    scale.SetScale(2.0, 3.0);
    head.Transform(scale);
    EXPECT_EQ(PositionsText(*head.next->curve), "0,0 2000,0 2000,3000 0,3000");
    EXPECT_EQ(PositionsText(*Child(head.next)->curve), "200,300 400,300 400,600 200,600");
    EXPECT_EQ(head.GetBoundRect(), GRect(0, 3000, 6000, 0));
    EXPECT_EQ(head.next->children->GetBoundRect(), GRect(200, 600, 400, 300));
    // Asked of a node rather than a head, and of an empty ring: all zero.
    EXPECT_EQ(head.next->GetBoundRect(), GRect());
    EXPECT_EQ(GCurveTree().GetBoundRect(), GRect());
}

TEST(GCurveTreeOperationsTest, OutlineRectangleFollowsTheFlattenedArcs) {
    GCurveTree head;
    // A half disc: the arc from (1000, 0) through (700, 714) to (-1000, 0) rises to about
    // y = 1000, above all three of its points. Only the outline rectangle sees that.
    GCurve* halfDisc = new GCurve(GCurve::kTypeTyped, true);
    halfDisc->AddPoint(GPoint(1000, 0, kPointCorner));
    halfDisc->AddPoint(GPoint(700, 714, kPointArc));
    halfDisc->AddPoint(GPoint(-1000, 0, kPointCorner));
    Add(head, halfDisc, 1);
    EXPECT_EQ(head.GetBoundRect(), GRect(-1000, 714, 1000, 0));
    const GRect outline = head.GetOutlineRect();
    EXPECT_EQ(outline.left, -1000);
    EXPECT_EQ(outline.right, 1000);
    EXPECT_GE(outline.top, 990);
    EXPECT_LE(outline.top, 1000);
}

TEST(GCurveTreeOperationsTest, RemoveSmallCurvesDeletesWholeSubtreesAndEmptiedRings) {
    GCurveTree head;
    Add(head, Rectangle(0, 0, 900, 500), 1);
    Add(head, Rectangle(10, 10, 100, 100), 2);
    Add(head, Rectangle(2000, 0, 900, 1200), 3);
    Add(head, Rectangle(2010, 10, 100, 100), 4);
    Add(head, Rectangle(5000, 0, 5000, 5000), 5);
    Add(head, Rectangle(5100, 100, 1000, 999), 6);
    ASSERT_EQ(Shape(&head), "1(2) 3(4) 5(6)");
    head.RemoveSmallCurves(1000);
    EXPECT_EQ(Shape(&head), "3 5(6)");
    EXPECT_EQ(head.next->children, nullptr);
    EXPECT_EQ(LinkFault(&head, nullptr), "");
}

TEST(GCurveTreeOperationsTest, OrientContoursAlternatesFromLevelToLevel) {
    GCurveTree head;
    auto clockwise = [](int32_t left, int32_t size) {
        return Polygon(
            {{left, left}, {left, left + size}, {left + size, left + size}, {left + size, left}});
    };
    Add(head, clockwise(0, 1000), 1);
    Add(head, Square(100, 100, 800), 2);
    Add(head, clockwise(200, 600), 3);
    Add(head, Square(300, 300, 400), 4);
    // An open curve and what lies below it are left alone.
    GCurveTree* open = Add(head, Square(5000, 5000, 1000), 5);
    GCurveTree* underOpen = Add(head, clockwise(5100, 100), 6);
    open->curve->SetClosed(false);
    ASSERT_EQ(Shape(&head), "1(2(3(4))) 5(6)");

    EXPECT_TRUE(head.OrientContours(0, true));
    GCurveTree* level = head.next;
    for (uint8_t expected : {1, 0, 1, 0}) {
        EXPECT_EQ(level->curve->GetDirection(), expected) << level->tag;
        level = level->children != nullptr ? Child(level) : nullptr;
    }
    EXPECT_EQ(underOpen->curve->GetDirection(), GCurve::kClockwise);

    // Without alternate every level gets the same direction.
    EXPECT_TRUE(head.OrientContours(1, false));
    for (level = head.next; level != nullptr;
         level = level->children != nullptr ? Child(level) : nullptr) {
        EXPECT_EQ(level->curve->GetDirection(), GCurve::kClockwise) << level->tag;
    }
}

TEST(GCurveTreeOperationsTest, FindCurveAtFindsTheInnermostCurveAndLetsCloserOpenCurvesWin) {
    GCurveTree head;
    // L shape: its notch is the upper right quarter of the 2000 square.
    Add(head, Polygon({{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}), 1);
    Add(head, Square(200, 200, 200), 2);
    Add(head, Polygon({{500, 800}, {1500, 800}}, false), 3);
    ASSERT_EQ(Shape(&head), "1(2) 3");
    const struct {
        int32_t x, y;
        bool distanceForClosed;
        int32_t tag;  // -1: none
        int32_t code;
    } cases[] = {
        {1000, 500, false, 1, 0},    // inside the L, in line with an edge of the notch
        {300, 300, false, 2, 0},     // inside the nested square
        {1000, 1500, false, 1, 2},   // on the notch's edge
        {1500, 1500, false, -1, 1},  // in the notch: outside
        {1500, 1500, true, -1, 1},   // too far from any outline
        {1500, 1030, true, 1, 2},    // near the notch's floor
        {1200, 810, false, 3, 2},    // inside the L, but the open line is closer
        {9000, 9000, false, -1, 1},  // far outside everything
    };
    for (const auto& c : cases) {
        double distance = 50.0;
        int32_t code = -5;
        GCurveTree* found =
            head.FindCurveAt(c.x, c.y, &distance, 100.0, c.distanceForClosed, &code);
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(found != nullptr ? found->tag : -1, c.tag);
        EXPECT_EQ(code, c.code);
    }
}

TEST(GCurveTreeOperationsTest, ConnectCurvesJoinsNearEndsReversingWhereNeeded) {
    const struct {
        GCurve* (*first)();
        GCurve* (*second)();
        const char* joined;
    } cases[] = {
        // The second curve's first point meets the first's last: it is reversed, then the
        // first follows backwards.
        {[] {
             return Polygon({{0, 0}, {1000, 0}}, false);
         },
         [] {
             return Polygon({{1040, 0}, {2000, 0}}, false);
         },
         "2000,0 1040,0 1000,0 0,0"},
        {[] {
             return Polygon({{0, 0}, {1000, 0}}, false);
         },
         [] {
             return Polygon({{2000, 0}, {1040, 0}}, false);
         },
         "2000,0 1040,0 1000,0 0,0"},
        {[] {
             return Polygon({{1000, 0}, {0, 0}}, false);
         },
         [] {
             return Polygon({{1040, 0}, {2000, 0}}, false);
         },
         "2000,0 1040,0 1000,0 0,0"},
        {[] {
             return Polygon({{1000, 0}, {0, 0}}, false);
         },
         [] {
             return Polygon({{2000, 0}, {1040, 0}}, false);
         },
         "2000,0 1040,0 1000,0 0,0"},
        // A shared end point is not repeated.
        {[] {
             return Polygon({{0, 0}, {1000, 0}}, false);
         },
         [] {
             return Polygon({{1000, 0}, {2000, 0}}, false);
         },
         "2000,0 1000,0 0,0"},
    };
    for (const auto& c : cases) {
        GCurveTree head;
        Add(head, c.first(), 1);
        Add(head, c.second(), 2);
        Add(head, Square(5000, 5000, 10), 3);
        EXPECT_TRUE(head.ConnectCurves(50));
        uint32_t open = 0;
        uint32_t closed = 0;
        uint32_t points = 0;
        head.CountCurves(&open, &closed, &points);
        EXPECT_EQ(open, 1u);
        EXPECT_EQ(closed, 1u);
        EXPECT_EQ(PositionsText(*head.next->curve), c.joined);
    }
}

TEST(GCurveTreeOperationsTest, ConnectCurvesMeasuresEndsFurtherApartThanInt32Reaches) {
    // Fuzz regression curve_tree/connect-ends-2-31-apart: with the greatest distance, ends
    // exactly 2^31 apart join; the distance found no longer passes through int32.
    GCurveTree head;
    Add(head, Polygon({{INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MAX}}, false), 1);
    Add(head, Polygon({{0, INT32_MAX}, {5, INT32_MAX}}, false), 2);
    EXPECT_TRUE(head.ConnectCurves(INT32_MAX));
    ASSERT_EQ(head.next->next, &head) << "one curve left";
    EXPECT_EQ(PositionsText(*head.next->curve),
              "5,2147483647 0,2147483647 -2147483648,2147483647 -2147483648,-2147483648");
}

TEST(GCurveTreeOperationsTest, ConnectCurvesClosesACurveWhoseEndsMeetAndNestsIt) {
    for (int32_t gap : {51, 52}) {
        GCurveTree head;
        Add(head, Square(400, 400, 100), 1);
        Add(head, Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, gap}}, false), 2);
        EXPECT_TRUE(head.ConnectCurves(50));
        // The test allows the distance plus one.
        const bool closes = gap == 51;
        EXPECT_EQ(Shape(&head), closes ? "2(1)" : "2 1");
        EXPECT_EQ(head.next->curve->IsClosed(), closes);
    }
}

TEST(GCurveTreeOperationsTest, ConnectCurvesKeepsWhatWasNestedUnderAnAbsorbedCurve) {
    GCurveTree head;
    // A contour with a nested one, opened afterwards (as the point editor can).
    GCurveTree* opened = Add(head, Square(0, 0, 1000), 1);
    Add(head, Square(100, 100, 100), 2);
    opened->curve->SetClosed(false);
    // Its last point (0, 1000) lies 30 from this line's start.
    Add(head, Polygon({{30, 1000}, {30, 3000}}, false), 3);
    ASSERT_EQ(Shape(&head), "1(2) 3");
    EXPECT_TRUE(head.ConnectCurves(50));
    // The joined curve (now starting at the open square's corner) sorts first.
    EXPECT_EQ(Shape(&head), "3 2");
    EXPECT_EQ(PositionsText(*head.next->curve), "30,3000 30,1000 0,1000 1000,1000 1000,0 0,0");
    EXPECT_EQ(LinkFault(&head, nullptr), "");
}

}  // namespace
