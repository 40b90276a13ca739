// Joining open curves through the end-point grid gives the same trees as offering every pair
// of ends: the same joins, reversals and closings in the same order, on random drawings whose
// ends meet, nearly meet and tie at equal distances.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "tests/common/geometry/PairwiseConnectCurves.h"
#include "tests/support/CurveTestKit.h"

namespace {

// A drawing of short open polylines whose ends lie on a coarse lattice, so that many ends
// coincide or lie at equal distances from one another, with some closed squares among them.
std::unique_ptr<GCurveTree> RandomDrawing(std::mt19937& random, int32_t curves, int32_t field,
                                          int32_t lattice) {
    auto uniform = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    auto head = std::make_unique<GCurveTree>();
    for (int32_t tag = 0; tag < curves; ++tag) {
        const int32_t x = uniform(0, field / lattice) * lattice + uniform(-2, 2);
        const int32_t y = uniform(0, field / lattice) * lattice + uniform(-2, 2);
        if (uniform(0, 9) == 0) {
            head->AddCurve(curvetest::Square(x, y, uniform(1, 4) * lattice), tag);
            continue;
        }
        auto* curve = new GCurve(GCurve::kTypeTyped, false);
        curve->AddPoint(GPoint(x, y, kPointCorner));
        int32_t px = x;
        int32_t py = y;
        for (int32_t k = uniform(1, 3); k > 0; --k) {
            px += uniform(-2, 2) * lattice + uniform(-1, 1);
            py += uniform(-2, 2) * lattice + uniform(-1, 1);
            curve->AddPoint(GPoint(px, py, uniform(0, 1) == 0 ? kPointCorner : kPointBezier));
        }
        head->AddCurve(curve, tag);
    }
    return head;
}

TEST(GCurveTreeConnectTest, GridJoinsAsThePairwiseScanOnRandomDrawings) {
    const struct {
        int32_t curves;
        int32_t field;
        int32_t lattice;
        int32_t distances[4];
    } shapes[] = {
        // Dense: most ends have several candidates and ties are common.
        {60, 2000, 100, {0, 50, 100, 141}},
        {400, 20000, 250, {-1, 99, 250, 700}},
        // Sparse, with distances from nothing to everything.
        {300, 1000000, 1000, {-2, 1000, 50000, INT32_MAX}},
    };
    std::mt19937 random(24);
    for (const auto& shape : shapes) {
        for (int32_t distance : shape.distances) {
            for (int round = 0; round < 8; ++round) {
                SCOPED_TRACE(std::to_string(shape.curves) + " curves, distance " +
                             std::to_string(distance) + ", round " + std::to_string(round));
                std::unique_ptr<GCurveTree> grid =
                    RandomDrawing(random, shape.curves, shape.field, shape.lattice);
                std::unique_ptr<GCurveTree> pairs(grid->Copy(nullptr));
                ASSERT_EQ(pairwise::TreeText(grid.get()), pairwise::TreeText(pairs.get()));
                EXPECT_TRUE(grid->ConnectCurves(distance));
                pairwise::ConnectCurves(*pairs, distance);
                ASSERT_EQ(pairwise::TreeText(grid.get()), pairwise::TreeText(pairs.get()));
            }
        }
    }
}

TEST(GCurveTreeConnectTest, CurvesThatGrowAcrossCellsKeepJoining) {
    // A chain of segments each 90 apart, given out of order: every join moves the growing
    // curve's ends into other cells of the grid, and the chain still ends as one curve.
    GCurveTree head;
    const int32_t order[] = {3, 0, 4, 1, 5, 2, 7, 6};
    for (int32_t i : order) {
        const int32_t x = i * 1090;
        curvetest::Add(head, curvetest::Polygon({{x, 0}, {x + 1000, 0}}, false), i);
    }
    std::unique_ptr<GCurveTree> pairs(head.Copy(nullptr));
    EXPECT_TRUE(head.ConnectCurves(100));
    pairwise::ConnectCurves(*pairs, 100);
    EXPECT_EQ(pairwise::TreeText(&head), pairwise::TreeText(pairs.get()));
    ASSERT_EQ(head.next->next, &head) << "one curve left";
    EXPECT_EQ(head.next->curve->GetCount(), 16u);
}

// Many curves ending in one point: the same line drawn over and over (a repeated entity), and
// short lines that all start where the last one ends (a hatch, a star). Joined as the pairwise
// scan joins them; the grid looks at each shared point once, not at each curve ending there.
TEST(GCurveTreeConnectTest, ManyEndsInOnePointJoinAsThePairwiseScan) {
    const auto stacked = +[](int32_t count) {
        auto head = std::make_unique<GCurveTree>();
        for (int32_t tag = 0; tag < count; ++tag) {
            curvetest::Add(*head, curvetest::Polygon({{0, 0}, {1000, 0}}, false), tag);
        }
        return head;
    };
    const auto star = +[](int32_t count) {
        auto head = std::make_unique<GCurveTree>();
        for (int32_t tag = 0; tag < count; ++tag) {
            curvetest::Add(*head, curvetest::Polygon({{0, 0}, {tag % 50, 1000 + tag}}, false), tag);
        }
        return head;
    };
    // Lines end to end given out of order, every third of a kind that keeps repeated points
    // (with one inside it), the others dropping them: the chain grows at both ends, turns, and
    // takes in curves shorter and longer than itself. (A chain that keeps repeats joined onto
    // one that drops them is copied point by point: only the small drawings mix the kinds.)
    const auto chain = +[](int32_t count) {
        auto head = std::make_unique<GCurveTree>();
        for (int32_t tag = 0; tag < count; ++tag) {
            const int32_t x = (tag * 7919) % count * 1000;
            const bool keeps = count < 10000 && tag % 3 == 0;
            auto* curve = new GCurve(keeps ? GCurve::kTypeKeepRepeats : GCurve::kTypeTyped, false);
            curve->AddPoint(GPoint(x, 0, kPointCorner));
            curve->AddPoint(GPoint(x + 500, tag % 2, kPointCorner));
            curve->AddPoint(GPoint(x + 500, tag % 2, kPointCorner));
            curve->AddPoint(GPoint(x + 1000, 0, kPointCorner));
            head->AddCurve(curve, tag);
        }
        return head;
    };
    for (const int32_t distance : {0, 10, 2000}) {
        for (const auto& make : {stacked, star, chain}) {
            std::unique_ptr<GCurveTree> grid = make(1500);
            std::unique_ptr<GCurveTree> pairs(grid->Copy(nullptr));
            EXPECT_TRUE(grid->ConnectCurves(distance));
            pairwise::ConnectCurves(*pairs, distance);
            EXPECT_EQ(pairwise::TreeText(grid.get()), pairwise::TreeText(pairs.get()))
                << "distance " << distance;
        }
    }
    // 40,000 stacked lines once took two minutes, 80,000 chained ones half a minute: they
    // still become one curve, every line in it.
    std::unique_ptr<GCurveTree> many = stacked(40000);
    EXPECT_TRUE(many->ConnectCurves(10));
    ASSERT_NE(many->next->curve, nullptr);
    EXPECT_EQ(many->next->next, many.get()) << "one curve left";
    EXPECT_EQ(many->next->curve->GetCount(), 40001u);
    std::unique_ptr<GCurveTree> chained = chain(80000);
    EXPECT_TRUE(chained->ConnectCurves(10));
    ASSERT_NE(chained->next->curve, nullptr);
    EXPECT_EQ(chained->next->next, chained.get()) << "one curve left";
    // Three points a line, the point where two meet once.
    EXPECT_EQ(chained->next->curve->GetCount(), 2u * 80000u + 1u);
}

}  // namespace
