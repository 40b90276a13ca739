// The segment walk (GCurve::RunThroughSegments) and the flattening slots of GCurveCallback.
#include "common/geometry/GCurveCallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

using curvetest::IsNear;
using curvetest::MakeCurve;

namespace {

constexpr double kPi = std::numbers::pi;

// One call to Point as Recorder saw it. The kind is 2 for a vertex or the end of a flattened
// segment and 0 for a point in between; a degenerate arc gives 0 even for its end. The index is
// the walk's currentIndex at the moment of the call.
struct Emitted {
    double x;
    double y;
    int32_t kind;
    int32_t index;
};

// Records the flattened stream and the pen position before the first point.
class Recorder : public GCurveCallback {
public:
    explicit Recorder(double segLengthValue = 500.0, double toleranceValue = 1000.0,
                      bool ignore = false)
        : GCurveCallback(ignore, segLengthValue, toleranceValue, nullptr) {}

    bool Point(const GVector& p, int32_t kind) override {
        // Has to run before the push and before current moves, since afterwards the pen position
        // chosen by the walk is gone.
        if (points.empty()) {
            penBeforeFirst = current;
        }
        points.push_back({p.x, p.y, kind, currentIndex});
        // The pen must follow each point, because the next segment starts from current.
        current = p;
        // The point is stored before the test, so stopAfter = 2 keeps two points and returns false
        // on the second. The size is at least 1 here, which is why 0 can mean no limit.
        return points.size() != stopAfter;
    }

    std::vector<Emitted> points;
    GVector penBeforeFirst;
    size_t stopAfter = 0;  // 0: never stop
};

// Records which slot the walk chose for each point, without flattening anything.
class SlotRecorder : public GCurveCallback {
public:
    SlotRecorder() : GCurveCallback(false, 500.0, 1000.0, nullptr) {}

    bool Point(const GVector& p, int32_t kind) override {
        // A point of another kind than kCurvePoint gets a "~", so a flattened point turning up
        // among the vertices would not match the expected strings.
        return Record("P", kind == kCurvePoint ? "" : "~", p);
    }
    bool CubicTo(const GVector& c1, const GVector& c2, const GVector& end) override {
        return Record("C", "", end);
    }
    bool QuadraticTo(const GVector& control, const GVector& end) override {
        return Record("Q", "", end);
    }
    bool ArcTo(const GVector& middle, const GVector& end) override { return Record("A", "", end); }

    std::vector<std::string> calls;

private:
    bool Record(const char* slot, const char* mark, const GVector& end) {
        // The casts cut off fractions, so the expected strings suit curves whose segment ends are
        // whole numbers, the implied conic joint at 4500 included.
        calls.push_back(std::string(slot) + mark + "@" + std::to_string(currentIndex) + "(" +
                        std::to_string(static_cast<int>(end.x)) + "," +
                        std::to_string(static_cast<int>(end.y)) + ")");
        // Stands in for the pen movement that the overridden slots would otherwise have made.
        current = end;
        return true;
    }
};

// Reference value for the cubic tests, written out from the Bernstein weights so that it shares no
// code with the flattening it is compared to.
GVector Bezier(const GVector& p0, const GVector& c1, const GVector& c2, const GVector& e,
               double t) {
    const double s = 1.0 - t;
    return GVector(
        s * s * s * p0.x + 3 * s * s * t * c1.x + 3 * s * t * t * c2.x + t * t * t * e.x,
        s * s * s * p0.y + 3 * s * s * t * c1.y + 3 * s * t * t * c2.y + t * t * t * e.y);
}

// Has no index, so ExpectStream compares position and kind; tests that care about currentIndex
// check it themselves.
struct Expected {
    double x;
    double y;
    int32_t kind;
};

void ExpectStream(const std::vector<Emitted>& actual, const std::vector<Expected>& expected,
                  double tolerance = 1e-6) {
    // Guards the indexing below. A failed ASSERT returns from this helper alone, and the calling
    // test goes on to its next statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_THAT(GVector(actual[k].x, actual[k].y),
                    IsNear(GVector(expected[k].x, expected[k].y), tolerance))
            << "point " << k;
        EXPECT_EQ(actual[k].kind, expected[k].kind) << "point " << k;
    }
}

// ---- The walk ----

TEST(SegmentWalkTest, CornerCurvesGiveOnePointPerPointFromThePenAtTheLastPoint) {
    for (bool closed : {true, false}) {
        const auto square =
            MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}}, closed);
        Recorder recorder;
        ASSERT_TRUE(square->RunThroughSegments(false, recorder));
        // The pen is put on the last point before the first one is delivered, for the open square
        // as well as the closed one.
        EXPECT_EQ(recorder.penBeforeFirst, GVector(0, 1000));
        ExpectStream(recorder.points, {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}});
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(recorder.points[k].index, k);
        }
    }
}

TEST(SegmentWalkTest, EmptyCurveFailsAndAStoppingSlotEndsTheWalk) {
    Recorder recorder;
    // An empty curve reports failure and calls no slot, which leaves the recorder unused for the
    // second half of the test.
    EXPECT_FALSE(GCurve(4, true).RunThroughSegments(false, recorder));
    EXPECT_TRUE(recorder.points.empty());

    const auto square = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}}, true);
    recorder.stopAfter = 2;
    // The false returned by the second Point call has to come back through the walk as its own
    // result, with the remaining two corners not delivered.
    EXPECT_FALSE(square->RunThroughSegments(false, recorder));
    EXPECT_EQ(recorder.points.size(), 2u);
}

TEST(SegmentWalkTest, PointTypesChooseTheSlots) {
    // corner, cubic, arc, a conic run of two controls, an unclassified point.
    const auto curve = MakeCurve({{0, 0, 2},
                                  {100, 900, 6},
                                  {900, 900, 6},
                                  {1000, 0, 2},
                                  {2000, 1000, 7},
                                  {3000, 0, 2},
                                  {4000, 1000, 4},
                                  {5000, 1000, 4},
                                  {6000, 0, 2},
                                  {7000, 0, 0}},
                                 false);
    SlotRecorder slots;
    ASSERT_TRUE(curve->RunThroughSegments(false, slots));
    // currentIndex names the first control or the arc's middle point, not the segment's end. Two
    // conic controls in a row, at x = 4000 and 5000, imply a joint halfway at 4500, so they give
    // two quadratics. The ends of the cubic (point 3) and of the arc (point 5) are not repeated as
    // vertices, while the end of the conic run (point 8) is.
    const std::vector<std::string> expected = {
        "P@0(0,0)",    "C@1(1000,0)", "A@4(3000,0)", "Q@6(4500,1000)",
        "Q@7(6000,0)", "P@8(6000,0)", "P@9(7000,0)",
    };
    EXPECT_EQ(slots.calls, expected);
}

TEST(SegmentWalkTest, IgnoredTypesGiveEveryPointAsAVertexButStillChooseTheStart) {
    // The smooth points in front are skipped for the start even when types are ignored.
    const auto curve = MakeCurve(
        {{0, 0, 1}, {10, 0, 1}, {20, 0, 6}, {30, 0, 6}, {40, 0, 2}, {50, 0, 7}, {60, 0, 2}}, true);
    SlotRecorder slots;
    ASSERT_TRUE(curve->RunThroughSegments(true, slots));
    // The index keeps counting past the end of the points instead of wrapping: with seven points,
    // 7 stands for point 0 and 8 for point 1. Starting at 2, the walk still visits each of the
    // seven once.
    const std::vector<std::string> expected = {"P@2(20,0)", "P@3(30,0)", "P@4(40,0)", "P@5(50,0)",
                                               "P@6(60,0)", "P@7(0,0)",  "P@8(10,0)"};
    EXPECT_EQ(slots.calls, expected);
}

TEST(SegmentWalkTest, CornersAfterTheLastCubicOfAClosedCurveStartingAtAControlAreWalked) {
    // control, control, end, corner, corner: the pen starts at the last corner, the cubic
    // runs to the end point and the two corners close the outline.
    const auto curve =
        MakeCurve({{0, 1000, 6}, {1000, 1000, 6}, {1000, 0, 2}, {500, -500, 2}, {0, 0, 2}}, true);
    SlotRecorder slots;
    ASSERT_TRUE(curve->RunThroughSegments(false, slots));
    const std::vector<std::string> expected = {"C@0(1000,0)", "P@3(500,-500)", "P@4(0,0)"};
    EXPECT_EQ(slots.calls, expected);

    // With types ignored every point is visited, so the rectangles hold the corners too.
    SlotRecorder vertices;
    ASSERT_TRUE(curve->RunThroughSegments(true, vertices));
    EXPECT_EQ(vertices.calls.size(), 5u);
    // The top of 1000 comes from the two controls, since the cubic itself peaks at 3/4 of that, y
    // = 750. The bottom of -500 comes from the corner after the cubic.
    EXPECT_EQ(curve->GetBoundRect(), GRect(0, 1000, 1000, -500));
    EXPECT_EQ(curve->GetOutlineRect().bottom, -500);
}

TEST(SegmentWalkTest, ClosedAllCubicCurveWalksEachCubicOnce) {
    const auto curve = MakeCurve(
        {{0, 1000, 6}, {1000, 1000, 6}, {1000, 0, 2}, {1000, -1000, 6}, {0, -1000, 6}, {0, 0, 2}},
        true);
    SlotRecorder slots;
    ASSERT_TRUE(curve->RunThroughSegments(false, slots));
    // The first cubic starts at the last point, (0,0), where the pen already stands, so no vertex
    // comes before it. The second one ends there and closes the outline.
    const std::vector<std::string> expected = {"C@0(1000,0)", "C@3(0,0)"};
    EXPECT_EQ(slots.calls, expected);
}

TEST(SegmentWalkTest, SmoothPointsAtTheFrontMoveTheStartAndCloseTheLoop) {
    // Bow, Bow, corner, corner, corner: the walk starts at point 2 with the pen at point 1;
    // the smooth run from point 4 through the Bow points ends at point 2 again.
    const auto curve =
        MakeCurve({{0, 2000, 1}, {-1000, 1000, 1}, {0, 0, 2}, {2000, 0, 2}, {2000, 2000, 2}}, true);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    EXPECT_EQ(recorder.penBeforeFirst, GVector(-1000, 1000));
    ASSERT_FALSE(recorder.points.empty());
    EXPECT_EQ(recorder.points.front().index, 2);
    EXPECT_EQ(recorder.points.front().kind, GCurveCallback::kCurvePoint);
    EXPECT_EQ(recorder.points.front().x, 0.0);
    EXPECT_EQ(recorder.points.back().x, 0.0);
    EXPECT_EQ(recorder.points.back().y, 0.0);
}

TEST(SegmentWalkTest, CurveOfOnlySmoothPointsIsOneRunFromTheLastPointRound) {
    const auto curve = MakeCurve({{1000, 0, 1}, {0, 1000, 1}, {-1000, 0, 1}, {0, -1000, 1}}, true);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    EXPECT_EQ(recorder.penBeforeFirst, GVector(0, -1000));
    ASSERT_FALSE(recorder.points.empty());
    EXPECT_EQ(recorder.points.front().x, 0.0);  // the run starts at its anchor, the last point
    EXPECT_EQ(recorder.points.front().y, -1000.0);
    EXPECT_EQ(recorder.points.back().x, 0.0);  // and ends there after the full turn
    EXPECT_EQ(recorder.points.back().y, -1000.0);
}

// A callback that takes runs of plain vertices whole gets the stream of the point-by-point
// walk, its vertices in runs that end where a segment of another kind begins and split where
// the walk passes the end of the points.
TEST(SegmentWalkTest, RunsOfPlainVerticesComeWholeToACallbackThatTakesThem) {
    // Takes plain vertices through PointRun and everything else through the inherited slots, so
    // both kinds of delivery end up in one points list that can be compared with a plain
    // Recorder's.
    class RunRecorder : public Recorder {
    public:
        explicit RunRecorder(bool ignore) : Recorder(500.0, 1000.0, ignore) {}
        bool PointRun(const GPoint* run, int64_t count, int32_t firstIndex) override {
            runs.push_back(std::to_string(firstIndex) + "x" + std::to_string(count));
            for (int64_t k = 0; k < count; ++k) {
                // Rebuilds what single Point calls would have recorded: consecutive indices from
                // firstIndex, and kCurvePoint for each vertex whatever its own type.
                points.push_back({static_cast<double>(run[k].x), static_cast<double>(run[k].y),
                                  kCurvePoint, static_cast<int32_t>(firstIndex + k)});
            }
            // A run must leave the pen on its last vertex. In the typed curve the cubic after run
            // "0x2" starts from (50,0), and its flattened points would differ otherwise. Reading
            // run[count - 1] needs a run of at least one vertex.
            current = GVector(run[count - 1].x, run[count - 1].y);
            return true;
        }
        std::vector<std::string> runs;
    };
    const auto typed = MakeCurve({{0, 0, 2},
                                  {50, 0, 0},
                                  {100, 900, 6},
                                  {900, 900, 6},
                                  {1000, 0, 2},
                                  {2000, 1000, 7},
                                  {3000, 0, 2},
                                  {4000, 1000, 4},
                                  {6000, 0, 2},
                                  {7000, 0, 0},
                                  {8000, 0, 2}},
                                 false);
    const auto smoothFront = MakeCurve(
        {{0, 0, 1}, {10, 0, 1}, {20, 0, 6}, {30, 0, 6}, {40, 0, 2}, {50, 0, 7}, {60, 0, 2}}, true);
    struct Case {
        const GCurve* curve;
        bool ignoreTypes;
        std::vector<std::string> runs;
    };
    // Runs are written as first index, "x", count. In the typed curve the cubic, arc and conic
    // separate points 0-1 from 8-10, the latter beginning with the conic's end. In the other, the
    // walk takes points 2 to 6, then starts a new run for points 0 and 1, because a run is one
    // contiguous array.
    const Case cases[] = {
        {typed.get(), false, {"0x2", "8x3"}},
        {smoothFront.get(), true, {"2x5", "7x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs.front());
        RunRecorder whole(c.ignoreTypes);
        ASSERT_TRUE(c.curve->RunThroughSegments(c.ignoreTypes, whole));
        EXPECT_EQ(whole.runs, c.runs);

        Recorder single(500.0, 1000.0, c.ignoreTypes);
        ASSERT_TRUE(c.curve->RunThroughSegments(c.ignoreTypes, single));
        ASSERT_EQ(whole.points.size(), single.points.size());
        for (size_t i = 0; i < single.points.size(); ++i) {
            // Compared exactly, without a tolerance: the way vertices are delivered must not
            // change a coordinate.
            EXPECT_EQ(whole.points[i].x, single.points[i].x) << i;
            EXPECT_EQ(whole.points[i].y, single.points[i].y) << i;
            EXPECT_EQ(whole.points[i].kind, single.points[i].kind) << i;
            EXPECT_EQ(whole.points[i].index, single.points[i].index) << i;
        }
    }
}

// ---- Flattening ----

TEST(CubicFlatteningTest, PolygonOf10000At500And1000StepsTwentyTimes) {
    // n = min(20, 14 + trunc(4 * sqrt(10))) = 20: the points emitted lie at t = k / 20, odd
    // k included, and only where the travel and the bend call for one.
    Recorder recorder;
    recorder.current = GVector(0, 0);
    ASSERT_TRUE(recorder.CubicTo({0, 1000}, {8000, 1000}, {8000, 0}));
    // These are steps k = 3, 6, 12, 16 and 18 plus the end. For k = 3, t = 0.15 gives x = 8000 *
    // (3t^2 - 2t^3) = 486 and y = 3000 * t * (1 - t) = 382.5. Flattened cubic points are not
    // rounded to whole units.
    ExpectStream(recorder.points, {{486.0, 382.5, 0},
                                   {1728.0, 630.0, 0},
                                   {5184.0, 720.0, 0},
                                   {7168.0, 480.0, 0},
                                   {7776.0, 270.0, 0},
                                   {8000.0, 0.0, 2}});
    EXPECT_EQ(recorder.current, GVector(8000, 0));
}

TEST(CubicFlatteningTest, TinySegmentLengthIsBoundedByTheTolerance) {
    // Segment length 1: n = min(10000, 14 + 12) = 26, and every step bends enough to emit.
    const GVector p0(0, 0), c1(0, 3000), c2(4000, 3000), end(4000, 0);
    Recorder recorder(1.0, 1000.0);
    recorder.current = p0;
    ASSERT_TRUE(recorder.CubicTo(c1, c2, end));
    // 25 points inside the curve and the end point, so point k of the loop below sits at k - 1.
    ASSERT_EQ(recorder.points.size(), 26u);
    for (int k = 1; k < 26; ++k) {
        const GVector expected = Bezier(p0, c1, c2, end, k / 26.0);
        EXPECT_THAT(GVector(recorder.points[k - 1].x, recorder.points[k - 1].y),
                    IsNear(expected, 1e-6))
            << k;
    }
}

TEST(CubicFlatteningTest, ShortOrStraightCubicsGiveOnlyTheEndPoint) {
    // The polygon is 200 + 300 + 200 = 700, equal to the segment length, which still counts as
    // short.
    Recorder stillShort(700.0, 1000.0);  // control polygon exactly 700
    stillShort.current = GVector(0, 0);
    ASSERT_TRUE(stillShort.CubicTo({0, 200}, {300, 200}, {300, 0}));
    ExpectStream(stillShort.points, {{300, 0, 2}});

    Recorder straight;
    straight.current = GVector(0, 0);
    // At 9000 the polygon is long enough for many steps, but without any bend none of them emits a
    // point.
    ASSERT_TRUE(straight.CubicTo({3000, 0}, {6000, 0}, {9000, 0}));
    ExpectStream(straight.points, {{9000, 0, 2}});
}

TEST(ConicFlatteningTest, StepsUniformlyInTheParameter) {
    // L = 2 * sqrt(2000^2 + 4000^2) = 8944: n = min(17, 14 + 11) = 17.
    Recorder recorder;
    recorder.current = GVector(0, 0);
    ASSERT_TRUE(recorder.QuadraticTo({2000, 4000}, {4000, 0}));
    // Here every step is emitted, 16 inside the curve and the end, whereas the cubic above leaves
    // out steps that bend too little.
    ASSERT_EQ(recorder.points.size(), 17u);
    for (int k = 1; k < 17; ++k) {
        const double t = k / 17.0;
        EXPECT_THAT(
            GVector(recorder.points[k - 1].x, recorder.points[k - 1].y),
            IsNear(GVector(2 * t * (1 - t) * 2000 + t * t * 4000, 2 * t * (1 - t) * 4000), 1e-6));
        EXPECT_EQ(recorder.points[k - 1].kind, 0);
    }
    EXPECT_EQ(recorder.points.back().kind, 2);

    Recorder tiny;  // shorter than the segment length: the end point alone
    tiny.current = GVector(0, 0);
    ASSERT_TRUE(tiny.QuadraticTo({100, 100}, {200, 0}));
    ExpectStream(tiny.points, {{200, 0, 2}});
}

TEST(ArcFlatteningTest, HalfCircleOfRadius1000GivesFiveRoundedPoints) {
    // n = min(6, trunc(4 * sqrt(pi) + 6) + 2) = 6.
    Recorder recorder;
    recorder.current = GVector(1000, 0);
    ASSERT_TRUE(recorder.ArcTo({0, 1000}, {-1000, 0}));
    // Six steps of 30 degrees, as the length 3141.6 / 500 truncates to 6. The tolerance of 0 holds
    // because arc points are rounded to whole units: 1000 * cos(30°) = 866.03 becomes 866.
    ExpectStream(
        recorder.points,
        {{866, 500, 0}, {500, 866, 0}, {0, 1000, 0}, {-500, 866, 0}, {-866, 500, 0}, {-1000, 0, 2}},
        0.0);

    Recorder clockwise;
    clockwise.current = GVector(1000, 0);
    // The sign of the sweep gives the direction, and the start is taken from current. With -pi the
    // third of six steps lies at -90 degrees.
    ASSERT_TRUE(clockwise.ArcAround({0, 0}, {-1000, 0}, -kPi));
    ASSERT_EQ(clockwise.points.size(), 6u);
    EXPECT_EQ(clockwise.points[2].x, 0.0);
    EXPECT_EQ(clockwise.points[2].y, -1000.0);
}

TEST(ArcFlatteningTest, DegenerateArcsBecomePlainPoints) {
    Recorder noSweep;
    noSweep.current = GVector(1000, 0);
    ASSERT_TRUE(noSweep.ArcAround({0, 0}, {1000, 0}, 0.0));
    // All three degenerate cases deliver their end with kind 0, unlike a flattened arc, whose end
    // has kind 2.
    ExpectStream(noSweep.points, {{1000, 0, 0}});

    Recorder nearChord;  // middle 300 off the chord of 4000
    nearChord.current = GVector(0, 0);
    ASSERT_TRUE(nearChord.ArcTo({2000, 300}, {4000, 0}));
    ExpectStream(nearChord.points, {{2000, 300, 0}, {4000, 0, 0}});

    Recorder shortChord;  // end closer than the segment length to the start
    shortChord.current = GVector(0, 0);
    ASSERT_TRUE(shortChord.ArcTo({1000, 1000}, {400, 0}));
    // The middle point is dropped although it lies 1414 from the start; the distance of 400
    // between start and end decides.
    ExpectStream(shortChord.points, {{400, 0, 0}});
}

TEST(ArcFlatteningTest, ArcToHandsTheWholeArcToArcAround) {
    // Replaces ArcAround to capture what ArcTo derives from the three points, the centre and the
    // signed sweep, before any flattening.
    class ArcTaker : public GCurveCallback {
    public:
        ArcTaker() : GCurveCallback(false, 500.0, 1000.0, nullptr) {}
        bool ArcAround(const GVector& c, const GVector& end, double s) override {
            centre = c;
            sweep = s;
            return true;
        }
        GVector centre;
        double sweep = 0.0;
    } taker;
    taker.current = GVector(0, -1000);
    ASSERT_TRUE(taker.ArcTo({1000, 0}, {0, 1000}));
    EXPECT_THAT(taker.centre, IsNear(GVector(0.0, 0.0), 1e-9));
    // From (0,-1000) through (1000,0) to (0,1000) is a counter-clockwise half turn, hence +pi.
    EXPECT_NEAR(taker.sweep, kPi, 1e-12);
}

TEST(ArcFlatteningTest, ArcThroughNearlyCollinearPointsIsWalkedStraightWhenItLeavesInt32) {
    // Fuzz regression curve_walk/huge-arc-circle: a two-metre arc one micrometre off its chord
    // runs round a circle of radius about 4e12, far beyond int32.
    auto curve = MakeCurve(
        {{0, 0, kPointCorner}, {-2000000, 1, kPointArc}, {2000000, 0, kPointCorner}}, true);
    Recorder walk;
    ASSERT_TRUE(curve->RunThroughSegments(false, walk));
    std::vector<std::string> stream;
    for (const Emitted& e : walk.points) {
        // Printed through int64_t so that a coordinate beyond int32 would still show its value in
        // a failed comparison.
        stream.push_back(std::to_string(static_cast<int64_t>(e.x)) + "," +
                         std::to_string(static_cast<int64_t>(e.y)) + ":" + std::to_string(e.kind));
    }
    // The arc falls back to its middle and end point, both with kind 0, after the corner at (0,0).
    EXPECT_EQ(stream, (std::vector<std::string>{"0,0:2", "-2000000,1:0", "2000000,0:0"}));
    EXPECT_EQ(curve->GetOutlineRect(), GRect(-2000000, 1, 2000000, 0));
}

TEST(ArcFlatteningTest, ArcAroundLeavingInt32GivesItsMiddleWhereThatFitsAndItsEnd) {
    // Three quarters of a circle from its lowest point, counter-clockwise: the top lies beyond
    // int32. The middle of the arc (at 45 degrees) fits for the smaller circle only.
    const double sweep = 1.5 * kPi;
    // The top lies at twice the radius, 2.4e9 or 3e9, above the int32 limit of about 2.147e9. The
    // middle's y is 1.7071 * radius: 2.05e9 still fits, 2.56e9 does not.
    for (double radius : {1.2e9, 1.5e9}) {
        Recorder walk;
        const GVector centre(0.0, radius);
        const GVector end(-radius, radius);
        ASSERT_TRUE(walk.ArcAround(centre, end, sweep));
        ASSERT_FALSE(walk.points.empty());
        // 1.4e9 merely tells the two radii apart. The middle stops fitting at a radius of about
        // 1.258e9, which matters when adding another radius.
        const bool middleFits = radius < 1.4e9;
        ASSERT_EQ(walk.points.size(), middleFits ? 2u : 1u) << radius;
        if (middleFits) {
            EXPECT_NEAR(walk.points[0].x, radius * std::cos(kPi / 4.0), 1.0);
            EXPECT_NEAR(walk.points[0].y, radius + radius * std::sin(kPi / 4.0), 1.0);
            EXPECT_EQ(walk.points[0].kind, GCurveCallback::kFlattenedPoint);
        }
        EXPECT_EQ(walk.points.back().x, end.x);
        EXPECT_EQ(walk.points.back().y, end.y);
        // In this fallback the end keeps kCurvePoint, unlike the straight walk that ArcTo chooses
        // for nearly collinear points.
        EXPECT_EQ(walk.points.back().kind, GCurveCallback::kCurvePoint);
        EXPECT_EQ(walk.GetCurrentPoint(), end);
    }
}

TEST(GCurveCallbackTest, MirroredFlagFollowsTheMatrix) {
    GMatrix flipX;
    flipX.m00 = -1.0;
    GMatrix halfTurn;
    halfTurn.SetScale(-1.0, -1.0);
    GMatrix quarterTurn;
    quarterTurn.SetRotation(kPi / 2);
    GMatrix flipY;
    flipY.SetScale(2.0, -3.0);
    // The expected flag matches the sign of the determinant. Two negative scales cancel out, (-1)
    // * (-1) = 1, while 2 * (-3) = -6 mirrors. The quarter turn has a diagonal of about zero, so
    // the diagonal alone could not decide it. No matrix counts as not mirrored.
    const struct {
        const char* name;
        const GMatrix* matrix;
        uint8_t mirrored;
    } cases[] = {{"none", nullptr, 0},
                 {"m00 = -1", &flipX, 1},
                 {"half turn", &halfTurn, 0},
                 {"quarter turn", &quarterTurn, 0},
                 {"flip y", &flipY, 1}};
    for (const auto& c : cases) {
        GCurveCallback callback(false, 500.0, 1000.0, c.matrix);
        EXPECT_EQ(callback.mirrored, c.mirrored) << c.name;
        EXPECT_EQ(callback.visitPoints, 1) << c.name;
    }
}

}  // namespace
