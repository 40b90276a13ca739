#pragma once

// The visitor over the segments of a curve: GCurve::RunThroughSegments hands it the curve's
// points, cubic and conic segments and arcs, and the default slots flatten every segment into
// a stream of Point calls, the pen position (current) moving along. Subclasses typically
// override only Point; one that can take an arc whole overrides ArcAround.
#include <cstdint>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/GVector.h"

class GCurveCallback : public GRunThroughCallback {
public:
    // Kinds of the points of the flattened stream.
    static constexpr int32_t kFlattenedPoint = 0;  // made by flattening
    static constexpr int32_t kCurvePoint = 2;      // one of the curve's own points

    // visitPoints is set; matrix is the given one or the identity; current (0, 0).
    GCurveCallback(bool ignoreTypesValue, double segLengthValue, double toleranceValue,
                   const GMatrix* matrixValue);
    ~GCurveCallback() override = default;

    // Walks the node's curve segment by segment.
    bool Visit(GCurveTree* node, int32_t depth) override;

    // One point of the flattened stream. Default: current = p.
    virtual bool Point(const GVector& p, int32_t kind);
    // Consecutive points of the curve itself that are plain vertices, in walk order, the
    // first at walk index firstIndex. Default: Point (kCurvePoint) for each, currentIndex
    // set to its index first; false as soon as Point is false. A callback that handles a
    // whole run faster overrides it, to the same effect.
    virtual bool PointRun(const GPoint* points, int64_t count, int32_t firstIndex);
    // Cubic Bezier segment from current.
    virtual bool CubicTo(const GVector& c1, const GVector& c2, const GVector& end);
    // Conic (quadratic) segment from current.
    virtual bool QuadraticTo(const GVector& control, const GVector& end);
    // Arc from current through middle to end.
    virtual bool ArcTo(const GVector& middle, const GVector& end);
    // Arc from current about centre by a signed sweep (radians, counter-clockwise positive).
    virtual bool ArcAround(const GVector& centre, const GVector& end, double sweep);

    void SetCurrentPoint(double x, double y) { current = GVector(x, y); }
    GVector GetCurrentPoint() const { return current; }

    // Sets matrix and recomputes mirrored from it.
    void SetMatrix(const GMatrix& matrixValue);
    // True when the matrix reverses orientation.
    static bool IsMirroring(const GMatrix& matrixValue);

    // The walk treats every point as a plain vertex.
    uint8_t ignoreTypes;
    // Index of the point being processed, counted from the walk's start point; it can exceed
    // count - 1 (reduce it with GCurve::Wrap).
    int32_t currentIndex = 0;
    // The subclasses' transform. The flattening itself works in curve coordinates.
    GMatrix matrix;
    // Flattening segment length and tolerance, in micrometres.
    double segLength;
    double tolerance;
    // The pen position: end of the last emitted point.
    GVector current;
    // 1 when the matrix reverses orientation (for subclasses that pass arcs on through it).
    uint8_t mirrored = 0;
};
