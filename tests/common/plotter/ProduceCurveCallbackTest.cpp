// The pen-move walk of the spool writers' base: transformed, rounded moves, repeats dropped,
// closed curves closed, arcs handed on whole.
#include "common/plotter/ProduceCurveCallback.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

namespace {

// Turns the output calls of ProduceCurveCallback into short texts, so that a walk over one curve
// can be compared as a list. AddCurve builds the tree node, Visit walks it, and the base class
// calls the overrides with transformed, rounded coordinates. Each override records its call and
// returns true to report success. Since whole lists are compared, a repeated, missing or reordered
// move fails a test.
class MoveRecorder : public ProduceCurveCallback {
public:
    explicit MoveRecorder(const GMatrix* m) : ProduceCurveCallback(false, 100.0, 1000.0, m) {}

    bool BeginCurve(GCurveTree*) override {
        moves.push_back("begin");
        return true;
    }
    bool EndCurve(GCurveTree*) override {
        moves.push_back("end");
        return true;
    }
    bool MoveTo(int32_t x, int32_t y) override {
        moves.push_back("M " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool LineTo(int32_t x, int32_t y) override {
        moves.push_back("L " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    // The sweep arrives in radians and is recorded in whole degrees, so that rounding noise cannot
    // change the text: minus pi becomes -180.
    bool ArcMove(const GIntPoint& centre, const GIntPoint& end, double sweep) override {
        moves.push_back(
            "A " + std::to_string(centre.x) + "," + std::to_string(centre.y) + " " +
            std::to_string(end.x) + "," + std::to_string(end.y) + " " +
            std::to_string(static_cast<int>(std::lround(sweep * 180 / std::numbers::pi))));
        return true;
    }

    std::vector<std::string> moves;
};

// The new curve is handed over to the tree and not deleted here; the returned node is what Visit
// takes.
GCurveTree* AddCurve(GCurveTree& tree, const std::vector<GPoint>& points, bool closed) {
    auto* curve = new GCurve(GCurve::kTypeTyped, closed);
    for (const GPoint& p : points) {
        curve->AddPoint(p);
    }
    return tree.AddCurve(curve, 0);
}

// The scale of 0.1 turns 1000 into 100. The fourth point repeats the third and gives no move,
// although its last value differs. "L 0,0" has no point of its own: it is the closing side back to
// the start.
TEST(ProduceCurveCallbackTest, ClosedCurveIsMovedToItsStartAgainThroughTheMatrix) {
    GCurveTree tree;
    GCurveTree* node = AddCurve(tree,
                                {{0, 0, kPointCorner},
                                 {1000, 0, kPointCorner},
                                 {1000, 1000, kPointCorner},
                                 {1000, 1000, kPointCorner, 1},
                                 {0, 1000, kPointCorner}},
                                true);
    GMatrix scale;
    scale.SetScale(0.1, 0.1);
    MoveRecorder walk(&scale);
    EXPECT_TRUE(walk.Visit(node, 0));
    EXPECT_EQ(walk.moves, (std::vector<std::string>{"begin", "M 0,0", "L 100,0", "L 100,100",
                                                    "L 0,100", "L 0,0", "end"}));
}

// The middle point only fixes the arc and is not recorded. Seen from the centre 1000,0 the curve
// runs from 180 degrees over 90 to 0, a sweep of -180. Negating x makes that 0 over 90 to 180, so
// the sign has to turn along with the coordinates.
TEST(ProduceCurveCallbackTest, ArcsGoWholeAndAMirrorTurnsTheirSweep) {
    GCurveTree tree;
    GCurveTree* node = AddCurve(
        tree, {{0, 0, kPointCorner}, {1000, 1000, kPointArc}, {2000, 0, kPointCorner}}, false);
    MoveRecorder plain(nullptr);
    EXPECT_TRUE(plain.Visit(node, 0));
    EXPECT_EQ(plain.moves,
              (std::vector<std::string>{"begin", "M 0,0", "A 1000,0 2000,0 -180", "end"}));
    GMatrix mirror;
    mirror.SetScale(-1.0, 1.0);
    MoveRecorder mirrored(&mirror);
    EXPECT_TRUE(mirrored.Visit(node, 0));
    EXPECT_EQ(mirrored.moves,
              (std::vector<std::string>{"begin", "M 0,0", "A -1000,0 -2000,0 180", "end"}));
}

}  // namespace
