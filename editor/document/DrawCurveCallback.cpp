#include "editor/document/DrawCurveCallback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "platform/ui/CDC.h"

namespace {

// The side of a point marker, pixels; it is drawn from 2 pixels left of and above the point.
constexpr int32_t kMarkerSize = 5;
constexpr int32_t kMarkerOffset = 2;

// The marker colour of each point type; types above 8 have none.
constexpr COLORREF kTypeColors[] = {
    RGB(0, 0, 0),        // 0 unclassified: black
    RGB(127, 127, 127),  // 1 smooth: grey
    RGB(0, 0, 255),      // 2 corner: blue
    RGB(255, 255, 0),    // 3: yellow
    RGB(255, 0, 255),    // 4 conic control point: magenta
    RGB(0, 255, 255),    // 5: cyan
    RGB(0, 255, 0),      // 6 Bezier control point: green
    RGB(255, 0, 0),      // 7 arc middle point: red
    RGB(127, 127, 255),  // 8 tangent: light blue
};

// The arrowhead's length along the curve and half its width, pixels.
constexpr double kArrowLength = 8.0;
constexpr double kArrowHalfWidth = 4.0;

// How far (micrometres) a curve's outline may reach beyond its outline rectangle, which is
// flattened with a tolerance of 1 mm.
constexpr double kOutlineRectSlack = 1000.0;
// How far (pixels) an arrowhead or a point marker reaches beyond the curve, with a pixel to
// spare for rounding.
constexpr double kDecorationReach = kArrowLength + kArrowHalfWidth + 1.0;

// A pixel coordinate moved by a few pixels, kept within the 32-bit range.
int32_t Moved(int32_t coordinate, int64_t offset) {
    return ClampToInt32(int64_t{coordinate} + offset);
}

// Within this distance of zero a view coordinate rounds into the 32-bit range as it is.
constexpr double kPlainRoundingRange = 1.0e9;

// A view coordinate rounded half away from zero, clamped to the 32-bit range (NaN: 0). The
// common case, every pixel of a curve anywhere near the window, takes no branch.
int32_t PixelCoordinate(double view) {
    if (view > -kPlainRoundingRange && view < kPlainRoundingRange) {
        return static_cast<int32_t>(view + std::copysign(0.5, view));
    }
    return RoundHalfAwayClamped(view);
}

}  // namespace

DrawCurveCallback::DrawCurveCallback(CDC* dcValue, const CorvaneData* dataValue, CPen* penValue,
                                     CPen* selectionPenValue, int32_t ignoreTypes, double segLength,
                                     double tolerance, const GMatrix* matrix)
    : GCurveCallback(ignoreTypes != 0, segLength, tolerance, matrix),
      dc(dcValue),
      data(dataValue),
      pen(penValue),
      selectionPen(selectionPenValue) {}

GVector DrawCurveCallback::ToView(const GVector& p) const {
    return GVector(p.x * matrix.m00 + p.y * matrix.m10 + matrix.m20,
                   p.x * matrix.m01 + p.y * matrix.m11 + matrix.m21);
}

void DrawCurveCallback::ToPixel(const GVector& p, int32_t& x, int32_t& y) const {
    const GVector view = ToView(p);
    x = PixelCoordinate(view.x);
    y = PixelCoordinate(view.y);
}

void DrawCurveCallback::SetVisibleArea(const CRect& area) {
    hasVisibleArea_ = true;
    visibleArea_ = area;
}

bool DrawCurveCallback::IsOutsideVisibleArea(const GCurve& curve) const {
    if (!hasVisibleArea_ || !curve.UpdateCache(GCurve::kCacheRectangles)) {
        return false;
    }
    const GRect points = curve.GetBoundRect();
    const GRect outline = curve.GetOutlineRect();
    const double slack = std::max(kOutlineRectSlack, tolerance);
    const double left = std::min({points.left, points.right, outline.left, outline.right}) - slack;
    const double right = std::max({points.left, points.right, outline.left, outline.right}) + slack;
    const double low = std::min({points.top, points.bottom, outline.top, outline.bottom}) - slack;
    const double high = std::max({points.top, points.bottom, outline.top, outline.bottom}) + slack;
    GVector corner = ToView(GVector(left, low));
    double viewLeft = corner.x;
    double viewRight = corner.x;
    double viewTop = corner.y;
    double viewBottom = corner.y;
    for (const GVector& world : {GVector(right, low), GVector(left, high), GVector(right, high)}) {
        corner = ToView(world);
        viewLeft = std::min(viewLeft, corner.x);
        viewRight = std::max(viewRight, corner.x);
        viewTop = std::min(viewTop, corner.y);
        viewBottom = std::max(viewBottom, corner.y);
    }
    return viewRight + kDecorationReach < visibleArea_.left ||
           viewLeft - kDecorationReach > visibleArea_.right ||
           viewBottom + kDecorationReach < visibleArea_.top ||
           viewTop - kDecorationReach > visibleArea_.bottom;
}

bool DrawCurveCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->IsHead() || dc == nullptr) {
        return true;
    }
    const GCurve& curve = *node->curve;
    if (IsOutsideVisibleArea(curve)) {
        return true;
    }
    const uint32_t count = curve.GetCount();
    if (showDirection != 0 && count > 1) {
        const GPoint start = curve.GetPoint(0);
        GPoint towards = curve.GetPoint(static_cast<int32_t>(count - 1));
        for (uint32_t j = 1; j < count; ++j) {
            const GPoint candidate = curve.GetPoint(static_cast<int32_t>(j));
            if (candidate.x != start.x || candidate.y != start.y) {
                towards = candidate;
                break;
            }
        }
        dc->SelectObject(pen);
        DrawDirection(GVector(start.x, start.y), GVector(towards.x, towards.y));
    }
    pointCount = 0;
    const bool selected = data != nullptr && data->IsCurveSelected(node->id);
    dc->SelectObject(selected ? selectionPen : pen);
    const bool result = GCurveCallback::Visit(node, depth);
    if (curve.IsClosed() && pointCount > 2 &&
        (lastPoint.x != firstPoint.x || lastPoint.y != firstPoint.y)) {
        Point(firstPoint, kFlattenedPoint);
    }
    DrawPendingLines();
    if (data != nullptr &&
        ((data->editMode != 0 && selected) || (data->editMode == 0 && data->showPoints != 0))) {
        DrawPointMarkers(*node);
    }
    return result;
}

void DrawCurveCallback::AddOutlinePoint(const GVector& p) {
    int32_t x = 0;
    int32_t y = 0;
    ToPixel(p, x, y);
    if (pointCount == 0) {
        DrawPendingLines();
        firstPoint = p;
        lastX = x;
        lastY = y;
        dc->MoveTo(x, y);
    } else if (x != lastX || y != lastY) {
        pendingLines_.push_back(CPoint{x, y});
        lastX = x;
        lastY = y;
    }
    ++pointCount;
    lastPoint = p;
    current = p;
}

bool DrawCurveCallback::Point(const GVector& p, int32_t /*kind*/) {
    AddOutlinePoint(p);
    return true;
}

bool DrawCurveCallback::PointRun(const GPoint* points, int64_t count, int32_t firstIndex) {
    for (int64_t k = 0; k < count; ++k) {
        AddOutlinePoint(GVector(points[k].x, points[k].y));
    }
    currentIndex = static_cast<int32_t>(firstIndex + count - 1);
    return true;
}

void DrawCurveCallback::DrawPendingLines() {
    if (!pendingLines_.empty()) {
        dc->PolylineTo(pendingLines_.data(), static_cast<int32_t>(pendingLines_.size()));
        pendingLines_.clear();
    }
}

void DrawCurveCallback::DrawDirection(const GVector& from, const GVector& to) {
    DrawPendingLines();
    const GVector a = ToView(from);
    const GVector b = ToView(to);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double ux = length > 0.0 ? dx / length : 0.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    const int32_t px = RoundHalfAwayClamped(a.x);
    const int32_t py = RoundHalfAwayClamped(a.y);
    const int32_t vx = RoundHalfAway(kArrowLength * ux);
    const int32_t vy = RoundHalfAway(kArrowLength * uy);
    const int32_t wx = RoundHalfAway(-kArrowHalfWidth * uy);
    const int32_t wy = RoundHalfAway(kArrowHalfWidth * ux);
    dc->MoveTo(Moved(px, int64_t{wx} - vx), Moved(py, int64_t{wy} - vy));
    dc->LineTo(px, py);
    dc->MoveTo(Moved(px, -int64_t{wx} - vx), Moved(py, -int64_t{wy} - vy));
    dc->LineTo(px, py);
}

void DrawCurveCallback::DrawPointMarkers(const GCurveTree& node) {
    const GCurve& curve = *node.curve;
    const COLORREF background = dc->GetBkColor();
    for (uint32_t i = 0; i < curve.GetCount(); ++i) {
        const GPoint point = curve.GetPoint(static_cast<int32_t>(i));
        if (point.type < 0 || point.type >= static_cast<int32_t>(std::size(kTypeColors))) {
            continue;
        }
        int32_t x = 0;
        int32_t y = 0;
        ToPixel(GVector(point.x, point.y), x, y);
        dc->FillSolidRect(Moved(x, -kMarkerOffset), Moved(y, -kMarkerOffset), kMarkerSize,
                          kMarkerSize, kTypeColors[point.type]);
    }
    dc->SetBkColor(background);
}
