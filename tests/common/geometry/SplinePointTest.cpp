// Smooth runs (Bow and Tangent points): the tangent solve, the biarc shaping and what the
// segment walk emits for them.
#include "common/geometry/SplinePoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"
#include "tests/support/CurveTestKit.h"

using curvetest::IsNear;
using curvetest::MakeCurve;

namespace {

constexpr double kPi = std::numbers::pi;

struct Emitted {
    GVector p;
    int32_t kind;
    int32_t index;
};

struct Arc {
    GVector start;
    GVector centre;
    GVector end;
    double sweep;
};

// Records the flattened stream and, separately, every arc handed to ArcAround.
class Recorder : public GCurveCallback {
public:
    explicit Recorder(double segLengthValue = 100.0, double toleranceValue = 10.0)
        : GCurveCallback(false, segLengthValue, toleranceValue, nullptr) {}

    bool Point(const GVector& p, int32_t kind) override {
        points.push_back({p, kind, currentIndex});
        current = p;
        return points.size() != stopAfter;
    }

    bool ArcAround(const GVector& centre, const GVector& end, double sweep) override {
        arcs.push_back({current, centre, end, sweep});
        return GCurveCallback::ArcAround(centre, end, sweep);
    }

    std::vector<Emitted> points;
    std::vector<Arc> arcs;
    size_t stopAfter = 0;  // 0: never stop
};

GPoint OnCircle(double radius, double angle, int32_t type) {
    return GPoint(static_cast<int32_t>(std::lround(radius * std::cos(angle))),
                  static_cast<int32_t>(std::lround(radius * std::sin(angle))), type);
}

double Distance(const GVector& a, const GVector& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DirectionOf(const GVector& v) {
    return std::atan2(v.y, v.x);
}

double AngleBetween(const GVector& a, const GVector& b) {
    double d = DirectionOf(b) - DirectionOf(a);
    while (d > kPi) {
        d -= 2.0 * kPi;
    }
    while (d <= -kPi) {
        d += 2.0 * kPi;
    }
    return std::fabs(d);
}

// Tangent in the direction of travel at the start and at the end of an arc.
GVector StartTangent(const Arc& arc) {
    const GVector r(arc.start.x - arc.centre.x, arc.start.y - arc.centre.y);
    return arc.sweep > 0 ? GVector(-r.y, r.x) : GVector(r.y, -r.x);
}

GVector EndTangent(const Arc& arc) {
    const GVector r(arc.end.x - arc.centre.x, arc.end.y - arc.centre.y);
    return arc.sweep > 0 ? GVector(-r.y, r.x) : GVector(r.y, -r.x);
}

bool StreamPassesThrough(const std::vector<Emitted>& stream, const GPoint& p) {
    for (const Emitted& e : stream) {
        if (e.p.x == p.x && e.p.y == p.y) {
            return true;
        }
    }
    return false;
}

// ---- Geometry of the emitted outline ----

// Checks the emitted outline of a smooth run against the circle its points lie on: every
// point within `allowed` of it, and within the callback's flattening tolerance for the spans
// from `tightFrom` to `tightTo` (by the index of the point ending them). Each arc also starts
// in the direction in which the one before it ended.
void ExpectOnCircle(const GCurve& curve, double radius, double allowed, int32_t tightFrom,
                    int32_t tightTo) {
    Recorder recorder;
    ASSERT_TRUE(curve.RunThroughSegments(false, recorder));
    ASSERT_GT(recorder.arcs.size(), 0u);
    size_t flattened = 0;
    for (const Emitted& e : recorder.points) {
        const double off = std::fabs(std::hypot(e.p.x, e.p.y) - radius);
        EXPECT_LT(off, allowed) << "at (" << e.p.x << ", " << e.p.y << ")";
        if (e.index >= tightFrom && e.index <= tightTo) {
            EXPECT_LT(off, recorder.tolerance) << "at (" << e.p.x << ", " << e.p.y << ")";
        }
        flattened += e.kind == GCurveCallback::kFlattenedPoint ? 1 : 0;
    }
    EXPECT_GT(flattened, 2 * curve.GetCount());
    for (uint32_t k = 0; k < curve.GetCount(); ++k) {
        EXPECT_TRUE(StreamPassesThrough(recorder.points, curve.GetPoint(k))) << "point " << k;
    }
    for (size_t k = 1; k < recorder.arcs.size(); ++k) {
        EXPECT_LT(AngleBetween(EndTangent(recorder.arcs[k - 1]), StartTangent(recorder.arcs[k])),
                  1e-3)
            << "arc " << k;
    }
}

TEST(SmoothRunTest, PointsOfACircleGiveAnOutlineOnThatCircle) {
    const double radius = 100000.0;
    {
        SCOPED_TRACE("half circle: corner, 15 Bow points, corner");
        // The run's ends are free (natural) spline ends, whose tangents are not the circle's:
        // the outline bends off the circle a little in the spans next to them, and follows
        // it within the flattening tolerance from the third span on.
        std::vector<GPoint> points;
        for (int32_t k = 0; k <= 16; ++k) {
            points.push_back(OnCircle(radius, kPi * k / 16.0, (k == 0 || k == 16) ? 2 : 1));
        }
        ExpectOnCircle(*MakeCurve(points, false), radius, 0.0025 * radius, 4, 13);
    }
    {
        SCOPED_TRACE("closed loop of 12 Bow points");
        // The loop is solved with five entries of overlap on either side of its seam, so even
        // there the outline stays within the flattening tolerance (10 micrometres).
        std::vector<GPoint> points;
        for (int32_t k = 0; k < 12; ++k) {
            points.push_back(OnCircle(radius, 2.0 * kPi * k / 12.0, 1));
        }
        ExpectOnCircle(*MakeCurve(points, true), radius, 10.0, 0, 12);
    }
}

TEST(SmoothRunTest, ClosedLoopJoinsItsSeamSmoothly) {
    // An irregular closed loop of Bow points: the walk emits it as one run from the last point
    // round to itself, and the outline arrives at the seam in the direction it left it.
    const auto curve = MakeCurve({{60000, 0, 1},
                                  {40000, 30000, 1},
                                  {0, 35000, 1},
                                  {-50000, 20000, 1},
                                  {-55000, -15000, 1},
                                  {-10000, -30000, 1},
                                  {35000, -25000, 1}},
                                 true);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    ASSERT_GE(recorder.arcs.size(), 2u);
    EXPECT_EQ(recorder.points.front().p, GVector(35000, -25000));
    EXPECT_EQ(recorder.points.back().p, GVector(35000, -25000));
    const Arc& first = recorder.arcs.front();
    const Arc& last = recorder.arcs.back();
    EXPECT_EQ(first.start, GVector(35000, -25000));
    EXPECT_EQ(last.end, GVector(35000, -25000));
    EXPECT_LT(AngleBetween(EndTangent(last), StartTangent(first)), 0.5 * kPi / 180.0);
}

TEST(SmoothRunTest, ClosedLoopEndsTakeTheNormalisedSumOfTheirTangents) {
    // The array of a closed loop of 8 Bow points as the hand-over builds it: five entries of
    // overlap on either side, so the solve's end entries 1 and 17 are the same point.
    std::vector<GPoint> loop = {{60000, 0, 1},       {40000, 30000, 1},   {0, 35000, 1},
                                {-50000, 20000, 1},  {-55000, -15000, 1}, {-30000, -28000, 1},
                                {-10000, -30000, 1}, {35000, -25000, 1}};
    std::vector<SplinePoint> array;
    for (int32_t k = 0; k < 19; ++k) {
        array.emplace_back(loop[((k - 6) % 8 + 8) % 8]);
    }
    SolveTangents(array.data(), 1, 17, 0, 18);
    EXPECT_EQ(array[1].tangent, array[17].tangent);
    EXPECT_NEAR(std::hypot(array[1].tangent.x, array[1].tangent.y), 1.0, 1e-12);

    // Without the join (the end entry moved off the start by a micrometre) the two end
    // tangents differ, and the joined one is the mean of them.
    std::vector<SplinePoint> apart = array;
    for (auto& entry : apart) {
        entry = SplinePoint(GPoint(entry.x, entry.y, entry.type));
    }
    apart[17].x += 1;
    SolveTangents(apart.data(), 1, 17, 0, 18);
    EXPECT_GT(AngleBetween(apart[1].tangent, apart[17].tangent), 0.01);
    const GVector mean = apart[1].tangent.Plus(apart[17].tangent).Unit();
    EXPECT_LT(AngleBetween(mean, array[1].tangent), 1e-3);
}

TEST(SmoothRunTest, CollinearPointsGiveStraightSpans) {
    // A Bow point between two collinear corners: no arcs, just the points.
    const auto curve = MakeCurve({{0, 0, 2}, {5000, 0, 1}, {12000, 0, 2}}, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    EXPECT_TRUE(recorder.arcs.empty());
    ASSERT_EQ(recorder.points.size(), 4u);
    EXPECT_EQ(recorder.points[0].p, GVector(0, 0));      // the corner, from the walk
    EXPECT_EQ(recorder.points[1].p, GVector(0, 0));      // the run's anchor
    EXPECT_EQ(recorder.points[2].p, GVector(5000, 0));   // the Bow point
    EXPECT_EQ(recorder.points[3].p, GVector(12000, 0));  // the corner ending the run
    EXPECT_EQ(recorder.points[2].kind, GCurveCallback::kFlattenedPoint);
}

TEST(SmoothRunTest, LoneBowPointBeforeAnUnclassifiedPointIsAPlainPoint) {
    // Corner, Bow, unclassified, corner, far from collinear: the Bow point cannot start a run
    // of two spans, so the outline goes straight through it.
    const auto curve =
        MakeCurve({{0, 0, 2}, {10000, 8000, 1}, {20000, 0, 0}, {30000, 9000, 2}}, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    EXPECT_TRUE(recorder.arcs.empty());
    std::vector<GVector> stream;
    for (const Emitted& e : recorder.points) {
        stream.push_back(e.p);
    }
    const std::vector<GVector> expected = {
        {0, 0}, {0, 0}, {10000, 8000}, {20000, 0}, {30000, 9000}};
    EXPECT_EQ(stream, expected);
}

TEST(SmoothRunTest, SShapedSpanIsStraightAndItsNeighboursMeetItAlongItsChord) {
    // Corner, Bow, Bow, corner in a zigzag: the middle span's tangents lie on one side of its
    // chord, so it is drawn straight, and the spans on either side meet it tangentially.
    const GPoint b1(10000, 4000, 1);
    const GPoint b2(20000, -4000, 1);
    const auto curve = MakeCurve({{0, 0, 2}, b1, b2, {30000, 0, 2}}, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    size_t atB1 = 0;
    while (atB1 < recorder.points.size() && recorder.points[atB1].p != GVector(b1.x, b1.y)) {
        ++atB1;
    }
    ASSERT_LT(atB1 + 1, recorder.points.size());
    EXPECT_EQ(recorder.points[atB1 + 1].p, GVector(b2.x, b2.y));  // nothing in between

    const GVector chord(b2.x - b1.x, b2.y - b1.y);
    ASSERT_EQ(recorder.arcs.size(), 4u);  // two biarcs: the outer spans
    EXPECT_EQ(recorder.arcs[1].end, GVector(b1.x, b1.y));
    EXPECT_LT(AngleBetween(EndTangent(recorder.arcs[1]), chord), 1e-9);
    EXPECT_EQ(recorder.arcs[2].start, GVector(b2.x, b2.y));
    EXPECT_LT(AngleBetween(StartTangent(recorder.arcs[2]), chord), 1e-9);
}

TEST(SmoothRunTest, TangentPointLeavesInTheDirectionOfTheSegmentArrivingAtIt) {
    // Corner, Tangent, Bow, Bow, corner: the segment arriving at the Tangent point runs along
    // +x, so the first arc after it starts along +x (its centre lies straight above or below).
    const auto curve = MakeCurve(
        {{0, 0, 2}, {10000, 0, 8}, {20000, 6000, 1}, {25000, 16000, 1}, {22000, 26000, 2}}, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    // The Tangent point is reached by a straight line from the anchor.
    ASSERT_GE(recorder.points.size(), 3u);
    EXPECT_EQ(recorder.points[1].p, GVector(0, 0));
    EXPECT_EQ(recorder.points[2].p, GVector(10000, 0));
    ASSERT_FALSE(recorder.arcs.empty());
    const Arc& first = recorder.arcs.front();
    EXPECT_EQ(first.start, GVector(10000, 0));
    EXPECT_NEAR(first.centre.x, 10000.0, 1e-6);
    EXPECT_GT(first.sweep, 0.0);  // bending up, to the left
    EXPECT_EQ(recorder.points.back().p, GVector(22000, 26000));
}

TEST(SmoothRunTest, PointsOfTheRunCarryTheIndexOfTheSpanEnd) {
    // Points 0..4 on a curve: corner, Bow, Bow, Bow, corner. The walk emits corner 0, then the
    // run's anchor (corner 0 again, with the index of the run's first point), then everything
    // of the span ending at point k with index k.
    std::vector<GPoint> points;
    for (int32_t k = 0; k <= 4; ++k) {
        points.push_back(OnCircle(50000.0, kPi * k / 4.0, (k == 0 || k == 4) ? 2 : 1));
    }
    const auto curve = MakeCurve(points, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    ASSERT_GT(recorder.points.size(), 10u);
    EXPECT_EQ(recorder.points[0].index, 0);
    EXPECT_EQ(recorder.points[1].p, GVector(points[0].x, points[0].y));
    EXPECT_EQ(recorder.points[1].index, 1);
    int32_t previous = 1;
    for (size_t i = 2; i < recorder.points.size(); ++i) {
        const Emitted& e = recorder.points[i];
        EXPECT_GE(e.index, previous);
        EXPECT_LE(e.index, 4);
        for (int32_t k = 1; k <= 4; ++k) {
            if (e.p == GVector(points[k].x, points[k].y)) {
                EXPECT_EQ(e.index, k);
            }
        }
        previous = e.index;
    }
    EXPECT_EQ(recorder.points.back().index, 4);
}

// ---- A stop inside a smooth run ----

TEST(SmoothRunTest, AStopInsideARunEndsTheWalk) {
    std::vector<GPoint> points;
    for (int32_t k = 0; k <= 6; ++k) {
        points.push_back(OnCircle(100000.0, kPi * k / 6.0, (k == 0 || k == 6) ? 2 : 1));
    }
    points.push_back({-100000, -50000, 2});
    const auto curve = MakeCurve(points, false);
    Recorder all;
    ASSERT_TRUE(curve->RunThroughSegments(false, all));
    ASSERT_GT(all.points.size(), 20u);

    Recorder stopping;
    stopping.stopAfter = 10;  // inside the arcs of the run
    EXPECT_FALSE(curve->RunThroughSegments(false, stopping));
    EXPECT_EQ(stopping.points.size(), 10u);
}

TEST(SmoothRunTest, HitTestFindsTheBulgeOfASmoothRun) {
    // An open bend given by corner, Bow, corner. A position on its flattened outline, midway
    // along the first span, lies millimetres off the straight chords: only the walk over the
    // flattened outline finds it, and it stops inside the smooth run.
    const auto curve = MakeCurve({{-100000, 0, 2}, {0, 100000, 1}, {100000, 0, 2}}, false);
    Recorder recorder;
    ASSERT_TRUE(curve->RunThroughSegments(false, recorder));
    std::vector<GVector> firstSpan;
    for (const Emitted& e : recorder.points) {
        if (e.index == 1 && e.kind == GCurveCallback::kFlattenedPoint) {
            firstSpan.push_back(e.p);
        }
    }
    ASSERT_GT(firstSpan.size(), 10u);
    const GVector onOutline = firstSpan[firstSpan.size() / 2];
    // Distance from the chord x - y + 100000 = 0.
    ASSERT_GT(std::fabs(onOutline.x - onOutline.y + 100000.0) / std::sqrt(2.0), 2000.0);

    double distance = 500.0;
    EXPECT_EQ(curve->HitTest(static_cast<int32_t>(onOutline.x) + 3,
                             static_cast<int32_t>(onOutline.y) + 3, &distance, 100.0, false),
              GCurve::kHit);
    EXPECT_LT(distance, 10.0);

    distance = 500.0;
    EXPECT_EQ(curve->HitTest(0, 50000, &distance, 100.0, false), GCurve::kNoHit);
}

TEST(SmoothRunTest, RandomCurvesWithSmoothRunsAreWalkedToTheirEnd) {
    // Any mix of corner, Bow, Tangent and unclassified points, open or closed, coincident
    // neighbours included: the walk finishes, emits only finite positions, and its stream
    // closes the outline.
    std::mt19937 random(1217);
    std::uniform_int_distribution<int32_t> coordinate(-20000, 20000);
    std::uniform_int_distribution<int32_t> typeChoice(0, 7);
    const int32_t types[] = {0, 1, 1, 1, 2, 2, 8, 1};
    for (int32_t round = 0; round < 300; ++round) {
        const int32_t count = 1 + round % 70;
        std::vector<GPoint> points;
        for (int32_t k = 0; k < count; ++k) {
            GPoint p(coordinate(random), coordinate(random), types[typeChoice(random)]);
            if (k > 0 && round % 7 == 0 && k % 5 == 0) {
                p.x = points.back().x;  // a repeated position
                p.y = points.back().y;
            }
            points.push_back(p);
        }
        const auto curve = MakeCurve(points, round % 2 == 0);
        Recorder recorder(50.0, 100.0);
        ASSERT_TRUE(curve->RunThroughSegments(false, recorder)) << "round " << round;
        ASSERT_FALSE(recorder.points.empty());
        for (const Emitted& e : recorder.points) {
            ASSERT_TRUE(std::isfinite(e.p.x) && std::isfinite(e.p.y)) << "round " << round;
        }
        // The walk starts at the first point that is not a Bow point (0 when all are).
        uint32_t start = 0;
        while (start < curve->GetCount() && curve->PointType(start) == 1) {
            ++start;
        }
        if (start == curve->GetCount()) {
            start = 0;
        }
        // A smooth run (Bow or Tangent) over the last points ends at the start point itself, as
        // it needs the point behind it.
        const GPoint before = curve->GetPoint(static_cast<int32_t>(start) - 1);
        const GPoint first = curve->GetPoint(static_cast<int32_t>(start));
        const GVector end = recorder.points.back().p;
        EXPECT_TRUE(end == GVector(before.x, before.y) ||
                    ((before.type == 1 || before.type == 8) && end == GVector(first.x, first.y)))
            << "round " << round;
    }
}

// ---- The pieces ----

TEST(BiarcShapeTest, ClassifiesSpansByTheirEndTangents) {
    const GVector u(1.0, 0.0);
    auto direction = [](double degrees) {
        return GVector(std::cos(degrees * kPi / 180.0), std::sin(degrees * kPi / 180.0));
    };
    const struct {
        const char* name;
        double t0;  // tangent angles to the chord, degrees
        double t1;
        int32_t expected;
    } cases[] = {
        {"counter-clockwise bend", -30.0, 30.0, 1},
        {"clockwise bend", 30.0, -20.0, -1},
        {"S shape, both above", 30.0, 20.0, 0},
        {"S shape, both below", -30.0, -20.0, 0},
        {"along the chord (sine below 0.0015)", -0.08, 0.08, 0},
        {"just off the chord", -0.09, 0.09, 1},
        {"steeper than 84.26 degrees (cosine below 0.1)", -85.0, 30.0, 0},
        {"just below that", -84.0, 30.0, 1},
    };
    for (const auto& c : cases) {
        BiarcAngles angles;
        EXPECT_EQ(BiarcShape(u, direction(c.t0), direction(c.t1), angles), c.expected) << c.name;
    }
    BiarcAngles angles;
    ASSERT_EQ(BiarcShape(u, direction(-30.0), direction(60.0), angles), 1);
    EXPECT_NEAR(angles.a, 0.5, 1e-12);
    EXPECT_NEAR(angles.b, std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_NEAR(angles.c, std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_NEAR(angles.d, 0.5, 1e-12);
}

TEST(BiarcShapeTest, UnequalEndAnglesGiveTwoArcsMeetingTangentially) {
    // A span from (0, 0) to (10000, 0) leaving at -20 degrees and arriving at +50 degrees.
    std::vector<SplinePoint> array = {SplinePoint(GPoint(0, 0, 2)),
                                      SplinePoint(GPoint(10000, 0, 2))};
    array[0].SetChord(array[1]);
    array[0].tangent = GVector(std::cos(-20.0 * kPi / 180.0), std::sin(-20.0 * kPi / 180.0));
    array[1].tangent = GVector(std::cos(50.0 * kPi / 180.0), std::sin(50.0 * kPi / 180.0));
    Recorder recorder;
    recorder.current = GVector(0, 0);
    ASSERT_TRUE(EmitBiarcs(0, 1, array.data(), recorder));
    ASSERT_EQ(recorder.arcs.size(), 2u);
    const Arc& a1 = recorder.arcs[0];
    const Arc& a2 = recorder.arcs[1];
    EXPECT_LT(AngleBetween(StartTangent(a1), array[0].tangent), 1e-9);
    EXPECT_LT(AngleBetween(EndTangent(a1), GVector(1, 0)), 1e-9);  // junction along the chord
    EXPECT_LT(AngleBetween(StartTangent(a2), GVector(1, 0)), 1e-9);
    EXPECT_LT(AngleBetween(EndTangent(a2), array[1].tangent), 1e-9);
    EXPECT_EQ(a1.end, a2.start);
    EXPECT_EQ(a2.end, GVector(10000, 0));
    // The junction lies on both circles.
    EXPECT_NEAR(Distance(a1.end, a1.centre), Distance(a1.start, a1.centre), 1e-6);
    EXPECT_NEAR(Distance(a2.start, a2.centre), Distance(a2.end, a2.centre), 1e-6);
}

TEST(BiarcShapeTest, ShallowBiarcIsDrawnStraight) {
    // Its bulge is below a fifth of the segment length.
    std::vector<SplinePoint> array = {SplinePoint(GPoint(0, 0, 2)),
                                      SplinePoint(GPoint(1000, 0, 2))};
    array[0].SetChord(array[1]);
    array[0].tangent = GVector(std::cos(0.01), -std::sin(0.01));
    array[1].tangent = GVector(std::cos(0.01), std::sin(0.01));
    Recorder recorder(500.0, 1000.0);
    ASSERT_TRUE(EmitBiarcs(0, 1, array.data(), recorder));
    EXPECT_TRUE(recorder.arcs.empty());
    ASSERT_EQ(recorder.points.size(), 1u);
    EXPECT_EQ(recorder.points[0].p, GVector(1000, 0));
}

TEST(CorrectTangentTest, RotatesTheSharedTangentTowardsBalance) {
    const struct {
        const char* name;
        int32_t sign;
        double a0, b0, a1, b1;
        bool corrected;
        double sine;  // of the rotation
    } cases[] = {
        {"balanced spans", 1, 0.3, 0.3, 0.2, 0.2, false, 0.0},
        {"imbalance below the minimum", 1, 0.31, 0.3, 0.2, 0.2, false, 0.0},
        {"both spans lean the same way, limited by the span after", 1, 0.5, 0.1, 0.5, 0.1, true,
         0.28},
        {"limited to no turn by a balanced span after", 1, 0.5, 0.1, 0.2, 0.2, true, 0.0},
        {"the other way round", 1, 0.1, 0.5, 0.1, 0.12, true, -0.2058},
        {"clockwise spans", -1, 0.5, 0.1, 0.5, 0.1, true, -0.28},
    };
    for (const auto& c : cases) {
        GVector tangent(1.0, 0.0);
        EXPECT_EQ(CorrectTangent(c.sign, c.a0, c.b0, c.a1, c.b1, tangent), c.corrected) << c.name;
        EXPECT_NEAR(tangent.y, c.sine, 1e-12) << c.name;
        EXPECT_NEAR(std::hypot(tangent.x, tangent.y), 1.0, 1e-12) << c.name;
    }
}

TEST(SolveTangentsTest, ThreePointsWithFreeEndsGiveTheNaturalSplineTangents) {
    // Corner, Bow, corner on a half circle, equal chords c1 = (-1, 1)/sqrt2, c2 = (-1, -1)/sqrt2.
    // The natural spline 2 T0 + T1 = 3 c1, T0 + 4 T1 + T2 = 3 (c1 + c2), T1 + 2 T2 = 3 c2 gives
    // T1 = (c1 + c2) / 2 along -x and T0 = (3 c1 - T1) / 2, along (-1, 1.5): 34 degrees off
    // the circle's tangent, which is why a free end bends off a circle.
    std::vector<SplinePoint> array = {
        SplinePoint(GPoint(0, -10000, 2)), SplinePoint(GPoint(10000, 0, 2)),
        SplinePoint(GPoint(0, 10000, 1)), SplinePoint(GPoint(-10000, 0, 2)),
        SplinePoint(GPoint(0, -10000, 2))};
    SolveTangents(array.data(), 1, 3, 0, 4);
    const double s = std::sqrt(1.0 + 1.5 * 1.5);
    EXPECT_THAT(array[1].tangent, IsNear(GVector(-1.0 / s, 1.5 / s), 1e-12));
    EXPECT_THAT(array[2].tangent, IsNear(GVector(-1.0, 0.0), 1e-12));
    EXPECT_THAT(array[3].tangent, IsNear(GVector(-1.0 / s, -1.5 / s), 1e-12));
}

TEST(SolveTangentsTest, EndConditionsFollowThePointTypes) {
    // Three points on a parabola-like bend, solved with different end types.
    auto solve = [](int32_t startType, int32_t endType) {
        std::vector<SplinePoint> array = {
            SplinePoint(GPoint(-10000, 0, 2)), SplinePoint(GPoint(0, 0, startType)),
            SplinePoint(GPoint(10000, 5000, 1)), SplinePoint(GPoint(20000, 0, endType)),
            SplinePoint(GPoint(20000, -10000, 2))};
        SolveTangents(array.data(), 1, 3, 0, 4);
        return array;
    };
    // Free ends: every tangent is a unit vector, the middle one level at the top of the bend.
    auto free = solve(2, 2);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_NEAR(std::hypot(free[k].tangent.x, free[k].tangent.y), 1.0, 1e-12) << k;
    }
    EXPECT_NEAR(free[2].tangent.y, 0.0, 1e-12);
    EXPECT_GT(free[1].tangent.y, 0.0);
    EXPECT_LT(free[3].tangent.y, 0.0);
    // The arriving tangent of the corner is kept for the correction pass.
    EXPECT_EQ(free[3].arrivingTangent, free[3].tangent);

    // A Tangent start is fixed to the direction arriving at it (+x here); a Tangent end to
    // the direction leaving it (-y here).
    auto tangents = solve(8, 8);
    EXPECT_EQ(tangents[1].tangent, GVector(1.0, 0.0));
    EXPECT_EQ(tangents[3].tangent, GVector(0.0, -1.0));
}

}  // namespace
