// The node visits of the two visitor bases.
#include "common/geometry/GRunThroughCallback.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GCurveTree.h"

namespace {

// Records the x of each point handed to VisitPoint, in the order of the calls. The list is not
// cleared between visits, so a second Visit with the same object adds to it.
class PointCollector : public GRunThroughCallback {
public:
    using GRunThroughCallback::GRunThroughCallback;
    bool VisitPoint(GPoint* point) override {
        xs.push_back(point->x);
        return true;
    }
    std::vector<int32_t> xs;
};

class StreamCollector : public GCurveCallback {
public:
    StreamCollector() : GCurveCallback(true, 500.0, 1000.0, nullptr) {}
    // The cast cuts off fractions instead of rounding, which loses nothing here because the test
    // curves have whole coordinates.
    bool Point(const GVector& p, int32_t kind) override {
        xs.push_back(static_cast<int32_t>(p.x));
        return true;
    }
    std::vector<int32_t> xs;
};

// All y are 0 and x runs 1, 2, 3, so a list of x alone shows which points arrived and in what
// order.
GCurve* ThreePoints() {
    auto* curve = new GCurve(GCurve::kTypeTyped, false);
    curve->AddPoint(GPoint(1, 0, kPointCorner));
    curve->AddPoint(GPoint(2, 0, kPointBezier));
    curve->AddPoint(GPoint(3, 0, kPointCorner));
    return curve;
}

TEST(GRunThroughCallbackTest, DefaultVisitWalksThePointsOnlyWhenAsked) {
    GCurveTree node;
    node.curve = ThreePoints();

    PointCollector quiet;
    EXPECT_EQ(quiet.visitPoints, 0);
    EXPECT_TRUE(quiet.Visit(&node, 0));
    EXPECT_TRUE(quiet.xs.empty());

    PointCollector points(true);
    EXPECT_TRUE(points.Visit(&node, 0));
    EXPECT_EQ(points.xs, (std::vector<int32_t>{1, 2, 3}));

    // Visit must accept a node without a curve and report success, unlike the curve without points
    // in the next test.
    GCurveTree head;  // a ring head carries no curve
    EXPECT_TRUE(points.Visit(&head, 0));
}

TEST(GRunThroughCallbackTest, CurveCallbackVisitWalksTheSegments) {
    GCurveTree node;
    node.curve = ThreePoints();
    StreamCollector stream;  // types ignored: every point as it stands
    EXPECT_TRUE(stream.Visit(&node, 0));
    EXPECT_EQ(stream.xs, (std::vector<int32_t>{1, 2, 3}));

    GCurveTree emptyNode;
    emptyNode.curve = new GCurve(GCurve::kTypeTyped, true);
    EXPECT_FALSE(stream.Visit(&emptyNode, 0));  // the walk of an empty curve fails
}

}  // namespace
