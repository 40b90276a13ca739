#include "editor/preparation/CInfoButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/core/GRecordShow.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DrawCurveCallback.h"
#include "editor/document/Layer.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawingObjects.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

GVector Apply(const GMatrix& m, double x, double y) {
    return GVector(x * m.m00 + y * m.m10 + m.m20, x * m.m01 + y * m.m11 + m.m21);
}

// The x of a table X (on the X axis) through a matrix.
double TransformX(const GMatrix& m, double x) {
    return Apply(m, x, 0.0).x;
}

// A finite double rounded half away from zero into int64, clamped at ±2^62: wide enough for
// any place a pointer can point at, and never undefined.
int64_t RoundToInt64(double value) {
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    if (!std::isfinite(value)) {
        return 0;
    }
    value = std::clamp(value, -kLimit, kLimit);
    return static_cast<int64_t>(value >= 0.0 ? value + 0.5 : value - 0.5);
}

}  // namespace

CInfoButton::CInfoButton(CorvaneData* dataValue, FeedPositions* positions,
                         const GRect& sourceRectValue, const GMatrix& jobMatrixValue,
                         bool allLayersValue, GRecordShow* backgroundValue)
    : background(backgroundValue),
      data(dataValue),
      feedPositions(positions),
      jobMatrix(jobMatrixValue),
      sourceRect(sourceRectValue),
      allLayers(allLayersValue ? 1 : 0) {}

int64_t CInfoButton::JobEnd() const {
    return sourceRect.Transform(jobMatrix).right;
}

void CInfoButton::SortPositions(FeedPositions& positions) {
    std::sort(positions.begin(), positions.end());
}

// One pass over the sorted positions, building the result beside them: the same positions as
// inserting and removing in place, without moving the rest of the list at every step.
bool CInfoButton::SetFeedPositions(int32_t overlap) {
    FeedPositions& positions = *feedPositions;
    if (positions.size() > 1) {
        SortPositions(positions);
    }
    int64_t right = JobEnd();
    int64_t step = static_cast<int64_t>(data->PlotterWidth) - overlap;
    bool changed = false;
    FeedPositions kept;
    size_t next = 0;  // the first position not yet taken or dropped
    int64_t last = 0;
    // An overlap of the whole table would never advance, a negative one would feed more than
    // the table holds: neither gives positions.
    bool overlapFits = overlap >= 0 && overlap < data->PlotterWidth;
    if (overlapFits && step < right) {
        kept.reserve(std::min<size_t>(positions.size(), static_cast<size_t>(right / step) + 1));
        while (last + step < right) {
            int64_t p = next < positions.size() ? positions[next] : right;
            if (p - last > step) {
                // Nothing within reach: a forced feed one step on.
                last += step;
                kept.push_back(static_cast<uint32_t>(last));
                changed = true;
                continue;
            }
            int64_t after = next + 1 < positions.size() ? positions[next + 1] : right;
            if (after - last <= step) {
                changed = true;  // the next one is reached without this one
            } else {
                kept.push_back(static_cast<uint32_t>(p));
                last = p;
            }
            ++next;
        }
    }
    if (next < positions.size()) {
        changed = true;
    }
    positions = std::move(kept);
    return changed;
}

void CInfoButton::DrawItem(CDC* dc, const CRect& rect) {
    dc->SaveDC();
    if (background != nullptr) {
        background->Draw(dc, 0, 0);
    }
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    DrawPreview(dc, inner);
    dc->RestoreDC(-1);
}

void CInfoButton::DrawPreview(CDC* dc, const CRect& rect) {
    double jobEnd = static_cast<double>(JobEnd());
    double tableWidth = data->PlotterWidth;
    double tableHeight = data->PlotterHeight;
    double sx = rect.Width() / jobEnd;
    double sy = rect.Height() / tableHeight;
    double s = sx <= sy ? sx : sy;
    if (!std::isfinite(s) || s <= 0.0) {
        return;  // nothing to show: no job on the table, or no room
    }
    displayMatrix.SetScale(s, -s);
    GMatrix toRectangle;
    toRectangle.SetTranslation(rect.left, rect.bottom);
    displayMatrix.Multiply(toRectangle);

    GMatrix drawing = jobMatrix;
    drawing.Multiply(displayMatrix);
    GMatrix inverse = drawing;
    inverse.Invert();
    double segLength = inverse.TransformLength(data->MinVecScreen);
    double tolerance = 10.0 * segLength;

    GVector origin = Apply(displayMatrix, 0.0, 0.0);
    GVector corner = Apply(displayMatrix, tableWidth, tableHeight);
    int32_t tableBottom = RoundHalfAwayClamped(origin.y);
    int32_t tableTop = RoundHalfAwayClamped(corner.y);
    CRect table(RoundHalfAwayClamped(origin.x), tableTop, RoundHalfAwayClamped(corner.x),
                tableBottom);
    table.NormalizeRect();
    dc->FillSolidRect(table, kWhite);

    CPen red(PS_SOLID, 0, kRed);
    CPen* previous = dc->SelectObject(&red);
    for (uint32_t position : *feedPositions) {
        int32_t x = RoundHalfAwayClamped(TransformX(displayMatrix, position));
        dc->MoveTo(x, tableTop);
        dc->LineTo(x, tableBottom);
    }
    CPen green(PS_SOLID, 0, kGreen);
    if (dragX != -1) {
        dc->SelectObject(&green);
        dc->MoveTo(dragX, tableTop);
        dc->LineTo(dragX, tableBottom);
    }
    dc->SelectObject(previous);

    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        Layer* layer = data->layers.GetAt(i);
        if ((allLayers == 0 && layer->Selected == 0) || !layer->HasCurves()) {
            continue;
        }
        CPen solid(PS_SOLID, 0, layer->Color);
        CPen dotted(PS_DOT, 0, layer->Color);
        DrawCurveCallback draw(dc, data, &solid, &dotted, 0, segLength, tolerance, &drawing);
        layer->CurveTree->RunThrough(draw, false);
        dc->SelectObject(previous);
    }
}

bool CInfoButton::HitTest(CPoint clientPoint) {
    for (size_t i = 0; i < feedPositions->size(); ++i) {
        int64_t x = RoundToInt64(TransformX(displayMatrix, (*feedPositions)[i]));
        if (std::llabs(x - clientPoint.x) < kHitDistance) {
            dragIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

bool CInfoButton::BeginDrag(CPoint screenPoint) {
    CPoint client = screenPoint;
    ScreenToClient(&client);
    CRect area;
    GetClientRect(&area);
    return area.PtInRect(client) && HitTest(client);
}

void CInfoButton::TrackDrag(CPoint screenPoint) {
    CPoint client = screenPoint;
    ScreenToClient(&client);
    CRect area;
    GetClientRect(&area);
    dragX = area.PtInRect(client) ? client.x : -1;
}

void CInfoButton::EndDrag() {
    if (dragIndex >= 0 && dragX != -1 && static_cast<size_t>(dragIndex) < feedPositions->size()) {
        GMatrix inverse = displayMatrix;
        inverse.Invert();
        int64_t x = RoundToInt64(TransformX(inverse, dragX));
        // Left of the origin wraps to a position far beyond any job's end, as the list is
        // unsigned; the next regularisation drops it.
        (*feedPositions)[static_cast<size_t>(dragIndex)] = static_cast<uint32_t>(x);
    }
    dragIndex = -1;
    dragX = -1;
}
