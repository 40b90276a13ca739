#pragma once

// The drawing view, the right pane of the main window: the job's work area with the curves of
// its layers, the rulers, the selection, curve directions and points. It owns the mapping
// between job micrometres (y up) and view pixels (y down), the zoom and the painting on screen
// and printer; the mouse selects, drags curves onto layers of the layer list, zooms, and in
// point-edit mode edits points through small right-button menus.
//
// View coordinates are pixels of the whole scrollable area (client plus scroll position).
// Pixel positions of far-away curves are clamped to the 32-bit range before any integer
// arithmetic, so a curve far outside the work area at a high zoom cannot overflow them.
#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "editor/document/EditPoint.h"
#include "editor/document/Undo.h"
#include "platform/ui/CScrollView.h"

class CLayerView;
class CMainFrame;
class CorvaneData;
class GCurveTree;
struct GPoint;

enum class MouseState : int32_t {
    Idle = 0,
    LeftPressed = 1,
    RightPressed = 2,
    Dragging = 3,
    PointPressed = 4,
    PointDragging = 5,
    SegmentPressed = 6,
};

class CDataView : public CScrollView, public UndoViewKeeper, public PointEditingView {
public:
    // The band of the rulers, left and bottom.
    static constexpr int32_t kRulerBand = 20;
    // How far (x plus y pixels) the mouse travels before a press becomes a drag.
    static constexpr int32_t kDragDistance = 10;

    CDataView();
    ~CDataView() override;

    // Set by the frame when it builds the panes.
    void Wire(CMainFrame* frame, CLayerView* layers, CorvaneData* data);

    // Fits the work area into the drawing area, applies the factor (clamped) so that the
    // world point under centre (client pixels; none: the middle of the drawing area) comes to
    // the middle of the drawing area, and repaints.
    void RecalcScale(double factor, const CPoint* centre);
    // Rebuilds both matrices from the work area, base scale, zoom factor and drawing area.
    void ComputeMapping();
    // The next left click or drag zooms.
    void EnterZoomMode();
    bool InZoomMode() const { return zoomCursor != 0; }
    // The client rectangle less the ruler bands while the rulers are shown.
    CRect DrawingArea() const;
    // The world length of n pixels at the current mapping.
    double WorldLength(double pixels) const;
    // A view point in the world, each coordinate rounded half away from zero.
    GIntPoint ToWorld(CPoint view) const;
    // A world rectangle in client pixels (normalised, clamped to the 32-bit range).
    CRect ToClientRect(const GRect& world) const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, void* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnHScroll(uint32_t code, uint32_t position) override;
    void OnVScroll(uint32_t code, uint32_t position) override;
    void DrawRulers(CDC* dc);

    void OnLButtonDown(uint32_t flags, CPoint point) override;
    void OnMouseMove(uint32_t flags, CPoint point) override;
    void OnLButtonUp(uint32_t flags, CPoint point) override;
    void OnRButtonDown(uint32_t flags, CPoint point) override;
    void OnRButtonUp(uint32_t flags, CPoint point) override;
    bool PreTranslateMessage(const MSG& message) override;
    // The layer-drop feedback at view position q, drawn into the layer list (drawing it again
    // at the same place erases it): the row under the mouse, or −1.
    int32_t TrackLayerDrop(CPoint q);

    // UndoViewKeeper: undo keeps the zoom and the display.
    double GetZoomFactor() const override { return zoomFactor; }
    GMatrix GetDisplayMatrix() const override { return worldToView; }

    // What the point dialog needs of the view it was opened from.
    const GMatrix& ViewToWorldMatrix() const override { return viewToWorld; }
    CPoint ScrollPosition() const override { return GetScrollPosition(); }
    CDocument* PointDocument() const override { return GetDocument(); }
    void SetZoomFactor(double zoom) override { zoomFactor = zoom; }
    void SetDisplayMatrix(const GMatrix& matrix) override;
    void RecalcScale(double zoom) override { RecalcScale(zoom, nullptr); }

    CMainFrame* mainFrame = nullptr;
    CLayerView* layerView = nullptr;
    CorvaneData* jobData = nullptr;
    int32_t scrollWidth = 500;
    int32_t scrollHeight = 500;
    GMatrix viewToWorld;
    GMatrix worldToView;
    int32_t zoomCursor = 0;  // the cursor resource while zoom mode is active, else 0
    int32_t previousCursor = 0;
    MouseState mouseState = MouseState::Idle;
    CPoint pressPoint;
    CPoint currentPoint;
    CRect dragRect;
    GCurveTree* hitCurve = nullptr;
    int32_t hitPoint = -1;
    double zoomFactor = 1.0;
    double baseScale = 0.00025;

protected:
    // The point dialog on point of the hit curve; true after OK with the dialog's x, y and
    // type in point. While it is open the dialog may nudge point itself; Cancel puts it back.
    virtual bool EditPointDialog(GPoint& point);
    // The registration-mark dialog at the world position (the dialog adds the mark).
    virtual void RegmarkDialog(const GIntPoint& world);
    // The lead-in dialog; true after OK with lead-in or lead-out switched on.
    virtual bool LeadInDialog(int32_t& leadIn, bool& leadInRight, int32_t& leadOut,
                              bool& leadOutRight);

private:
    void UpdateViews(intptr_t hint, void* hintObject = nullptr);
    GRect SelectionRect() const;
    void DrawDragFeedback(CPoint at);
    void EndZoomMode();
    void ZoomByMouse(CPoint point);
    void ClickSelect(uint32_t flags);
    void DropOnLayer(uint32_t flags, GRect& oldRect);
    void RubberBandSelect(uint32_t flags);
    void RepaintSelection(const GRect& oldRect);
    void KeepCurveUndo();
    void PointMenu(uint32_t flags, const GIntPoint& world, CPoint screen);
    void SegmentMenu(uint32_t flags, const GIntPoint& world, CPoint screen);
    void AreaMenu(uint32_t flags, CPoint screen);
    void MovePoint(const GIntPoint& world);
    // The dragged rectangle's state: which button drew it, which curve was hit (looked up again
    // by number at the release, as the job may have changed meanwhile).
    bool dragFromRight_ = false;
    uint32_t hitCurveId_ = 0;
    // After a job is read or a drawing imported the view keeps the whole work area fitted to
    // its size until the user zooms: the window may still be growing to its shown size (a
    // window manager maximises it after it first painted).
    bool keepFitted_ = false;
    CSize fittedClient_;
    // Whether the right button's release changed the job (a menu command carried out).
    bool jobChanged_ = false;
    // Esc during a press or drag: ends it as a left click does, the rectangle erased.
    bool CancelMouseAction();

    uint32_t ChooseFromMenu(const std::vector<std::string>& items, const bool* offered,
                            CPoint screen);
};
