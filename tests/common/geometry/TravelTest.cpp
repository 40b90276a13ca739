#include "common/geometry/Travel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/Progress.h"
#include "common/geometry/RandomGenerator15.h"
#include "resources/common/CommonIds.h"
#include "tests/support/TempFolder.h"

namespace {

// The pen-up travel of visiting the curves in this order.
double TravelLength(const std::vector<GIntPoint>& starts, const std::vector<GIntPoint>& ends,
                    const std::vector<int32_t>& order) {
    double length = 0.0;
    for (size_t k = 1; k < order.size(); ++k) {
        const GIntPoint& from = ends[order[k - 1]];
        const GIntPoint& to = starts[order[k]];
        length +=
            std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
    }
    return length;
}

std::vector<int32_t> Optimized(const std::vector<GIntPoint>& starts,
                               const std::vector<GIntPoint>& ends, int32_t blockSize = 100) {
    std::vector<int32_t> order(starts.size(), -1);
    Travel travel(starts.data(), ends.data(), order.data(), static_cast<int32_t>(starts.size()));
    EXPECT_TRUE(travel.Optimize(blockSize));
    return order;
}

bool IsPermutation(std::vector<int32_t> order) {
    std::sort(order.begin(), order.end());
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] != static_cast<int32_t>(k)) {
            return false;
        }
    }
    return true;
}

// Closed curves (start = end) on a 10 x 10 grid of 1000 micrometres, in shuffled order.
std::vector<GIntPoint> ScrambledGrid(uint32_t seed) {
    std::vector<GIntPoint> points;
    for (int32_t row = 0; row < 10; ++row) {
        for (int32_t column = 0; column < 10; ++column) {
            points.emplace_back(column * 1000, row * 1000);
        }
    }
    std::mt19937 random(seed);
    std::shuffle(points.begin(), points.end(), random);
    return points;
}

class TravelTest : public ::testing::Test {
protected:
    void SetUp() override { RandomGenerator15::FixTimeSeed(11); }
    void TearDown() override { RandomGenerator15::FixTimeSeed(std::nullopt); }
};

TEST_F(TravelTest, ShortensTheTravelOverAScrambledGrid) {
    const std::vector<GIntPoint> grid = ScrambledGrid(4);
    std::vector<int32_t> inputOrder(grid.size());
    std::iota(inputOrder.begin(), inputOrder.end(), 0);
    const std::vector<int32_t> order = Optimized(grid, grid);
    ASSERT_TRUE(IsPermutation(order));
    const double before = TravelLength(grid, grid, inputOrder);
    const double after = TravelLength(grid, grid, order);
    // The shortest way visits the 100 points in 99 steps of 1000.
    EXPECT_LT(after, before / 4);
    EXPECT_LE(after, 99000.0 * 1.1);
}

TEST_F(TravelTest, KeepsEveryCurveInItsOwnDirection) {
    // Open curves: only the end of one and the start of the next matter. The shortest way is
    // 0, 2, 1, 3, stepping 100 between curves.
    const std::vector<GIntPoint> starts = {{0, 0}, {5000, 0}, {200, 0}, {5200, 0}};
    const std::vector<GIntPoint> ends = {{100, 0}, {5100, 0}, {4900, 0}, {9000, 0}};
    EXPECT_EQ(Optimized(starts, ends), (std::vector<int32_t>{0, 2, 1, 3}));
}

TEST_F(TravelTest, AFixedSeedRepeatsTheResult) {
    const std::vector<GIntPoint> grid = ScrambledGrid(9);
    const std::vector<int32_t> first = Optimized(grid, grid);
    EXPECT_EQ(Optimized(grid, grid), first);
    RandomGenerator15::FixTimeSeed(12345);
    EXPECT_TRUE(IsPermutation(Optimized(grid, grid)));
}

TEST_F(TravelTest, ReproducesAKnownOrder) {
    // 60 open cuts; the order below is what the search as first written found for them with
    // the seed 11. The search skips work it can prove useless, but must still take every
    // step the same way.
    RandomGenerator15::FixTimeSeed(11);
    std::mt19937 random(23);
    std::vector<GIntPoint> starts;
    std::vector<GIntPoint> ends;
    for (int32_t i = 0; i < 60; ++i) {
        const int32_t x = static_cast<int32_t>(random() % 100000);
        const int32_t y = static_cast<int32_t>(random() % 100000);
        const int32_t dx = static_cast<int32_t>(random() % 20000) - 10000;
        const int32_t dy = static_cast<int32_t>(random() % 20000) - 10000;
        starts.emplace_back(x, y);
        ends.emplace_back(x + dx, y + dy);
    }
    const std::vector<int32_t> expected = {
        51, 16, 48, 15, 35, 7,  38, 27, 57, 24, 42, 34, 31, 32, 41, 12, 3,  8,  25, 36,
        18, 2,  23, 14, 11, 46, 59, 55, 33, 0,  52, 5,  26, 17, 47, 43, 44, 56, 6,  49,
        20, 9,  4,  53, 29, 1,  39, 54, 21, 30, 50, 13, 28, 19, 40, 22, 10, 58, 37, 45};
    EXPECT_EQ(Optimized(starts, ends), expected);
}

// A block of count curves from the case's seed: open cuts, or closed curves (start = end) in
// every third case, some of them on shared points, as imported drawings repeat them.
void RandomBlock(int32_t count, uint32_t seed, std::vector<GIntPoint>& starts,
                 std::vector<GIntPoint>& ends) {
    std::mt19937 random(seed);
    const bool closed = seed % 3 == 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = static_cast<int32_t>(random() % 200000);
        const int32_t y = static_cast<int32_t>(random() % 200000);
        const int32_t dx = static_cast<int32_t>(random() % 30000) - 15000;
        const int32_t dy = static_cast<int32_t>(random() % 30000) - 15000;
        if (seed % 5 == 0 && i > 0 && random() % 4 == 0) {
            starts.push_back(starts[random() % starts.size()]);
        } else {
            starts.emplace_back(x, y);
        }
        ends.push_back(closed ? starts.back() : GIntPoint(x + dx, y + dy));
    }
}

// The orders of random blocks of 4 to 100 curves, each with its own time seed, against what
// the search found for them before it was made faster (tests/data/geometry/travel-orders.txt;
// set VELTO_RECORD_TRAVEL to a folder to record the file again). Every move is taken in the
// same order as before, so every order is the same to the last curve.
TEST_F(TravelTest, RandomBlocksKeepTheirRecordedOrders) {
    constexpr uint32_t kCases = 120;
    std::string recorded;
    for (uint32_t c = 0; c < kCases; ++c) {
        const int32_t count = 4 + static_cast<int32_t>((c * 37) % 97);
        std::vector<GIntPoint> starts;
        std::vector<GIntPoint> ends;
        RandomBlock(count, 1000 + c, starts, ends);
        RandomGenerator15::FixTimeSeed(c * 7919u + 3u);
        recorded += std::to_string(c) + ":";
        for (int32_t k : Optimized(starts, ends)) {
            recorded += " " + std::to_string(k);
        }
        recorded += "\n";
    }
    if (const char* folder = getenv("VELTO_RECORD_TRAVEL")) {
        std::ofstream(std::filesystem::path(folder) / "travel-orders.txt") << recorded;
    }
    const std::string expected = test::readFile(test::dataFile("geometry/travel-orders.txt"));
    std::istringstream actualLines(recorded);
    std::istringstream expectedLines(expected);
    std::string actualLine;
    std::string expectedLine;
    while (std::getline(expectedLines, expectedLine)) {
        ASSERT_TRUE(std::getline(actualLines, actualLine)) << expectedLine;
        EXPECT_EQ(actualLine, expectedLine);
    }
    EXPECT_FALSE(std::getline(actualLines, actualLine)) << actualLine;
}

TEST_F(TravelTest, EmptyAndSingleCurve) {
    EXPECT_TRUE(Optimized({}, {}).empty());
    EXPECT_EQ(Optimized({{5, 5}}, {{6, 6}}), std::vector<int32_t>{0});
}

TEST(RandomGenerator15Test, GivesTheClassicFifteenBitSequence) {
    RandomGenerator15 random(1);
    EXPECT_EQ(random.Next(), 16838);
    EXPECT_EQ(random.Next(), 5758);
    EXPECT_EQ(random.Next(), 10113);
    RandomGenerator15 spread(987654321);
    int32_t highest = 0;
    for (int32_t i = 0; i < 100000; ++i) {
        const int32_t value = spread.Next();
        ASSERT_GE(value, 0);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(highest, RandomGenerator15::kMaximum);
}

// Records what the travel order reports through the progress seam.
class RecordingSink : public ProgressSink {
public:
    void Begin(uint32_t titleId, int32_t total) override { begun.emplace_back(titleId, total); }
    void SetPosition(int32_t position) override { positions.push_back(position); }
    void End() override { ++ended; }

    std::vector<std::pair<uint32_t, int32_t>> begun;
    std::vector<int32_t> positions;
    int32_t ended = 0;
};

class TravelProgressTest : public TravelTest {
protected:
    void SetUp() override {
        TravelTest::SetUp();
        SetProgressSink(&sink);
    }
    void TearDown() override {
        SetProgressSink(nullptr);
        TravelTest::TearDown();
    }

    RecordingSink sink;
};

// One worker orders the blocks one after another, four order them at once; the progress is
// reported from this thread alike, block by block.
TEST_F(TravelProgressTest, OptimizesInBlocksAndReportsTheirProgress) {
    std::vector<GIntPoint> points;
    std::mt19937 random(2);
    for (int32_t i = 0; i < 250; ++i) {
        points.emplace_back(static_cast<int32_t>(random() % 100000),
                            static_cast<int32_t>(random() % 100000));
    }
    std::vector<int32_t> orders[2];
    const int32_t workers[2] = {1, 4};
    for (int32_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(workers[run]);
        sink.begun.clear();
        sink.positions.clear();
        sink.ended = 0;
        Travel::SetWorkerCount(workers[run]);
        orders[run] = Optimized(points, points);
        Travel::SetWorkerCount(std::nullopt);
        ASSERT_TRUE(IsPermutation(orders[run]));
        // Blocks never exchange curves and stay in their sequence.
        for (size_t k = 0; k < orders[run].size(); ++k) {
            EXPECT_EQ(orders[run][k] / 100, static_cast<int32_t>(k / 100)) << k;
        }
        const std::vector<std::pair<uint32_t, int32_t>> begun = {
            {common_ids::kStrOptimizingProductionOrder, 250}};
        EXPECT_EQ(sink.begun, begun);
        EXPECT_EQ(sink.positions, (std::vector<int32_t>{0, 100, 200}));
        EXPECT_EQ(sink.ended, 1);
    }
    EXPECT_EQ(orders[1], orders[0]);
}

TEST_F(TravelProgressTest, FewerThanHalfABlockReportsNoProgress) {
    std::vector<GIntPoint> points;
    for (int32_t i = 0; i < 49; ++i) {
        points.emplace_back(i * 1000 % 7000, i * 1000 / 7);
    }
    EXPECT_TRUE(IsPermutation(Optimized(points, points)));
    EXPECT_TRUE(sink.begun.empty());
    EXPECT_TRUE(sink.positions.empty());
}

}  // namespace
