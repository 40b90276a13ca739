// The indexed curve search of the glue lines gives the answer of the tree's own walk: the same
// curve, the same hit code and the same lowered distance, over a tree made here of overlapping
// and nested closed curves, open curves, arcs that bulge beyond their points and a curve with
// every point at the origin.
#include "editor/tools/SourceCurveFinder.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "tests/editor/tools/ToolsTestSupport.h"

namespace {

using toolstest::MakeCurve;
using toolstest::Pt;

// A small fixed pseudo-random sequence, so that the tree is the same on every run.
class Sequence {
public:
    int32_t Next(int32_t below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int32_t>((state_ >> 33) % static_cast<uint64_t>(below));
    }

private:
    uint64_t state_ = 46;
};

std::vector<Pt> Square(int32_t x, int32_t y, int32_t side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

void AddGeneratedCurves(GCurveTree& tree) {
    Sequence random;
    for (int32_t i = 0; i < 400; ++i) {
        const int32_t x = random.Next(200000) - 100000;
        const int32_t y = random.Next(200000) - 100000;
        const int32_t side = 500 + random.Next(20000);
        switch (i % 5) {
            case 0:  // a square with a smaller one inside
                tree.AddCurve(MakeCurve(Square(x, y, side), true), -1);
                tree.AddCurve(MakeCurve(Square(x + side / 4, y + side / 4, side / 2), true), -1);
                break;
            case 1:  // an open zigzag
                tree.AddCurve(MakeCurve({{x, y}, {x + side, y + side / 3}, {x, y + side}}, false),
                              -1);
                break;
            case 2:  // a closed curve whose arc bulges below its points
                tree.AddCurve(MakeCurve({{x, y},
                                         {x + side / 2, y - side / 2, kPointArc},
                                         {x + side, y},
                                         {x + side / 2, y + side / 3}},
                                        true),
                              -1);
                break;
            default:
                tree.AddCurve(MakeCurve(Square(x, y, side), true), -1);
                break;
        }
    }
    tree.AddCurve(MakeCurve({{0, 0}, {0, 0}, {0, 0}}, true), -1);
}

TEST(SourceCurveFinderTest, FindsWhatTheTreesWalkFindsWithTheSameDistanceAndCode) {
    GCurveTree tree;
    AddGeneratedCurves(tree);
    constexpr double kReach = 1500.0;
    const SourceCurveFinder finder(&tree, kReach);
    // Positions on a grid over the whole tree, and round the origin's curve.
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (int32_t x = -110000; x <= 130000; x += 3731) {
        for (int32_t y = -110000; y <= 130000; y += 3777) {
            positions.emplace_back(x, y);
        }
    }
    for (int32_t x = -2000; x <= 2000; x += 400) {
        positions.emplace_back(x, x / 2);
    }
    int32_t hits = 0;
    for (const auto& [x, y] : positions) {
        for (const double start : {kReach, 300.0, 0.0, 5000.0}) {
            for (const bool distanceForClosed : {true, false}) {
                double walked = start;
                double indexed = start;
                int32_t walkedCode = -1;
                int32_t indexedCode = -1;
                const GCurveTree* byWalk =
                    tree.FindCurveAt(x, y, &walked, 500.0, distanceForClosed, &walkedCode);
                const GCurveTree* byIndex =
                    finder.FindCurveAt(x, y, &indexed, 500.0, distanceForClosed, &indexedCode);
                ASSERT_EQ(byIndex, byWalk) << x << ", " << y << " from " << start;
                ASSERT_EQ(indexedCode, walkedCode) << x << ", " << y << " from " << start;
                ASSERT_EQ(indexed, walked) << x << ", " << y << " from " << start;
                hits += byWalk != nullptr ? 1 : 0;
            }
        }
    }
    // The positions reach curves often enough to mean something.
    EXPECT_GT(hits, 500);
}

TEST(SourceCurveFinderTest, WithoutATreeNothingIsFound) {
    const SourceCurveFinder finder(nullptr, 100.0);
    double distance = 100.0;
    int32_t code = -1;
    EXPECT_EQ(finder.FindCurveAt(0, 0, &distance, 500.0, true, &code), nullptr);
    EXPECT_EQ(code, GCurve::kNoHit);
}

}  // namespace
