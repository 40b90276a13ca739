// The curves each entity becomes, as exact point streams (micrometres, point type) and closed
// flags. Expected streams were worked out by hand from the entities' definitions (arcs and
// ellipses with the points' cosines and sines); units are millimetres unless a case says.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/DxfSpline.h"
#include "tests/editor/import/DxfTestSupport.h"

namespace {

using test::CurveShape;
using test::DxfRun;
using test::EntitiesFile;
using test::Join;
using test::Pair;

constexpr int32_t C = kPointCorner;
constexpr int32_t A = kPointArc;
constexpr int32_t B = kPointBezier;

// One row of the table: the entities' pairs and the curves they must become, in order of arrival.
// An empty list of curves means that the entity is dropped without a message.
struct StreamCase {
    const char* name;
    std::vector<Pair> entities;
    std::vector<CurveShape> curves;
};

std::vector<Pair> line(const char* x0, const char* y0, const char* x1, const char* y1) {
    return {{0, "LINE"}, {8, "0"}, {10, x0}, {20, y0}, {30, "0"}, {11, x1}, {21, y1}, {31, "0"}};
}

// An ellipse about the origin whose major axis ends at (10, 0) and whose minor axis is half as
// long, with start and end parameters in radians. From 5 to 1 the sweep passes 0 and is 1 - 5 +
// 6.283 = 2.283, which ten steps divide into 0.2283 each. From 0 to 3 twelve steps of 0.25 are
// taken, so the second point has x = 10000 * cos 0.25 = 9689.
std::vector<Pair> ellipse(const char* start, const char* end) {
    return {{0, "ELLIPSE"}, {8, "0"},  {10, "0"},   {20, "0"},   {30, "0"}, {11, "10"},
            {21, "0"},      {31, "0"}, {40, "0.5"}, {41, start}, {42, end}};
}

// Four Bezier quarters of three points each and the starting point make thirteen. The control
// points lie 5523 along the half axis of 10000 and 2761 along the one of 5000. The first quarter
// goes up from the left end, which makes the direction clockwise.
const CurveShape kFullEllipse = {{{-10000, 0, C},
                                  {-10000, 2761, B},
                                  {-5523, 5000, B},
                                  {0, 5000, C},
                                  {5523, 5000, B},
                                  {10000, 2761, B},
                                  {10000, 0, C},
                                  {10000, -2761, B},
                                  {5523, -5000, B},
                                  {0, -5000, C},
                                  {-5523, -5000, B},
                                  {-10000, -2761, B},
                                  {-10000, 0, C}},
                                 true};

const CurveShape kDegreeOneSpline = {{{0, 0, C}, {10000, 0, C}, {10000, 10000, C}}, false};

// Builds a spline of degree 1 with five knots, which calls for exactly three control points, since
// 3 + 1 + 1 = 5. A count of "2" therefore contradicts the knots. With a count of 3 and five points
// given, the last slot is overwritten: it holds (99, 99), then (50, 50) and at last (10, 10),
// which leaves the same curve as the plain case.
std::vector<Pair> degreeOneSpline(std::vector<Pair> controlPoints, const char* count = "3") {
    std::vector<Pair> spline = {
        {0, "SPLINE"}, {8, "0"},  {100, "AcDbSpline"}, {210, "0"},  {220, "0"}, {230, "1"},
        {70, "8"},     {71, "1"}, {72, "5"},           {73, count}, {74, "0"},  {42, "1e-10"},
        {43, "1e-10"}, {40, "0"}, {40, "0"},           {40, "0.5"}, {40, "1"},  {40, "1"}};
    spline.insert(spline.end(), controlPoints.begin(), controlPoints.end());
    return spline;
}

// Each row runs as a test of its own. Several rows come in pairs on both sides of a rule: line
// ends 5 micrometres apart close the curve while 10 leave it open, and a polyline closed by its
// flag gets an added closing point unless its last vertex already repeats the first. Rows that
// drop an entity and then go on with a line show that reading picks up again at the next entity.
const StreamCase kStreamCases[] = {
    {"open line", line("0", "0", "10", "5"), {{{{0, 0, C}, {10000, 5000, C}}, false}}},
    {"line whose ends lie 5 micrometres apart closes",
     line("0", "0", "0.005", "-0.005"),
     {{{{0, 0, C}, {5, -5, C}}, true}}},
    {"line whose ends lie 10 micrometres apart stays open",
     line("0", "0", "0.001", "0.010"),
     {{{{0, 0, C}, {1, 10, C}}, false}}},
    {"arc across 0 degrees",
     {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "350"}, {51, "10"}},
     {{{{9848, -1736, C}, {10000, 0, A}, {9848, 1736, C}}, false}}},
    {"circle: five points, closed because its ends meet",
     {{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "1"}},
     {{{{2000, 2000, C}, {1000, 3000, A}, {0, 2000, C}, {1000, 1000, A}, {2000, 2000, C}}, true}}},
    {"closed lightweight polyline with a bulge on its last vertex ends in an arc",
     {{0, "LWPOLYLINE"},
      {8, "0"},
      {90, "3"},
      {70, "1"},
      {43, "0"},
      {10, "0"},
      {20, "0"},
      {10, "10"},
      {20, "0"},
      {10, "10"},
      {20, "10"},
      {42, "1"}},
     {{{{0, 0, C}, {10000, 0, C}, {10000, 10000, C}, {0, 10000, A}, {0, 0, C}}, true}}},
    {"bulges: positive runs counter-clockwise, negative clockwise, beyond 1 the long way",
     {{0, "LWPOLYLINE"},
      {8, "0"},
      {10, "0"},
      {20, "0"},
      {42, "1"},
      {10, "10"},
      {20, "0"},
      {42, "-1"},
      {10, "20"},
      {20, "0"},
      {42, "2.414213562373095"},
      {10, "30"},
      {20, "0"}},
     // The last bulge is tan(67.5 degrees): a three-quarter circle of radius 7.071 below.
     {{{{0, 0, C},
        {5000, -5000, A},
        {10000, 0, C},
        {15000, 5000, A},
        {20000, 0, C},
        {25000, -12071, A},
        {30000, 0, C}},
       false}}},
    {"closed polyline whose last vertex is its first gets no extra vertex",
     {{0, "POLYLINE"}, {8, "0"},      {66, "1"},     {10, "0"},     {20, "0"},
      {30, "0"},       {70, "1"},     {0, "VERTEX"}, {8, "0"},      {10, "0"},
      {20, "0"},       {0, "VERTEX"}, {8, "0"},      {10, "10"},    {20, "0"},
      {0, "VERTEX"},   {8, "0"},      {10, "10"},    {20, "10"},    {0, "VERTEX"},
      {8, "0"},        {10, "0"},     {20, "0"},     {0, "SEQEND"}, {8, "0"}},
     {{{{0, 0, C}, {10000, 0, C}, {10000, 10000, C}, {0, 0, C}}, true}}},
    {"closed polyline with a bulged last vertex closes with an arc",
     {{0, "POLYLINE"},
      {8, "0"},
      {70, "1"},
      {0, "VERTEX"},
      {10, "0"},
      {20, "0"},
      {0, "VERTEX"},
      {10, "10"},
      {20, "0"},
      {0, "VERTEX"},
      {10, "10"},
      {20, "10"},
      {42, "1"},
      {0, "SEQEND"}},
     {{{{0, 0, C}, {10000, 0, C}, {10000, 10000, C}, {0, 10000, A}, {0, 0, C}}, true}}},
    {"open polyline ended by another entity instead of SEQEND",
     Join({{{0, "POLYLINE"},
            {8, "0"},
            {0, "VERTEX"},
            {10, "1"},
            {20, "1"},
            {0, "VERTEX"},
            {10, "2"},
            {20, "1"}},
           line("5", "5", "6", "6")}),
     {{{{1000, 1000, C}, {2000, 1000, C}}, false}, {{{5000, 5000, C}, {6000, 6000, C}}, false}}},
    {"full ellipse: thirteen points from the far end of the major axis, clockwise",
     ellipse("0", "6.283185307179586"),
     {kFullEllipse}},
    {"elliptical arc over a full turn is the full ellipse", ellipse("0", "10"), {kFullEllipse}},
    {"elliptical arc more than a full turn backwards is the full ellipse",
     ellipse("10", "0"),
     {kFullEllipse}},
    {"elliptical arc of 3 radians: n = 12, 13 points",
     ellipse("0", "3.0"),
     {{{{10000, 0, C},
        {9689, 1237, A},
        {8776, 2397, A},
        {7317, 3408, A},
        {5403, 4207, A},
        {3153, 4745, A},
        {707, 4987, A},
        {-1782, 4920, A},
        {-4161, 4546, A},
        {-6282, 3890, A},
        {-8011, 2992, A},
        {-9243, 1908, A},
        {-9900, 706, C}},
       false}}},
    {"elliptical arc from 5 to 1 passes parameter 0: n = 10, 11 points",
     ellipse("5.0", "1.0"),
     {{{{2837, -4795, C},
        {4933, -4349, A},
        {6774, -3678, A},
        {8263, -2816, A},
        {9324, -1808, A},
        {9900, -706, A},
        {9962, 433, A},
        {9508, 1549, A},
        {8560, 2585, A},
        {7167, 3487, A},
        {5403, 4207, C}},
       false}}},
    {"ellipse with a zero-length axis is dropped",
     {{0, "ELLIPSE"},
      {8, "0"},
      {10, "5"},
      {20, "5"},
      {11, "0"},
      {21, "0"},
      {40, "0.5"},
      {41, "0"},
      {42, "1"}},
     {}},
    {"degree-1 spline: its control polygon",
     degreeOneSpline({{10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}}),
     {kDegreeOneSpline}},
    {"spline with surplus control points keeps the last of the surplus",
     degreeOneSpline({{10, "0"},
                      {20, "0"},
                      {10, "10"},
                      {20, "0"},
                      {10, "99"},
                      {20, "99"},
                      {10, "50"},
                      {20, "50"},
                      {10, "10"},
                      {20, "10"}}),
     {kDegreeOneSpline}},
    {"a repeated control point count makes a new array",
     Join({degreeOneSpline({{10, "7"}, {20, "7"}}, "1"),
           {{73, "3"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}}}),
     {kDegreeOneSpline}},
    {"spline whose counts do not match is dropped",
     degreeOneSpline({{10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}}, "2"),
     {}},
    {"spline of degree 0 is dropped",
     Join({degreeOneSpline({{10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}}),
           {{71, "0"}}}),
     {}},
    {"spline whose parameter range is empty is dropped",
     {{0, "SPLINE"},
      {8, "0"},
      {71, "1"},
      {72, "4"},
      {73, "2"},
      {40, "1"},
      {40, "1"},
      {40, "1"},
      {40, "1"},
      {10, "0"},
      {20, "0"},
      {10, "10"},
      {20, "0"}},
     {}},
    {"spline whose count the file could never fill is dropped without its array",
     {{0, "SPLINE"},
      {8, "0"},
      {71, "1"},
      {72, "2000000002"},
      {73, "2000000000"},
      {10, "0"},
      {20, "0"}},
     {}},
    {"unknown entities are dropped with their pairs",
     Join({{{0, "TEXT"},
            {8, "0"},
            {10, "1"},
            {20, "1"},
            {0, "INSERT"},
            {2, "B"},
            {0, "VERTEX"},
            {10, "3"},
            {20, "3"},
            {0, "SEQEND"}},
           line("1", "1", "2", "2")}),
     {{{{1000, 1000, C}, {2000, 2000, C}}, false}}},
    {"entity names match in any letter case",
     {{0, "line"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
     {{{{0, 0, C}, {1000, 0, C}}, false}}},
};

// The fixture holds no state. Each case makes its own DxfRun, so no layer or curve carries over
// from one row to the next.
class DxfPointStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DxfPointStreams, EntityBecomesExactlyThisCurve) {
    const StreamCase& c = GetParam();
    DxfRun run;
    EXPECT_TRUE(run.Read(EntitiesFile(c.entities)));
    EXPECT_EQ(run.AllShapes(), c.curves);
    // Dropping an entity is no error, so the rows that expect no curve must stay silent too.
    EXPECT_EQ(run.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Entities, DxfPointStreams, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                             // Test names may hold only letters, digits and underscores, while the
                             // rows are named in plain sentences, so the name is converted first.
                             // Two rows whose converted names were equal would clash.
                             return test::CaseName(info.param.name);
                         });

TEST(DxfUnits, InchesByDefaultAndHalfAwayFromZero) {
    // The default factor takes a unit as an inch: 1 becomes 25400 micrometres and -0.5 becomes
    // -12700.
    DxfRun inches(FileImport::kDefaultUnitFactor);
    inches.Read(EntitiesFile(line("1", "-0.5", "0.00001968503937", "-0.00001968503937")));
    // 0.00001968503937 inch is 0.49999999 micrometres; 0.5 micrometres rounds away from 0.
    EXPECT_EQ(inches.AllShapes(),
              (std::vector<CurveShape>{{{{25400, -12700, C}, {0, 0, C}}, false}}));

    DxfRun halves;
    // The ends come to 0.5, -0.5, 1.5 and -2.5 micrometres. Rounding halves away from zero gives
    // 1, -1, 2 and -3, where rounding them to even would give 0, 0, 2 and -2.
    halves.Read(EntitiesFile(line("0.0005", "-0.0005", "0.0015", "-0.0025")));
    // The ends lie 1 and 2 micrometres apart: closed.
    EXPECT_EQ(halves.AllShapes(), (std::vector<CurveShape>{{{{1, -1, C}, {2, -3, C}}, true}}));
}

TEST(DxfSpline, ClampedCubicRunsFromFirstToLastControlPointWithinTheTolerance) {
    DxfRun run;
    run.importer.SetSegmentLength(20);  // tolerance 10 micrometres
    // Four equal knots at each end clamp a cubic with four control points, so the curve starts at
    // the first of them and ends at the last.
    run.Read(EntitiesFile({{0, "SPLINE"}, {8, "0"},   {71, "3"}, {72, "8"}, {73, "4"},  {40, "0"},
                           {40, "0"},     {40, "0"},  {40, "0"}, {40, "1"}, {40, "1"},  {40, "1"},
                           {40, "1"},     {10, "0"},  {20, "0"}, {10, "0"}, {20, "10"}, {10, "10"},
                           {20, "10"},    {10, "10"}, {20, "0"}}));
    std::vector<CurveShape> shapes = run.AllShapes();
    ASSERT_EQ(shapes.size(), 1u);
    const std::vector<GPoint>& points = shapes[0].points;
    EXPECT_FALSE(shapes[0].closed);
    ASSERT_GE(points.size(), 8u);
    EXPECT_EQ(points.front(), GPoint(0, 0, C));
    EXPECT_EQ(points.back(), GPoint(10000, 0, C));
    // Every vertex lies on the curve (a cubic Bezier here): x(t) = 30t^2 - 20t^3 scaled,
    // y(t) = 30t(1 - t) scaled; the vertices are its values at parameters found by splitting.
    for (const GPoint& p : points) {
        EXPECT_EQ(p.type, C);
        double best = 1e9;
        // Finds the nearest of 20001 samples of the true curve. The curve moves at most 30000
        // micrometres per unit of t, so samples lie at most 1.5 apart and one is within 0.75 of
        // any point on the curve. Rounding a vertex to whole micrometres adds at most 0.71, which
        // together stays below the limit of 2.
        for (int i = 0; i <= 20000; ++i) {
            double t = i / 20000.0;
            double x = 10000.0 * (3 * t * t - 2 * t * t * t);
            double y = 10000.0 * 3 * t * (1 - t);
            best = std::min(best, std::hypot(x - p.x, y - p.y));
        }
        EXPECT_LT(best, 2.0) << p.x << ", " << p.y;
    }
    // Fine enough for the tolerance, not absurdly fine.
    EXPECT_LT(points.size(), 200u);
}

TEST(DxfSpline, ASplineThatIsNeverFlatStopsAtItsPointBudget) {
    // No tolerance and a long curve: every split finds it curved and the points stay apart.
    DxfRun run;
    run.importer.SetSegmentLength(0);
    // 900000 millimetres are 900000000 units, large but within an int32, so the point budget ends
    // the splitting and not the range check.
    run.Read(EntitiesFile({{0, "SPLINE"},
                           {8, "0"},
                           {71, "2"},
                           {72, "6"},
                           {73, "3"},
                           {40, "0"},
                           {40, "0"},
                           {40, "0"},
                           {40, "1"},
                           {40, "1"},
                           {40, "1"},
                           {10, "0"},
                           {20, "0"},
                           {10, "0"},
                           {20, "900000"},
                           {10, "900000"},
                           {20, "900000"}}));
    std::vector<CurveShape> shapes = run.AllShapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_GT(shapes[0].points.size(), 1000u);
    // The budget stops further splitting, but each interval still waiting adds its end point.
    // These few extra vertices are the reason for the margin, and they are also why the curve
    // still reaches its last control point.
    EXPECT_LE(shapes[0].points.size(), static_cast<size_t>(DxfSpline::kMaxPoints) + 100);
    EXPECT_EQ(shapes[0].points.back(), GPoint(900000000, 900000000, C));
}

TEST(DxfSpline, HighDegreeIsDroppedAndDegenerateSplinesEndQuickly) {
    // All control points in one place: no chord to measure against, yet the splitting ends.
    std::vector<Pair> pairs = {{0, "SPLINE"}, {8, "0"}, {71, "3"}, {72, "8"}, {73, "4"}};
    for (const char* knot : {"0", "0", "0", "0", "1", "1", "1", "1"}) {
        pairs.push_back({40, knot});
    }
    for (int i = 0; i < 4; ++i) {
        pairs.push_back({10, "3"});
        pairs.push_back({20, "3"});
    }
    // Degree 26 with a consistent knot vector: dropped.
    std::vector<Pair> high = {{0, "SPLINE"}, {8, "0"}, {71, "26"}, {72, "54"}, {73, "27"}};
    // 54 knots match 27 control points of degree 26, since 27 + 26 + 1 = 54, and their range runs
    // from 0 to 1. The degree is then the only ground for dropping this spline.
    for (int i = 0; i < 54; ++i) {
        high.push_back({40, i < 27 ? "0" : "1"});
    }
    for (int i = 0; i < 27; ++i) {
        high.push_back({10, std::to_string(i)});
        high.push_back({20, std::to_string(i % 2)});
    }
    // Both splines go into one file, so the second also shows that reading continued after the
    // first.
    pairs.insert(pairs.end(), high.begin(), high.end());
    DxfRun run;
    run.Read(EntitiesFile(pairs));
    EXPECT_EQ(run.AllShapes(), std::vector<CurveShape>{});  // one point, and a dropped spline
}

// The flattening in its first form: one test point evaluated at a time, each failed test
// splitting the interval at its point, the plain root compared with the tolerance. The
// reader's flattening must give exactly its vertices.
class ReferenceFlattening {
public:
    // Only a reference is kept, so the spline must outlive this object.
    explicit ReferenceFlattening(const DxfSpline& spline) : spline_(spline) {}

    // The start is evaluated, but the end is taken straight from the last control point, so the
    // final vertex is that point exactly. The start uses up one place of the budget in advance.
    std::vector<DxfSpline::Point> Vertices() {
        const DxfSpline::Point start = spline_.Evaluate(0.0);
        vertices_ = {start};
        pointsLeft_ = DxfSpline::kMaxPoints - 1;
        Subdivide(0.0, 1.0, start, spline_.controlPoints.back(), 0);
        return vertices_;
    }

private:
    using Point = DxfSpline::Point;

    // Adds the vertices after p0 up to and including p1. An interval that passes all three tests
    // adds just p1. One that fails a test has already been split and written out inside IsFlat, so
    // adding p1 here as well would double it.
    void Subdivide(double t0, double t1, const Point& p0, const Point& p1, int32_t depth) {
        if (depth < DxfSpline::kMaxDepth && pointsLeft_ > 0) {
            const double d = t1 - t0;
            // The middle is tested before the quarters, and the first failure ends the chain. The
            // order matters because the failing point becomes the split point: a curve that fails
            // only at a quarter is divided there and not in the middle.
            if (!IsFlat(t0, t1, t0 + 0.5 * d, p0, p1, depth) ||
                !IsFlat(t0, t1, t0 + 0.25 * d, p0, p1, depth) ||
                !IsFlat(t0, t1, t0 + 0.75 * d, p0, p1, depth)) {
                return;
            }
        }
        // Also runs when the budget or the depth is used up, so that no gap opens in the curve.
        // The count may then fall below zero.
        --pointsLeft_;
        vertices_.push_back(p1);
    }

    // More than a test: on failure it splits the interval at tm, writes both parts through
    // Subdivide and returns false, which tells the caller that nothing is left to do.
    bool IsFlat(double t0, double t1, double tm, const Point& p0, const Point& p1, int32_t depth) {
        const Point m = spline_.Evaluate(tm);
        const double chordX = p1.x - p0.x;
        const double chordY = p1.y - p0.y;
        const double chord = std::sqrt(chordX * chordX + chordY * chordY);
        // The distance from p0 to m is laid off along the chord, and the gap between that point
        // and m is what counts, not the perpendicular distance. With p0 = (0, 0), p1 = (10, 0) and
        // m = (3, 4) the length is 5, the point on the chord is (5, 0) and the gap is 4.47, not 4.
        const double length = std::sqrt((m.x - p0.x) * (m.x - p0.x) + (m.y - p0.y) * (m.y - p0.y));
        double qx = p0.x;
        double qy = p0.y;
        // When both ends coincide the chord has no direction and the division would be 0 by 0. The
        // reference point then stays at p0, and the gap is simply the distance from p0 to m.
        if (chord > 0.0) {
            qx += length * chordX / chord;
            qy += length * chordY / chord;
        }
        if (std::sqrt((qx - m.x) * (qx - m.x) + (qy - m.y) * (qy - m.y)) <= spline_.tolerance) {
            return true;
        }
        // The left part goes first, because vertices are appended in the order in which they are
        // found and must follow the parameter.
        Subdivide(t0, tm, p0, m, depth + 1);
        Subdivide(tm, t1, m, p1, depth + 1);
        return false;
    }

    const DxfSpline& spline_;
    std::vector<Point> vertices_;
    // Signed, because intervals still open when the budget runs out go on counting down.
    int64_t pointsLeft_ = 0;
};

// Copies the points of the curve the importer is still building. No pending curve and a pending
// curve without points both give an empty list.
std::vector<GPoint> PendingPoints(const DxfImport& importer) {
    std::vector<GPoint> points;
    if (const GCurve* curve = importer.PendingCurve()) {
        for (uint32_t i = 0; i < curve->GetCount(); ++i) {
            points.push_back(*curve->PointRef(static_cast<int32_t>(i)));
        }
    }
    return points;
}

TEST(DxfSpline, FlatteningGivesTheVerticesOfTheOneAtATimeFormOnRandomSplines) {
    // Clamped, unclamped and repeated knots, knot spans that are no powers of two, control
    // points on top of each other, degrees on the unrolled and the general evaluation, and
    // tolerances from fine to coarse.
    std::mt19937_64 random(106);
    // The upper 53 bits of the draw, scaled by 2^-53, give an even spread from 0 up to but not
    // including 1. The standard distributions may differ between libraries, and this keeps each
    // round the same everywhere.
    auto real = [&](double low, double high) {
        return low + (high - low) * static_cast<double>(random() >> 11) * 0x1.0p-53;
    };
    for (int round = 0; round < 300; ++round) {
        test::RecordingImportTarget target;
        DxfImport importer(target);
        importer.SetUnitFactor(1000.0);
        importer.SetSegmentLength(static_cast<int32_t>(1 + random() % 400));
        DxfSpline spline(importer);
        spline.degree = 1 + static_cast<int32_t>(random() % 5);
        spline.controlPointCount = spline.degree + 1 + static_cast<int32_t>(random() % 8);
        spline.knotCount = spline.controlPointCount + spline.degree + 1;
        const bool clamped = random() % 4 != 0;
        double knot = real(-3.0, 3.0);
        // Knots never decrease, since each step is zero or more. In the clamped case the first
        // degree + 1 knots are equal, and so are the last degree + 1. With degree 2 and four
        // control points, knots 0 to 2 are equal, knot 3 may step, knot 4 adds 1, and knots 5 and
        // 6 repeat it. That added 1 keeps a clamped range from being empty.
        for (int32_t k = 0; k < spline.knotCount; ++k) {
            const bool inner = k > spline.degree && k < spline.controlPointCount;
            if ((!clamped || inner) && random() % 5 != 0) {
                knot += random() % 3 == 0 ? 1.0 / 3.0 : real(0.0, 2.0);
            } else if (clamped && k == spline.controlPointCount) {
                knot += 1.0;
            }
            spline.knots.push_back(knot);
        }
        for (int32_t c = 0; c < spline.controlPointCount; ++c) {
            if (c > 0 && random() % 6 == 0) {
                spline.controlPoints.push_back(spline.controlPoints.back());
            } else {
                spline.controlPoints.push_back({real(-100.0, 100.0), real(-100.0, 100.0)});
            }
        }
        // The curve has to be begun first, because Flatten adds its vertices to the importer's
        // pending curve.
        importer.BeginCurve(GCurve::kTypeTyped, false);
        spline.Flatten();
        const std::vector<GPoint> flattened = PendingPoints(importer);
        // Unclamped knots may by chance draw no step across the used range, which leaves nothing
        // to flatten. Flatten must then add no vertex at all, not even the starting point.
        if (!spline.IsConsistent()) {
            EXPECT_TRUE(flattened.empty()) << "round " << round;
            continue;
        }
        // The same vertices through the same rounding into a curve of their own.
        test::RecordingImportTarget expectedTarget;
        DxfImport expected(expectedTarget);
        expected.SetUnitFactor(1000.0);
        expected.BeginCurve(GCurve::kTypeTyped, false);
        // Vertices returns its list by value, so the list lasts for the whole loop although the
        // flattening object that made it is gone after this line.
        for (const DxfSpline::Point& vertex : ReferenceFlattening(spline).Vertices()) {
            expected.AddVertex(vertex.x, vertex.y, 0.0, kPointCorner);
        }
        ASSERT_EQ(flattened, PendingPoints(expected)) << "round " << round;
    }
}

TEST(DxfLightweightPolyline, DataEndingInsideItLosesOnlyTheLastVertex) {
    DxfRun run;
    // The text stops right after a pair, with no ENDSEC or EOF behind it. The third vertex is not
    // kept although both its coordinates are there, while the two vertices that had others after
    // them still make a curve.
    run.Read(test::DxfText({{0, "SECTION"},
                            {2, "ENTITIES"},
                            {0, "LWPOLYLINE"},
                            {8, "0"},
                            {10, "0"},
                            {20, "0"},
                            {10, "1"},
                            {20, "0"},
                            {10, "1"},
                            {20, "1"}}));
    EXPECT_EQ(run.AllShapes(), (std::vector<CurveShape>{{{{0, 0, C}, {1000, 0, C}}, false}}));
}

}  // namespace
