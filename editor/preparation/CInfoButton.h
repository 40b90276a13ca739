#pragma once

// The feed positions of a long job and their preview. A job longer than the table is cut in
// sections: the production program cuts what lies on the table, feeds the material and goes
// on. The feed positions are the X coordinates on the table (micrometres, after the job
// matrix) at which it feeds; consecutive sections overlap by the feed overlap.
//
// CInfoButton computes and regularises the positions, and as the owner-drawn preview of the
// long-job dialog it draws the table, the positions and the job's curves, and lets the operator
// drag a position. Without a window (a run without the dialog) it only computes.
#include <cstdint>
#include <vector>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "platform/ui/CDCTypes.h"
#include "platform/ui/Controls.h"

class CDC;
class CorvaneData;
class GRecordShow;

// The feed positions: X on the table in micrometres, kept in ascending order.
using FeedPositions = std::vector<uint32_t>;

class CInfoButton : public CButton {
public:
    // How near (in preview pixels) a press must come to a position's line to drag it.
    static constexpr int32_t kHitDistance = 4;

    CInfoButton(CorvaneData* dataValue, FeedPositions* positions, const GRect& sourceRectValue,
                const GMatrix& jobMatrixValue, bool allLayersValue, GRecordShow* backgroundValue);

    // Sorts the positions and makes them cover the job: a gap wider than a table less the
    // overlap gets forced positions, a position the next one can be reached without is
    // dropped, and positions at or beyond the job's end go. An overlap outside 0 to the
    // table's X extent (excluded) leaves no positions. True when a position was added or
    // removed.
    bool SetFeedPositions(int32_t overlap);
    static void SortPositions(FeedPositions& positions);

    // The owner-draw call: the background, then the preview 2 pixels inside the rectangle.
    void DrawItem(CDC* dc, const CRect& rect);
    // The table, the positions (red), a position being dragged (green) and the job's curves,
    // scaled so that the job's end on the table fills the width (unless the table's height
    // limits the scale). Sets the display matrix.
    void DrawPreview(CDC* dc, const CRect& rect);

    // Whether a position's line lies within kHitDistance of the point (preview pixels, as
    // last drawn); the first such position becomes the one dragged.
    bool HitTest(CPoint clientPoint);
    // A press at a screen point: starts a drag when it hits a position inside the preview.
    bool BeginDrag(CPoint screenPoint);
    // The pointer moved while dragging: where the dragged line is drawn, none outside.
    void TrackDrag(CPoint screenPoint);
    // Ends the drag: the position moves to the pointer's X on the table when the pointer was
    // inside the preview. A place left of the table's origin becomes a position far beyond
    // the job's end, which SetFeedPositions then drops.
    void EndDrag();

    // The job's end on the table: the right edge of the placed source rectangle.
    int64_t JobEnd() const;

    GRecordShow* background;       // not owned; none without a window
    CorvaneData* data;             // not owned
    FeedPositions* feedPositions;  // not owned
    GMatrix jobMatrix;             // document to table
    GRect sourceRect;              // the document rectangle the job matrix places
    uint8_t allLayers;             // 0: only the selected layers are drawn
    GMatrix displayMatrix;         // table to preview pixels, as last drawn
    int32_t dragIndex = -1;        // the position dragged, -1 for none
    int32_t dragX = -1;            // the pointer's x in the preview while dragging, -1 for none
};
