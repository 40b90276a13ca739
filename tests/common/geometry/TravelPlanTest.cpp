// Travel orders planned ahead for whole trees: the walk visits what it visits without the plan,
// reports the same progress from its own thread, and orders a level changed since the plan
// itself.
#include "common/geometry/TravelPlan.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/Progress.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/geometry/Travel.h"
#include "tests/support/CurveTestKit.h"

using curvetest::Add;
using curvetest::Square;

namespace {

// One log of what a walk does, in order: the progress it reports and the curves it visits.
// Everything must come from the walking thread.
class WalkLog : public ProgressSink, public GRunThroughCallback {
public:
    void Begin(uint32_t, int32_t total) override { Note("begin " + std::to_string(total)); }
    void SetPosition(int32_t position) override { Note("at " + std::to_string(position)); }
    void End() override { Note("end"); }
    bool Visit(GCurveTree* node, int32_t depth) override {
        Note(std::to_string(node->tag) + "@" + std::to_string(depth));
        return true;
    }

    std::vector<std::string> events;
    int32_t fromOtherThreads = 0;

private:
    void Note(std::string event) {
        fromOtherThreads += std::this_thread::get_id() == walker_ ? 0 : 1;
        events.push_back(std::move(event));
    }
    std::thread::id walker_ = std::this_thread::get_id();
};

// Small closed squares at random in a square, tagged from tag on (open curves would stay at
// the top of the tree).
void AddSquares(GCurveTree& head, std::mt19937& random, int32_t left, int32_t size, int32_t count,
                int32_t& tag) {
    for (int32_t k = 0; k < count; ++k) {
        const int32_t x = left + static_cast<int32_t>(random() % static_cast<uint32_t>(size));
        const int32_t y = left + static_cast<int32_t>(random() % static_cast<uint32_t>(size));
        Add(head, Square(x, y, 40), tag++);
    }
}

// A frame holding 230 squares and a smaller frame of 120 squares, beside 80 loose squares:
// levels of one, two and three blocks.
void BuildNestedLevels(GCurveTree& head, uint32_t seed) {
    std::mt19937 random(seed);
    int32_t tag = 1;
    Add(head, Square(0, 0, 100000), tag++);
    Add(head, Square(60000, 60000, 30000), tag++);
    AddSquares(head, random, 1000, 50000, 230, tag);
    AddSquares(head, random, 61000, 25000, 120, tag);
    AddSquares(head, random, 200000, 90000, 80, tag);
}

class TravelPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomGenerator15::FixTimeSeed(5);
        Travel::SetWorkerCount(4);
        SetProgressSink(&log);
        BuildNestedLevels(trees[0], 1);
        BuildNestedLevels(trees[1], 2);
    }
    void TearDown() override {
        SetProgressSink(nullptr);
        Travel::SetWorkerCount(std::nullopt);
        RandomGenerator15::FixTimeSeed(std::nullopt);
    }

    // Walks both trees children first, with the plan or without; returns the log.
    std::vector<std::string> Walk(TravelPlan* plan) {
        log.events.clear();
        for (GCurveTree& tree : trees) {
            EXPECT_TRUE(tree.RunThroughTravelOrder(log, true, 0, plan));
        }
        return log.events;
    }

    WalkLog log;
    GCurveTree trees[2];
};

TEST_F(TravelPlanTest, WalkWithThePlanVisitsAndReportsAsWithout) {
    const std::vector<std::string> unplanned = Walk(nullptr);
    TravelPlan plan;
    for (const GCurveTree& tree : trees) {
        plan.AddTree(&tree);
    }
    plan.Start();
    EXPECT_EQ(Walk(&plan), unplanned);
    EXPECT_EQ(log.fromOtherThreads, 0);
    // The levels of the frames were ordered, each with its progress.
    EXPECT_EQ(std::count(unplanned.begin(), unplanned.end(), "begin 231"), 2);
    EXPECT_EQ(std::count(unplanned.begin(), unplanned.end(), "begin 120"), 2);
    EXPECT_EQ(std::count(unplanned.begin(), unplanned.end(), "at 200"), 2);
}

// Curves moved, added or taken away after planning: the walk orders those levels itself.
TEST_F(TravelPlanTest, LevelsChangedAfterPlanningAreOrderedAfresh) {
    TravelPlan plan;
    for (const GCurveTree& tree : trees) {
        plan.AddTree(&tree);
    }
    plan.Start();
    // The first loose square of the first tree starts elsewhere; the second tree's smaller
    // frame gets one square more and its top level one fewer.
    GCurveTree* loose = nullptr;
    for (GCurveTree* node = trees[0].next; !node->IsHead(); node = node->next) {
        if (node->tag == 353) {
            loose = node;
        }
    }
    ASSERT_NE(loose, nullptr);
    loose->curve->SetPoint(0, GPoint(250000, 250000, kPointCorner));
    std::mt19937 random(3);
    int32_t tag = 1000;
    AddSquares(trees[1], random, 61000, 25000, 1, tag);
    for (GCurveTree* node = trees[1].next; !node->IsHead(); node = node->next) {
        if (node->tag == 400) {
            delete node;
            break;
        }
    }

    const std::vector<std::string> planned = Walk(&plan);
    EXPECT_EQ(planned, Walk(nullptr));
    EXPECT_EQ(std::count(planned.begin(), planned.end(), "begin 121"), 1);
}

// A plan nobody walks, or walks only in part, stops its workers before its levels go (the
// sanitizers would see a worker writing into freed memory).
TEST_F(TravelPlanTest, APlanLeftUnusedEndsCleanly) {
    for (int32_t walked = 0; walked < 2; ++walked) {
        TravelPlan plan;
        for (const GCurveTree& tree : trees) {
            plan.AddTree(&tree);
        }
        plan.Start();
        if (walked == 1) {
            EXPECT_TRUE(trees[0].RunThroughTravelOrder(log, true, 0, &plan));
        }
    }
}

}  // namespace
