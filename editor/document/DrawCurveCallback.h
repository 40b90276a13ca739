#pragma once

// Draws the curves of a tree walk into a device context: each curve as lines through its
// flattened points under the world-to-view matrix, with the pen, or the selection pen when the
// curve is selected in the job. With showDirection an arrowhead marks each curve's start and
// direction; the points themselves are marked in their type's colour in point-edit mode (for
// the selected curve) or, outside it, when the job shows its points.
#include <cstdint>
#include <vector>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GVector.h"
#include "platform/ui/CDCTypes.h"

class CDC;
class CPen;
class CorvaneData;
class GCurve;
class GCurveTree;

class DrawCurveCallback : public GCurveCallback {
public:
    // ignoreTypes: 0 follows the point types, anything else draws every point as a vertex.
    // segLength and tolerance (micrometres) flatten arcs and Bezier segments; matrix (none:
    // the identity) maps world micrometres to view pixels.
    DrawCurveCallback(CDC* dcValue, const CorvaneData* dataValue, CPen* penValue,
                      CPen* selectionPenValue, int32_t ignoreTypes, double segLength,
                      double tolerance, const GMatrix* matrix);

    // Curves whose outline, arrowhead and point markers cannot reach the area (view pixels)
    // are passed over by their bounding rectangles. Without an area every curve is drawn.
    void SetVisibleArea(const CRect& area);

    bool Visit(GCurveTree* node, int32_t depth) override;
    // A world point of the flattened outline: the pen moves to the first, lines join the
    // later ones (a point on the last pixel draws nothing). The lines of a curve reach the
    // device context together, by the end of its Visit (or of the next curve's first point).
    bool Point(const GVector& p, int32_t kind) override;
    bool PointRun(const GPoint* points, int64_t count, int32_t firstIndex) override;
    // An arrowhead whose tip stands on from and points towards to (world points).
    void DrawDirection(const GVector& from, const GVector& to);

    int32_t pointCount = 0;  // points of the current curve handed to Point
    int32_t lastX = 0;       // the last pixel drawn
    int32_t lastY = 0;
    GVector firstPoint{-1.0, -1.0};  // world, of the current curve
    GVector lastPoint;
    CDC* dc;
    const CorvaneData* data;
    uint8_t showDirection = 0;
    CPen* pen;
    CPen* selectionPen;

private:
    bool IsOutsideVisibleArea(const GCurve& curve) const;
    // The view pixel of a world point, rounded half away from zero (clamped to the 32-bit
    // range).
    void ToPixel(const GVector& p, int32_t& x, int32_t& y) const;
    GVector ToView(const GVector& p) const;
    void DrawPointMarkers(const GCurveTree& node);
    // The work of Point, for a point of the outline.
    void AddOutlinePoint(const GVector& p);
    // Draws the lines to the pixels gathered since the pen moved, in one call.
    void DrawPendingLines();

    bool hasVisibleArea_ = false;
    CRect visibleArea_;
    // The pixels the lines of the current curve go to, in order; kept between curves so that
    // its room is reused.
    std::vector<CPoint> pendingLines_;
};
