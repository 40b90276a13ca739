// The loop cutting's block skipping against the plain scan, on random polylines and a circle.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/tools/LoopCutter.h"

namespace {

std::vector<GPoint> RandomWalk(std::mt19937& random, size_t count, int32_t step) {
    std::uniform_int_distribution<int32_t> move(-step, step);
    std::vector<GPoint> points;
    GPoint at(0, 0, kPointCorner, 0);
    for (size_t i = 0; i < count; ++i) {
        at.x += move(random);
        at.y += move(random);
        points.push_back(at);
    }
    return points;
}

struct Cut {
    std::vector<std::vector<GPoint>> loops;
    std::vector<GPoint> rest;
};

Cut CutWith(const std::vector<GPoint>& points, bool closed, bool skipBlocks) {
    Cut cut;
    cut.rest = CutLoops(points, closed, skipBlocks,
                        [&](std::vector<GPoint>&& loop) { cut.loops.push_back(loop); });
    return cut;
}

TEST(LoopCutterTest, SkippingBlocksFindsTheLoopsOfThePlainScanInTheSameOrder) {
    std::mt19937 random(29);
    size_t loopsSeen = 0;
    for (int32_t round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Walks with long and short steps: many crossings, and long stretches beside each
        // other that whole blocks pass by.
        const std::vector<GPoint> points =
            RandomWalk(random, 50 + static_cast<size_t>(round) * 20, round % 2 == 0 ? 1000 : 50);
        for (bool closed : {false, true}) {
            const Cut plain = CutWith(points, closed, false);
            const Cut skipping = CutWith(points, closed, true);
            EXPECT_EQ(skipping.loops, plain.loops);
            EXPECT_EQ(skipping.rest, plain.rest);
            loopsSeen += plain.loops.size();
        }
    }
    EXPECT_GT(loopsSeen, 100u);  // the walks do cross themselves
}

// Long walks, where blocks of blocks are passed over too, and a long circle with one twist,
// whose loop the skipping must still find behind thousands of passed segments.
TEST(LoopCutterTest, SkippingBlocksOfBlocksFindsTheLoopsOfThePlainScan) {
    std::mt19937 random(31);
    for (const int32_t step : {3000, 40}) {
        SCOPED_TRACE(step);
        const std::vector<GPoint> points = RandomWalk(random, 6000, step);
        for (bool closed : {false, true}) {
            const Cut plain = CutWith(points, closed, false);
            const Cut skipping = CutWith(points, closed, true);
            EXPECT_EQ(skipping.loops, plain.loops);
            EXPECT_EQ(skipping.rest, plain.rest);
        }
    }
    std::vector<GPoint> circle;
    for (int32_t i = 0; i < 5000; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 5000;
        circle.emplace_back(static_cast<int32_t>(std::lround(1e6 * std::cos(angle))),
                            static_cast<int32_t>(std::lround(1e6 * std::sin(angle))), kPointCorner);
    }
    std::swap(circle[1000], circle[3000]);  // two chords across the circle
    for (bool closed : {false, true}) {
        const Cut plain = CutWith(circle, closed, false);
        const Cut skipping = CutWith(circle, closed, true);
        EXPECT_FALSE(plain.loops.empty());
        EXPECT_EQ(skipping.loops, plain.loops);
        EXPECT_EQ(skipping.rest, plain.rest);
    }
}

TEST(LoopCutterTest, AFigureEightLosesOneLoop) {
    // (0,0) → (10,10) → (10,0) → (0,10), closed: the first and third segments cross at
    // (5, 5); the loop (5,5), (10,10), (10,0) leaves.
    const std::vector<GPoint> eight = {{0, 0, 2}, {10000, 10000, 2}, {10000, 0, 2}, {0, 10000, 2}};
    const Cut cut = CutWith(eight, true, true);
    ASSERT_EQ(cut.loops.size(), 1u);
    EXPECT_EQ(cut.loops[0],
              (std::vector<GPoint>{{5000, 5000, 2}, {10000, 10000, 2}, {10000, 0, 2}}));
    EXPECT_EQ(cut.rest, (std::vector<GPoint>{{0, 0, 2}, {5000, 5000, 2}, {0, 10000, 2}}));
}

}  // namespace
