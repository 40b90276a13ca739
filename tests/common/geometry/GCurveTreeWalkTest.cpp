// The walks over a curve tree, the search by id and the counting.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/RandomGenerator15.h"
#include "tests/support/CurveTestKit.h"

using curvetest::Add;
using curvetest::Polygon;
using curvetest::Shape;
using curvetest::Square;

namespace {

// Records "tag@depth" per visit; can delete or unlink the node of one tag when it is visited.
class Recorder : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        visits.push_back(std::to_string(node->tag) + "@" + std::to_string(depth));
        if (node->tag == deleteTag) {
            delete node;
        } else if (node->tag == unlinkTag) {
            node->Unlink();
            unlinked = node;
        }
        return visits.size() != stopAfter;
    }
    std::string Joined() const {
        std::string text;
        for (const std::string& v : visits) {
            text += (text.empty() ? "" : " ") + v;
        }
        return text;
    }
    std::vector<std::string> visits;
    int32_t deleteTag = -1;
    int32_t unlinkTag = -1;
    size_t stopAfter = 0;
    GCurveTree* unlinked = nullptr;
};

// 1 (2 (3)) 4 (5)
void BuildSample(GCurveTree& head) {
    Add(head, Square(0, 0, 1000), 1);
    Add(head, Square(100, 100, 800), 2);
    Add(head, Square(200, 200, 100), 3);
    Add(head, Square(5000, 0, 1000), 4);
    Add(head, Square(5100, 100, 100), 5);
    ASSERT_EQ(Shape(&head), "1(2(3)) 4(5)");
}

TEST(GCurveTreeWalkTest, ChildrenFirstAndParentsFirst) {
    GCurveTree head;
    BuildSample(head);
    Recorder childrenFirst;
    EXPECT_TRUE(head.RunThrough(childrenFirst, true, 0));
    EXPECT_EQ(childrenFirst.Joined(), "3@2 2@1 1@0 5@1 4@0");
    Recorder parentsFirst;
    EXPECT_TRUE(head.RunThrough(parentsFirst, false, 0));
    EXPECT_EQ(parentsFirst.Joined(), "1@0 2@1 3@2 4@0 5@1");
}

TEST(GCurveTreeWalkTest, AFalseVisitEndsTheWholeWalk) {
    GCurveTree head;
    BuildSample(head);
    Recorder recorder;
    recorder.stopAfter = 2;
    EXPECT_FALSE(head.RunThrough(recorder, false, 0));
    EXPECT_EQ(recorder.Joined(), "1@0 2@1");
}

TEST(GCurveTreeWalkTest, AVisitMayDeleteOrUnlinkItsNode) {
    {
        // Deleting a parent during a parents-first walk takes its children with it; the walk
        // goes on with the next sibling.
        GCurveTree head;
        BuildSample(head);
        Recorder recorder;
        recorder.deleteTag = 1;
        EXPECT_TRUE(head.RunThrough(recorder, false, 0));
        EXPECT_EQ(recorder.Joined(), "1@0 4@0 5@1");
        EXPECT_EQ(Shape(&head), "4(5)");
    }
    {
        GCurveTree head;
        BuildSample(head);
        Recorder recorder;
        recorder.unlinkTag = 1;
        EXPECT_TRUE(head.RunThrough(recorder, false, 0));
        EXPECT_EQ(recorder.Joined(), "1@0 2@1 3@2 4@0 5@1");
        delete recorder.unlinked;
    }
    {
        // The same in travel order.
        GCurveTree head;
        BuildSample(head);
        Add(head, Square(9000, 0, 10), 6);
        Add(head, Square(9000, 5000, 10), 7);
        Recorder recorder;
        recorder.deleteTag = 1;
        EXPECT_TRUE(head.RunThroughTravelOrder(recorder, false, 0));
        // Everything but what lay under the deleted curve.
        EXPECT_EQ(recorder.visits.size(), 5u);
        EXPECT_EQ(Shape(&head), "4(5) 6 7");
    }
    {
        GCurveTree head;
        BuildSample(head);
        Recorder recorder;
        recorder.deleteTag = 2;
        EXPECT_TRUE(head.RunThrough(recorder, true, 0));
        EXPECT_EQ(recorder.Joined(), "3@2 2@1 1@0 5@1 4@0");
        EXPECT_EQ(Shape(&head), "1 4(5)");
    }
}

// Small squares at the corners of a 10000 square, their start points at the corners.
std::vector<std::string> TravelVisits(const std::vector<int32_t>& corners) {
    const int32_t xs[] = {0, 10000, 10000, 0};
    const int32_t ys[] = {0, 0, 10000, 10000};
    GCurveTree head;
    for (int32_t corner : corners) {
        Add(head, Square(xs[corner], ys[corner], 10), corner);
    }
    Recorder recorder;
    EXPECT_TRUE(head.RunThroughTravelOrder(recorder, false, 0));
    return recorder.visits;
}

TEST(GCurveTreeWalkTest, TravelOrderWalksAlongTheSidesOfASquare) {
    RandomGenerator15::FixTimeSeed(5);
    // Ring order (left, then bottom): corners 0, 3, 1, 2, which jumps across the diagonal.
    const std::vector<std::string> visits = TravelVisits({0, 2, 1, 3});
    ASSERT_EQ(visits.size(), 4u);
    for (size_t k = 1; k < visits.size(); ++k) {
        const int32_t from = std::stoi(visits[k - 1]);
        const int32_t to = std::stoi(visits[k]);
        EXPECT_EQ(std::abs(from - to) % 2, 1) << "diagonal step " << from << " to " << to;
    }
    RandomGenerator15::FixTimeSeed(std::nullopt);
}

TEST(GCurveTreeWalkTest, TravelOrderKeepsTheRingOrderOfThreeCurves) {
    // The ring order runs bottom, top, middle; a shorter way would take the middle second.
    GCurveTree head;
    Add(head, Square(0, 0, 10), 1);
    Add(head, Square(0, 10000, 10), 2);
    Add(head, Square(5, 5000, 10), 3);
    Recorder recorder;
    EXPECT_TRUE(head.RunThroughTravelOrder(recorder, false, 0));
    EXPECT_EQ(recorder.Joined(), "1@0 2@0 3@0");
    // A fourth curve makes the walk order them (closed curves: either way round is as short).
    Add(head, Square(10000, 10000, 10), 4);
    Recorder ordered;
    EXPECT_TRUE(head.RunThroughTravelOrder(ordered, false, 0));
    EXPECT_TRUE(ordered.Joined() == "1@0 3@0 2@0 4@0" || ordered.Joined() == "4@0 2@0 3@0 1@0")
        << ordered.Joined();
}

TEST(GCurveTreeWalkTest, TravelOrderSkipsCurvesWithoutPointsThatThePlainWalkVisits) {
    GCurveTree head;
    Add(head, Square(0, 0, 10), 1);
    GCurveTree* emptied = Add(head, Square(100, 0, 10), 2);
    Add(head, Square(200, 0, 10), 3);
    while (emptied->curve->GetCount() > 0) {
        emptied->curve->DeletePoint(0);
    }
    Recorder travel;
    EXPECT_TRUE(head.RunThroughTravelOrder(travel, true, 0));
    EXPECT_EQ(travel.Joined(), "1@0 3@0");
    Recorder plain;
    EXPECT_TRUE(head.RunThrough(plain, true, 0));
    EXPECT_EQ(plain.Joined(), "1@0 2@0 3@0");
}

TEST(GCurveTreeWalkTest, TravelOrderWalksTheChildrenOfEachCurve) {
    GCurveTree head;
    BuildSample(head);
    Recorder childrenFirst;
    EXPECT_TRUE(head.RunThroughTravelOrder(childrenFirst, true, 0));
    EXPECT_EQ(childrenFirst.Joined(), "3@2 2@1 1@0 5@1 4@0");
    Recorder parentsFirst;
    EXPECT_TRUE(head.RunThroughTravelOrder(parentsFirst, false, 0));
    EXPECT_EQ(parentsFirst.Joined(), "1@0 2@1 3@2 4@0 5@1");
}

TEST(GCurveTreeWalkTest, FindByIdSearchesTheWholeTree) {
    GCurveTree head;
    BuildSample(head);
    GCurveTree* innermost = head.next->children->next->children->next;
    ASSERT_EQ(innermost->tag, 3);
    EXPECT_EQ(head.FindById(innermost->id), innermost);
    EXPECT_EQ(head.FindById(head.prev->id)->tag, 4);
    EXPECT_EQ(head.FindById(0), nullptr);
    // Asked of a node instead of a head, it finds nothing.
    EXPECT_EQ(head.next->FindById(innermost->id), nullptr);
}

TEST(GCurveTreeWalkTest, CountCurvesAddsOpenClosedAndPoints) {
    GCurveTree head;
    BuildSample(head);
    Add(head, Polygon({{0, 5000}, {10, 5000}, {20, 5010}}, false), 6);
    uint32_t open = 1;
    uint32_t closed = 10;
    uint32_t points = 100;
    head.CountCurves(&open, &closed, &points);
    EXPECT_EQ(open, 2u);
    EXPECT_EQ(closed, 15u);
    EXPECT_EQ(points, 100u + 5 * 4 + 3);
}

}  // namespace

// Counts visits and remembers the deepest level and the last node's tag.
class DepthCounter : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        ++visits;
        deepest = std::max(deepest, depth);
        lastTag = node->tag;
        return true;
    }
    int64_t visits = 0;
    int32_t deepest = -1;
    int32_t lastTag = -1;
};

// A drawing of concentric outlines nests one level per outline: every walk, copy and edit of
// the tree must handle half a million levels, far more than the call stack holds frames.
TEST(GCurveTreeWalkTest, HalfAMillionNestedCurvesAreWalkedCopiedAndEdited) {
    constexpr int32_t kLevels = 500000;
    auto head = std::make_unique<GCurveTree>();
    // Innermost first: each square takes the previous one in, so building stays linear.
    for (int32_t k = 0; k < kLevels; ++k) {
        head->AddCurve(Square(-2 * k - 1, -2 * k - 1, 4 * k + 2), k);
    }
    DepthCounter parentsFirst;
    head->RunThrough(parentsFirst, false);
    EXPECT_EQ(parentsFirst.visits, kLevels);
    EXPECT_EQ(parentsFirst.deepest, kLevels - 1);
    EXPECT_EQ(parentsFirst.lastTag, 0);
    DepthCounter childrenFirst;
    head->RunThroughTravelOrder(childrenFirst, true);
    EXPECT_EQ(childrenFirst.visits, kLevels);
    EXPECT_EQ(childrenFirst.lastTag, kLevels - 1);

    std::unique_ptr<GCurveTree> copy(head->Copy(nullptr));
    ASSERT_NE(copy, nullptr);
    head.reset();
    uint32_t closed = 0;
    copy->CountCurves(nullptr, &closed, nullptr);
    EXPECT_EQ(closed, static_cast<uint32_t>(kLevels));

    GMatrix shift;
    shift.SetTranslation(1000, 0);
    copy->Transform(shift);
    copy->OrientContours(0, true);
    double distance = 0.5;
    int32_t code = 0;
    GCurveTree* innermost = copy->FindCurveAt(1000, 0, &distance, 100.0, false, &code);
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(innermost->tag, 0);
    // The inner half goes: each of those squares is less than kLevels wide.
    copy->RemoveSmallCurves(2 * kLevels);
    DepthCounter rest;
    copy->RunThrough(rest, true);
    EXPECT_EQ(rest.visits, kLevels / 2);
    EXPECT_EQ(rest.lastTag, kLevels - 1);
}
