// Distance of a position to a flattened outline, ending the walk at the first closer segment.
#include "common/geometry/FindDistCallback.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

namespace {

class CountingFindDist : public FindDistCallback {
public:
    using FindDistCallback::FindDistCallback;
    bool Point(const GVector& p, int32_t kind) override {
        ++calls;
        return FindDistCallback::Point(p, kind);
    }
    int calls = 0;
};

// An open zigzag along the x axis: (0,0), (1000,500), (2000,0), ... (9000,500).
GCurve* Zigzag() {
    auto* curve = new GCurve(GCurve::kTypeTyped, false);
    for (int32_t k = 0; k <= 9; ++k) {
        curve->AddPoint(GPoint(k * 1000, (k % 2) * 500, kPointCorner));
    }
    return curve;
}

TEST(FindDistCallbackTest, StopsAtTheFirstSegmentCloserThanTheBestDistance) {
    std::unique_ptr<GCurve> zigzag(Zigzag());
    double best = 100.0;
    // (4000, -40) lies 40 below the vertex (4000, 0). The pen starts at the last point, so
    // the segments are (9000,500)-(0,0), (0,0)-(1000,500), ... The segment arriving at
    // (4000,0) has its foot beyond its end and measures only to its start; the one leaving
    // (4000,0) finds the 40 and ends the walk at the sixth call.
    CountingFindDist find(4000, -40, &best, 500.0);
    EXPECT_FALSE(zigzag->RunThroughSegments(false, find));
    EXPECT_DOUBLE_EQ(best, 40.0);
    EXPECT_EQ(find.calls, 6);
    EXPECT_EQ(find.current, GVector(4000, 0));  // not advanced by the stopping call
}

TEST(FindDistCallbackTest, FarPositionWalksEverythingAndKeepsTheBest) {
    std::unique_ptr<GCurve> zigzag(Zigzag());
    double best = 100.0;
    CountingFindDist find(5000, 3000, &best, 500.0);
    EXPECT_TRUE(zigzag->RunThroughSegments(false, find));
    EXPECT_EQ(find.calls, 10);
    EXPECT_EQ(best, 100.0);
}

TEST(FindDistCallbackTest, ComparesInTheMatrixSpace) {
    GCurve line(GCurve::kTypeTyped, false);
    line.AddPoint(GPoint(0, 0, kPointCorner));
    line.AddPoint(GPoint(1000, 0, kPointCorner));
    GMatrix lifted;
    lifted.SetTranslation(0, 500);
    double best = 100.0;
    FindDistCallback onTheLine(500, 0, &best, 500.0);
    onTheLine.SetMatrix(lifted);
    EXPECT_TRUE(line.RunThroughSegments(false, onTheLine));
    FindDistCallback nearTheImage(500, 480, &best, 500.0);
    nearTheImage.SetMatrix(lifted);
    EXPECT_FALSE(line.RunThroughSegments(false, nearTheImage));
    EXPECT_DOUBLE_EQ(best, 20.0);
}

}  // namespace
