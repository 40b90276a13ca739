#pragma once

// A SPLINE entity: read, then flattened into vertices by recursive interval splitting. Weights,
// fit points and tangents are read but not used: every spline is drawn as a non-rational
// B-spline through its control points.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class DxfImport;
struct DxfPairView;

class DxfSpline {
public:
    // A spline of higher degree is dropped: evaluating it costs degree squared per point.
    static constexpr int32_t kMaxDegree = 25;
    // Interval splitting goes no deeper; an interval this small counts as flat.
    static constexpr int32_t kMaxDepth = 24;
    // Nor does it go on once a spline has this many vertices: a few bytes of a file could
    // otherwise ask for 2^24 of them. A real drawing's spline at any production tolerance needs
    // far fewer (a circle of 1 m radius at 10 micrometres takes about 700).
    static constexpr int64_t kMaxPoints = int64_t{1} << 20;

    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    // The flattening tolerance is the importer's spline tolerance (drawing units).
    explicit DxfSpline(DxfImport& importer);
    bool Read();
    // Adds the flattened spline to the importer's pending curve, unless its data is not
    // consistent (knot count = control point count + degree + 1, a degree from 1 to
    // kMaxDegree, a parameter range that is not empty).
    void Flatten();
    // Whether the data allows evaluation.
    bool IsConsistent() const;
    // The point at parameter t, with the knots rescaled to the parameter range 0 to 1.
    Point Evaluate(double t) const;
    Point DeBoor(int32_t span, int32_t degree, double t) const;

    std::vector<Point> controlPoints;  // 10/20
    std::vector<Point> fitPoints;      // 11/21
    std::vector<double> knots;         // 40
    int32_t controlIndex = -1;
    int32_t fitIndex = -1;
    int32_t knotIndex = -1;
    int32_t order = 0;               // knot count - control point count, worked out by Flatten
    int32_t flags = 0;               // 70
    std::string layer;               // 8
    int32_t degree = 0;              // 71
    int32_t knotCount = 0;           // 72
    int32_t controlPointCount = 0;   // 73
    int32_t fitPointCount = 0;       // 74
    double knotTolerance = 1e-7;     // 42
    double controlTolerance = 1e-7;  // 43
    double fitTolerance = 1e-7;      // 44
    Point startTangent;              // 12/22
    Point endTangent;                // 13/23
    double weight = 0.0;             // 41
    DxfImport& importer;
    double tolerance;  // flattening tolerance, drawing units

private:
    // Remakes an array for a new count, unless the rest of the data could not fill it.
    template <typename T>
    void Remake(std::vector<T>& array, int32_t& count, int32_t& index, const DxfPairView& pair);
    struct Chord {
        double x = 0.0;
        double y = 0.0;
        double length = 0.0;
    };
    // middle, when given, is the point at t0 + 0.5 * (t1 - t0), evaluated already.
    void Subdivide(double t0, double t1, const Point& p0, const Point& p1, int32_t depth,
                   const Point* middle = nullptr);
    // m is the point at tm. When the test fails the two halves are subdivided; the points at
    // their middles are passed on where they were evaluated already (null where not).
    bool IsFlat(double t0, double t1, double tm, const Point& p0, const Point& p1, const Point& m,
                const Chord& chord, int32_t depth, const Point* lowerMiddle,
                const Point* upperMiddle);
    // Whether the distance (dx, dy) is at most the tolerance, as its rounded root tells.
    bool WithinTolerance(double dx, double dy) const;

    // No square is below the first or above the second until the constructor sets them.
    double toleranceSquareBelow_ = -1.0;
    double toleranceSquareAbove_ = std::numeric_limits<double>::infinity();
    bool knotsSorted_ = false;
    int64_t pointsLeft_ = kMaxPoints;  // vertices the spline may still add
};
