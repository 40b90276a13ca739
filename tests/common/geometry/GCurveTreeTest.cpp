// Nodes, rings, their sort order and the insertion of curves by nesting.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "tests/support/CurveTestKit.h"

using curvetest::Add;
using curvetest::LinkFault;
using curvetest::Polygon;
using curvetest::Rectangle;
using curvetest::Shape;
using curvetest::Square;

namespace {

struct Placed {
    int32_t tag;
    int32_t left, bottom, size;
};

// Builds a tree from squares in the given order and returns its shape.
std::string NestSquares(const std::vector<Placed>& squares) {
    GCurveTree head;
    for (const Placed& s : squares) {
        Add(head, Square(s.left, s.bottom, s.size), s.tag);
    }
    EXPECT_EQ(LinkFault(&head, nullptr), "");
    return Shape(&head);
}

TEST(GCurveTreeTest, NestingGivesTheSameTreeInAnyInsertionOrder) {
    const Placed outer{1, 0, 0, 1000};
    const Placed middle{2, 100, 100, 800};
    const Placed inner{3, 200, 200, 600};
    const Placed besideInner{4, 150, 150, 20};
    const Placed apart{5, 2000, 0, 100};
    const std::string expected = "1(2(4 3)) 5";
    EXPECT_EQ(NestSquares({outer, middle, inner, besideInner, apart}), expected);
    EXPECT_EQ(NestSquares({inner, besideInner, middle, outer, apart}), expected);
    EXPECT_EQ(NestSquares({apart, besideInner, outer, inner, middle}), expected);
    EXPECT_EQ(NestSquares({middle, apart, inner, outer, besideInner}), expected);
}

TEST(GCurveTreeTest, AContourAdoptsEverySiblingItContains) {
    GCurveTree head;
    Add(head, Square(100, 100, 100), 1);
    Add(head, Square(300, 100, 100), 2);
    Add(head, Square(2000, 100, 100), 3);
    Add(head, Square(600, 600, 100), 4);
    GCurveTree* around = Add(head, Square(0, 0, 1000), 5);
    EXPECT_EQ(Shape(&head), "5(1 2 4) 3");
    EXPECT_EQ(LinkFault(&head, nullptr), "");
    EXPECT_EQ(around->parent, nullptr);
    EXPECT_EQ(around->children->next->parent, around);
}

TEST(GCurveTreeTest, SiblingsAreSortedByLeftThenBottomEdgeAndEqualKeysKeepTheirOrder) {
    GCurveTree head;
    Add(head, Square(500, 0, 100), 1);
    Add(head, Square(0, 900, 100), 2);
    Add(head, Square(0, 100, 100), 3);
    // Open curves never nest, so these two share a key without one containing the other.
    Add(head, Polygon({{250, 50}, {400, 300}}, false), 4);
    Add(head, Polygon({{250, 50}, {300, 400}}, false), 5);
    EXPECT_EQ(Shape(&head), "3 2 4 5 1");
}

TEST(GCurveTreeTest, OverlappingContoursStaySiblings) {
    GCurveTree head;
    Add(head, Square(500, 500, 1000), 2);
    Add(head, Square(0, 0, 1000), 1);
    EXPECT_EQ(Shape(&head), "1 2");
}

TEST(GCurveTreeTest, OpenCurvesAreNeverNestedAndNeverTakeChildren) {
    GCurveTree head;
    Add(head, Polygon({{100, 100}, {900, 100}, {900, 900}, {100, 900}}, false), 1);
    Add(head, Square(0, 0, 1000), 2);
    Add(head, Square(400, 400, 100), 3);
    Add(head, Polygon({{450, 450}, {460, 460}}, false), 4);
    EXPECT_EQ(Shape(&head), "2(3) 1 4");
}

TEST(GCurveTreeTest, AnIdenticalCurveGoesToTheDuplicatesRingWhenThereIsOne) {
    GCurveTree head;
    GCurveTree duplicates;
    GCurveTree* first = Add(head, Square(0, 0, 1000), 1, &duplicates);
    GCurveTree* second = Add(head, Square(0, 0, 1000), 2, &duplicates);
    EXPECT_EQ(Shape(&head), "1=2");
    EXPECT_EQ(Shape(&duplicates), "2");
    EXPECT_EQ(first->duplicateTag, 2);
    EXPECT_EQ(second->duplicateTag, -1);

    // The same outline starting elsewhere and running the other way is identical too.
    Add(head, Polygon({{1000, 1000}, {1000, 0}, {0, 0}, {0, 1000}}), 3, &duplicates);
    EXPECT_EQ(Shape(&duplicates), "2 3");
    EXPECT_EQ(first->duplicateTag, 3);
}

TEST(GCurveTreeTest, WithoutDuplicatesRingTheEarlierIdenticalCurveMovesUnderTheLaterOne) {
    GCurveTree head;
    Add(head, Square(0, 0, 1000), 1);
    Add(head, Square(0, 0, 1000), 2);
    EXPECT_EQ(Shape(&head), "2(1)");
}

TEST(GCurveTreeTest, CurvesWithTypedPointsNestByTheirFlattenedOutline) {
    GCurveTree head;
    // A circle of radius 1000 about (0, 0) from two arcs.
    GCurve* circle = new GCurve(GCurve::kTypeTyped, true);
    circle->AddPoint(GPoint(1000, 0, kPointCorner));
    circle->AddPoint(GPoint(0, 1000, kPointArc));
    circle->AddPoint(GPoint(-1000, 0, kPointCorner));
    circle->AddPoint(GPoint(0, -1000, kPointArc));
    Add(head, circle, 1);
    // Inside the circle's rectangle but outside the circle, in its lower left corner.
    Add(head, Square(-990, -990, 100), 2);
    // Inside the circle.
    Add(head, Square(-100, -100, 200), 3);
    EXPECT_EQ(Shape(&head), "1(3) 2");
}

TEST(GCurveTreeTest, AddCurveRefusesACurveWithoutPoints) {
    GCurveTree head;
    Add(head, Square(0, 0, 100), 1);
    // The refused curve is deleted by the tree (the leak checker would see it otherwise).
    EXPECT_EQ(head.AddCurve(new GCurve(GCurve::kTypeTyped, true), 2), nullptr);
    EXPECT_EQ(head.AddCurve(new GCurve(GCurve::kTypeTyped, false), 3), nullptr);
    EXPECT_EQ(Shape(&head), "1");
}

TEST(GCurveTreeTest, AddCurveWithoutCurveGivesANodeLinkedNowhere) {
    GCurveTree head;
    GCurveTree* node = head.AddCurve(nullptr, 7);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->next, node);
    EXPECT_EQ(node->tag, 7);
    EXPECT_EQ(head.next, &head);
    delete node;
}

TEST(GCurveTreeTest, IdsComeFromOneCounterThatNeverHandsOutZero) {
    const uint32_t saved = GCurveTree::GetNextId();
    GCurveTree::SetNextId(0xFFFFFFFEu);
    GCurveTree a;
    GCurveTree b;
    GCurveTree c;
    EXPECT_EQ(a.id, 0xFFFFFFFEu);
    EXPECT_EQ(b.id, 0xFFFFFFFFu);
    EXPECT_EQ(c.id, 1u);
    GCurveTree given(12345);
    EXPECT_EQ(given.id, 12345u);
    EXPECT_EQ(GCurveTree::GetNextId(), 2u);
    GCurveTree::SetNextId(0);
    EXPECT_EQ(GCurveTree::GetNextId(), 1u);
    GCurveTree::SetNextId(saved);
}

TEST(GCurveTreeTest, ReinsertNestsTheOldChildrenAmongSiblingsThatMovedIn) {
    GCurveTree head;
    Add(head, Square(100, 100, 100), 1);
    Add(head, Square(3000, 0, 100), 4);
    // A contour with a nested one, built in another tree.
    GCurveTree elsewhere;
    GCurveTree* big = Add(elsewhere, Square(0, 0, 1000), 2);
    Add(elsewhere, Square(50, 50, 500), 3);
    ASSERT_EQ(Shape(&elsewhere), "2(3)");

    head.Reinsert(big, nullptr, nullptr);
    EXPECT_EQ(Shape(&head), "2(3(1)) 4");
    EXPECT_EQ(Shape(&elsewhere), "");
    EXPECT_EQ(LinkFault(&head, nullptr), "");

    // Nothing moves in: the old children come back as they were.
    GCurveTree other;
    other.Reinsert(big, nullptr, nullptr);
    EXPECT_EQ(Shape(&other), "2(3(1))");
    EXPECT_EQ(LinkFault(&other, nullptr), "");
}

TEST(GCurveTreeTest, InsertKeepsTheSubtreeAndInsertAllMovesAWholeRing) {
    GCurveTree source;
    Add(source, Square(0, 0, 1000), 1);
    Add(source, Square(100, 100, 100), 2);
    Add(source, Square(5000, 0, 1000), 3);
    ASSERT_EQ(Shape(&source), "1(2) 3");

    GCurveTree target;
    Add(target, Square(-1000, -1000, 10000), 9);
    Add(target, Square(400, 400, 100), 4);
    target.InsertAll(&source);
    EXPECT_EQ(Shape(&source), "");
    // Contours that lie inside an inserted one join its own children ring, sorted.
    EXPECT_EQ(Shape(&target), "9(1(2 4) 3)");
    EXPECT_EQ(LinkFault(&target, nullptr), "");
}

TEST(GCurveTreeTest, DeletingAHeadDeletesEverythingBelowItAlsoWhenDeeplyNested) {
    auto* head = new GCurveTree;
    // Deep enough that deleting level by level through recursion would be a risk.
    const int32_t levels = 20000;
    for (int32_t level = 0; level < levels; ++level) {
        const int32_t corner = 10 * (levels - level);
        Add(*head, Square(corner, corner, 20 * level + 10, GCurve::kTypePolyline), level);
    }
    GCurveTree* node = head->next;
    int32_t depth = 0;
    while (node != head && node->children != nullptr) {
        ++depth;
        node = node->children->next;
    }
    EXPECT_EQ(depth, levels - 1);
    delete head;
}

TEST(GCurveTreeTest, ACurveThatLostItsPointsIsMovedAndCopiedRatherThanDropped) {
    GCurveTree source;
    Add(source, Square(500, 500, 100), 1);
    GCurveTree* emptied = Add(source, Square(0, 0, 100), 2);
    Add(source, Square(50, 50, 10), 3);
    ASSERT_EQ(Shape(&source), "2(3) 1");
    while (!emptied->curve->IsEmpty()) {
        emptied->curve->DeletePoint(-1);
    }
    // Without points it has no sort key of its own: rather than being lost, it is linked at
    // the end of the ring as the ring stands then, with what was nested under it.
    GCurveTree* copy = source.Copy(nullptr);
    EXPECT_EQ(Shape(copy), "2(3) 1");
    delete copy;
    GCurveTree target;
    Add(target, Square(3000, 0, 100), 4);
    target.InsertAll(&source);
    EXPECT_EQ(Shape(&target), "1 4 2(3)");
    EXPECT_EQ(LinkFault(&target, nullptr), "");
}

TEST(GCurveTreeTest, UnlinkMakesARingOfOne) {
    GCurveTree head;
    GCurveTree* a = Add(head, Square(0, 0, 10), 1);
    Add(head, Square(100, 0, 10), 2);
    a->Unlink();
    EXPECT_EQ(a->next, a);
    EXPECT_EQ(a->prev, a);
    EXPECT_EQ(Shape(&head), "2");
    delete a;
}

}  // namespace
