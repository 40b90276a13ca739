/*
 * Shows the job's curves in a scrolling, zoomable pane and turns mouse and key input into
 * selections, layer moves and point edits. RecalcScale chooses the fit scale and the zoom,
 * ComputeMapping derives a matrix and its inverse from them, and painting, hit testing and drops
 * go through that pair. A button press records a state and the curve hit, a move past a small
 * distance turns it into a drag, and the release acts on it and returns to Idle. Edits of curves
 * push their undo record before they touch the job. Wire has to supply the job data first; without
 * it most handlers return at once.
 */
#include "editor/shell/CDataView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "common/core/Messages.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GPoint.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DrawCurveCallback.h"
#include "editor/document/GetSelectedCurveCountCallback.h"
#include "editor/document/Layer.h"
#include "editor/document/LeadInDlg.h"
#include "editor/document/RegmarkDlg.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "editor/shell/CLayerView.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UiHost.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// A position in micrometres of the pointer in the job, rounded; a view scaled beyond reason
// stays far inside what 64 bits hold.
int64_t RoundedPosition(double micrometres) {
    // 9.0e15 lies just below 2 to the power 53, so at the limit a double still holds whole
    // micrometres exactly.
    constexpr double kLimit = 9.0e15;
    return std::llround(std::clamp(micrometres, -kLimit, kLimit));
}

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Hints of the layer list (ignored here) and the one that repaints it.
constexpr intptr_t kHintFirstOther = 100;
constexpr intptr_t kHintLastOther = 199;
// This value lies inside the range OnUpdate ignores, so sending it through UpdateViews leaves this
// pane unpainted.
constexpr intptr_t kHintRepaintList = 100;
// Hit tolerance of curves and points, in pixels.
constexpr double kHitPixels = 6.0;
// The zoom range: the work area's larger side between these many pixels.
constexpr double kSmallestSide = 10.0;
constexpr double kLargestSide = 32000.0;
// Pixel values kept well inside 32 bits, so that offsets and insets cannot overflow.
constexpr double kPixelLimit = 1 << 30;

// A NaN passes through std::clamp, and converting it to an integer is undefined, so it becomes 0
// first. The conversion drops the fraction: callers that want rounding add 0.5 themselves or use
// RoundPixel.
int32_t ClampPixel(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, so shapes left of or
// above the origin round like their mirror images.
int32_t RoundPixel(double value) {
    return ClampPixel(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

// The point is a row vector multiplied from the left: m20 and m21 hold the shift. ComputeMapping
// fills the matrix in this layout, so the two must agree.
GVector Apply(const GMatrix& m, double x, double y) {
    return GVector(x * m.m00 + y * m.m10 + m.m20, x * m.m01 + y * m.m11 + m.m21);
}

// The sum of the horizontal and vertical distances, not the straight line: 3 across and 4 down
// give 7. The subtraction runs in 64 bits, so far-apart pixel values cannot overflow.
int64_t Distance(CPoint a, CPoint b) {
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y);
}

CRect Normalized(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

// A ruler label: two decimals for small steps, else the rounded whole number.
std::string RulerLabel(double value, bool decimals) {
    // A value whose fixed form does not fit the 64 characters gives an empty label instead of a
    // truncated number.
    char buffer[64];
    if (decimals) {
        auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::to_string(RoundPixel(value));
}

}  // namespace

// The undo code holds a plain pointer to this view from here on; the destructor clears it, so undo
// does not reach a view that is gone.
CDataView::CDataView() {
    SetUndoViewKeeper(this);
}

CDataView::~CDataView() {
    SetUndoViewKeeper(nullptr);
}

// The view stores these pointers without owning them, so the objects must outlive its use of them.
// A null frame or layer list is tolerated where they are used.
void CDataView::Wire(CMainFrame* frame, CLayerView* layers, CorvaneData* data) {
    mainFrame = frame;
    layerView = layers;
    jobData = data;
}

// Passing a null sender lets this view receive its own hint too, which RecalcScale and the edits
// rely on for their repaint. Without a document, the view and the layer list are told directly.
void CDataView::UpdateViews(intptr_t hint, void* hintObject) {
    CDocument* document = jobData != nullptr ? jobData->document : nullptr;
    if (document != nullptr) {
        document->UpdateAllViews(nullptr, hint, hintObject);
    } else {
        OnUpdate(nullptr, hint, hintObject);
        if (layerView != nullptr) {
            layerView->OnUpdate(nullptr, hint, hintObject);
        }
    }
}

// --- Mapping and zoom -----------------------------------------------------------------------

CRect CDataView::DrawingArea() const {
    // The result is in client pixels, without the scroll position. The rulers take a band on the
    // left and at the bottom, so the upper right corner stays put when they are switched on.
    CRect area;
    GetClientRect(&area);
    if (jobData != nullptr && jobData->ShowRuler != 0) {
        area.left += kRulerBand;
        area.bottom -= kRulerBand;
    }
    return area;
}

// Rebuilds both matrices from the work area, the scales and the client size. They map between job
// micrometres and view pixels that include the scroll position. Nothing here scrolls or repaints,
// so OnDraw can call it on each paint.
void CDataView::ComputeMapping() {
    if (jobData == nullptr) {
        return;
    }
    const GRect& work = jobData->workArea;
    const double s = baseScale * zoomFactor;
    const int32_t h = ClampPixel((double(work.top) - work.bottom) * s + 0.5);
    const CRect area = DrawingArea();
    // The work area's lower edge lands on baseY. With h 500 and an area bottom of 600 the drawing
    // occupies y 100 to 600 and rests on the bottom; with an area bottom of 400, baseY is 500, so
    // the upper edge lies at y 0 and scrolling reaches the rest.
    const int32_t baseY = std::max(area.bottom, h);
    worldToView = GMatrix();
    worldToView.m00 = s;
    // The scale is negative because y grows upwards in the job and downwards in the view.
    worldToView.m11 = -s;
    worldToView.m20 = area.left - double(work.left) * s;
    worldToView.m21 = baseY + double(work.bottom) * s;
    viewToWorld = worldToView;
    viewToWorld.Invert();
}

// The given matrix lasts until the next ComputeMapping, which OnDraw runs whenever there is job
// data. Both directions are set together because hit testing uses the inverse.
void CDataView::SetDisplayMatrix(const GMatrix& matrix) {
    worldToView = matrix;
    viewToWorld = matrix;
    viewToWorld.Invert();
}

// Sets an absolute zoom, where 1.0 fits the whole work area, and scrolls so that the job point
// under centre comes to the middle. The centre is in client pixels, without the scroll position;
// null means the middle of the drawing area.
void CDataView::RecalcScale(double factor, const CPoint* centre) {
    if (jobData == nullptr) {
        return;
    }
    if (factor != 1.0 || centre != nullptr) {
        keepFitted_ = false;  // the user zooms: the view stays as it is told
    }
    if (zoomFactor < 0) {
        zoomFactor = 1.0;
    }
    const CRect area = DrawingArea();
    const GRect& work = jobData->workArea;
    // A work area without width or height counts as 1 micrometre there: no division by 0.
    const double workWidth = std::max(1.0, double(work.right) - work.left);
    const double workHeight = std::max(1.0, double(work.top) - work.bottom);
    const double byWidth = std::max(1, area.Width()) / workWidth;
    const double byHeight = std::max(1, area.Height()) / workHeight;
    // The smaller ratio lets both sides fit. An 800 x 600 pixel area and a work area of 1,000,000
    // x 500,000 micrometres give 0.0008 and 0.0012, so 0.0008 is used.
    baseScale = byWidth < byHeight ? byWidth : byHeight;

    const double larger = std::max(workWidth, workHeight);
    // baseScale * larger is the longer side in pixels at zoom 1. At 800 pixels the zoom is held
    // between 10 / 800 = 0.0125 and 32000 / 800 = 40. An infinite factor from ZoomByMouse ends at
    // the upper limit as well.
    factor = std::max(factor, kSmallestSide / (baseScale * larger));
    factor = std::min(factor, kLargestSide / (baseScale * larger));

    const CPoint middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const CPoint at = centre != nullptr ? *centre : middle;
    const CPoint scroll = GetScrollPosition();
    // This has to use the old inverse matrix: ComputeMapping below replaces it, and the point
    // under the pointer could no longer be found.
    const GVector world = Apply(viewToWorld, double(at.x) + scroll.x, double(at.y) + scroll.y);

    zoomFactor = factor;
    ComputeMapping();

    const GVector view = Apply(worldToView, world.x, world.y);
    CPoint position{ClampPixel(std::trunc(view.x)) - middle.x,
                    ClampPixel(std::trunc(view.y)) - middle.y};
    scrollWidth = ClampPixel((double(work.right) - work.left) * baseScale * factor + 0.5);
    scrollHeight = ClampPixel((double(work.top) - work.bottom) * baseScale * factor + 0.5);
    // The scroll range must be set before ScrollToPosition, as the new position may lie outside
    // the old range.
    SetScrollSizes(MM_TEXT, {scrollWidth, scrollHeight}, {100, 100}, {10, 10});
    // The outer max wins when the drawing is smaller than the area: a width of 500 in an area of
    // 800 allows at most -300, which becomes 0.
    position.x = std::max(0, std::min(position.x, scrollWidth - area.Width()));
    position.y = std::max(0, std::min(position.y, scrollHeight - area.Height()));
    ScrollToPosition(position);
    UpdateViews(view_hints::kRepaint);
}

// Turns a pixel tolerance into job units, so hits feel the same at each zoom: at 0.01 pixels per
// micrometre, 6 pixels are 600 micrometres.
double CDataView::WorldLength(double pixels) const {
    return viewToWorld.TransformLength(pixels);
}

// Expects view pixels with the scroll position already added; client pixels from a mouse message
// have to be shifted first.
GIntPoint CDataView::ToWorld(CPoint view) const {
    GIntPoint world;
    world.SetRounded(Apply(viewToWorld, view.x, view.y));
    return world;
}

// Unlike the matrices, the result has the scroll position taken off, ready for InvalidateRect and
// focus rectangles. The minimum and maximum are needed because the y axis flips, which puts the
// job's top at the smaller pixel value.
CRect CDataView::ToClientRect(const GRect& world) const {
    const CPoint scroll = GetScrollPosition();
    const GVector a = Apply(worldToView, world.left, world.top);
    const GVector b = Apply(worldToView, world.right, world.bottom);
    CRect rect(RoundPixel(std::min(a.x, b.x) - scroll.x), RoundPixel(std::min(a.y, b.y) - scroll.y),
               RoundPixel(std::max(a.x, b.x) - scroll.x),
               RoundPixel(std::max(a.y, b.y) - scroll.y));
    return rect;
}

// Starts from Idle alone, so a drag under way is not turned into a zoom. The capture is taken here
// because OnLButtonDown returns early in zoom mode without taking it.
void CDataView::EnterZoomMode() {
    if (mouseState != MouseState::Idle || InZoomMode()) {
        return;
    }
    SetCapture();
    zoomCursor = kCursorZoom;
    previousCursor = SetCursor(kCursorZoom);
}

// The capture is left alone here; on the way to ZoomByMouse, OnLButtonUp has already released it.
void CDataView::EndZoomMode() {
    SetCursor(previousCursor);
    zoomCursor = 0;
}

// --- Framework ------------------------------------------------------------------------------

void CDataView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, {scrollWidth, scrollHeight}, {100, 100}, {10, 10});
}

void CDataView::OnUpdate(CView* sender, intptr_t hint, void* hintObject) {
    if (hint >= kHintFirstOther && hint <= kHintLastOther) {
        return;
    }
    switch (hint) {
        case view_hints::kWorkArea:
            // Factor 1.0 with no centre fits the whole work area and leaves keepFitted_ as it was.
            RecalcScale(1.0, nullptr);
            break;
        case view_hints::kRepaintRect:
            // The hint object must point to a CRect in client pixels, as RepaintSelection passes
            // it.
            InvalidateRect(static_cast<const CRect*>(hintObject));
            break;
        case view_hints::kRefitLater:
            // A negative zoom marks a fit that is still due. OnDraw carries it out, when the
            // client size is the one really painted, and keepFitted_ makes later size changes fit
            // again until the user zooms.
            zoomFactor = -1.0;
            keepFitted_ = true;
            Invalidate();
            break;
        default:
            Invalidate();
            break;
    }
}

// The rulers are painted at fixed places in the window, so moving the window's pixels would drag
// the old ruler along; the whole pane is repainted instead. OnVScroll does the same.
void CDataView::OnHScroll(uint32_t code, uint32_t position) {
    CScrollView::OnHScroll(code, position);
    if (jobData != nullptr && jobData->ShowRuler != 0) {
        Invalidate();
    }
}

void CDataView::OnVScroll(uint32_t code, uint32_t position) {
    CScrollView::OnVScroll(code, position);
    if (jobData != nullptr && jobData->ShowRuler != 0) {
        Invalidate();
    }
}

// --- Painting -------------------------------------------------------------------------------

void CDataView::OnDraw(CDC* dc) {
    if (dc == nullptr || jobData == nullptr) {
        return;
    }
    const bool printing = dc->IsPrinting();
    int32_t screenX = 96;
    int32_t screenY = 96;
    if (printing) {
        if (std::unique_ptr<CDC> screen = GetDC()) {
            screenX = screen->GetDeviceCaps(LOGPIXELSX);
            screenY = screen->GetDeviceCaps(LOGPIXELSY);
        }
        // The mapping makes one screen inch one printer inch: with 96 and 600 dots per inch, 96
        // logical units cover 600 printer dots. The drawing code can then keep counting in screen
        // pixels. If no screen device is to be had, 96 stands in.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
        dc->SetWindowExt(screenX, screenY);
    } else {
        screenX = dc->GetDeviceCaps(LOGPIXELSX);
        screenY = dc->GetDeviceCaps(LOGPIXELSY);
    }
    (void)screenY;
    CRect client;
    GetClientRect(&client);
    const CSize clientSize{client.Width(), client.Height()};
    // Remembering the fitted size ends the cycle: RecalcScale asks for another paint, which then
    // finds a positive zoom and an unchanged client size and does not fit again. A print-out does
    // not refit for a changed size.
    if (zoomFactor < 0 || (keepFitted_ && !printing && clientSize != fittedClient_)) {
        RecalcScale(1.0, nullptr);
        fittedClient_ = clientSize;
    }
    // Needed even without a new fit, because the client size, the rulers or the work area may have
    // changed since the last paint.
    ComputeMapping();
    int32_t saved = 0;
    if (jobData->ShowRuler != 0 && !printing) {
        DrawRulers(dc);
        // The curves stay off the rulers, however far the drawing is zoomed.
        saved = dc->SaveDC();
        CRect area = DrawingArea();
        // The device context counts in scrolled coordinates, so the clip rectangle has to move
        // with the scroll position.
        const CPoint scroll = GetScrollPosition();
        area.OffsetRect(scroll.x, scroll.y);
        dc->IntersectClipRect(area);
    }
    const double segmentLength = WorldLength(jobData->MinVecScreen);
    // screenX * 10 / 254 is a millimetre in whole pixels: at 96 dots per inch, 960 / 254 gives 3.
    const double tolerance = WorldLength(screenX * 10 / 254);
    // As soon as one layer is selected, the others are left out of the drawing; with none
    // selected, the layers are all drawn.
    const bool onlySelected = jobData->layers.GetSelectedLayerCount() > 0;
    // On screen only the curves that reach the area being painted are drawn; a print-out
    // draws them all, whatever its device says of its page.
    CRect visible;
    const bool clipped = !printing && dc->GetClipBox(&visible) != 0;
    // A large job has hundreds of thousands of lines: the device may paint them together.
    const CDC::LineBatch batch(*dc);
    for (int32_t i = 0; i < jobData->layers.GetSize(); ++i) {
        Layer* layer = jobData->layers.GetAt(i);
        if ((onlySelected && layer->Selected == 0) || layer->CurveTree == nullptr) {
            continue;
        }
        CPen solid(PS_SOLID, 0, layer->Color);
        CPen dotted(PS_DOT, 0, layer->Color);
        CPen* old = dc->SelectObject(&solid);
        DrawCurveCallback draw(dc, jobData, &solid, &dotted, 0, segmentLength, tolerance,
                               &worldToView);
        draw.showDirection = jobData->showStartPoints;
        if (clipped) {
            draw.SetVisibleArea(visible);
        }
        layer->CurveTree->RunThrough(draw, false);
        // Both pens are destroyed at the end of this pass, so the device must not keep one
        // selected. The stock pen serves when there is no earlier pen to put back.
        if (old != nullptr) {
            dc->SelectObject(old);
        } else {
            dc->SelectStockObject(BLACK_PEN);
        }
    }
    if (saved != 0) {
        dc->RestoreDC(saved);
    }
}

// Paints both rulers in scrolled coordinates at the window's left and lower edges. It reads the
// current matrices, so ComputeMapping must have run before.
void CDataView::DrawRulers(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    const int32_t sx = scroll.x;
    const int32_t sy = scroll.y;
    const int32_t w = client.Width();
    const int32_t h = client.Height();
    // Micrometres per inch or per millimetre; the ruler limits below are in these user units.
    const double unit = UseInches ? 25400.0 : 1000.0;
    // The corner is the job point where the two rulers meet, and the other one is the upper right
    // of the window, so together they span the values shown.
    const GVector corner = Apply(viewToWorld, sx + kRulerBand, sy + h - kRulerBand);
    const GVector far = Apply(viewToWorld, sx + w, sy);
    const double x1 = corner.x / unit;
    const double y1 = corner.y / unit;
    const double x2 = far.x / unit;
    const double y2 = far.y / unit;

    const COLORREF oldBackground = dc->GetBkColor();
    const int32_t saved = dc->SaveDC();
    dc->FillSolidRect(CRect(sx, sy, sx + kRulerBand, sy + h), kLightGrey);
    dc->FillSolidRect(CRect(sx, sy + h - kRulerBand, sx + w, sy + h), kLightGrey);

    LogFont face = dc->State().font;
    face.SetFaceName("Ariel");
    face.escapement = 0;
    face.orientation = 0;
    CFont across;
    across.CreateFontIndirect(face);
    // Escapement counts in tenths of a degree, so 900 makes the labels of the vertical ruler read
    // upwards.
    face.escapement = 900;
    face.orientation = 900;
    CFont upward;
    upward.CreateFontIndirect(face);
    dc->SetTextColor(kBlack);

    // The smallest step a label can show: one unit of its last decimal.
    const double smallest = UseInches ? 0.0001 : 0.001;
    // Chooses the step between labels so that they do not run into each other. The width of a
    // sample label becomes a length in user units, and the next higher power of ten is the step,
    // or half of it if that still exceeds the label. A label 30 long gives 100, halved to 50 with
    // 5 minor ticks; one 70 long keeps 100 with 10. The lower limit keeps the logarithm away from
    // 0.
    auto majorStep = [&](double farValue, int32_t& minors) {
        const double clamped = std::clamp(std::trunc(farValue), -2147483647.0, 2147483647.0);
        const std::string sample = FormatLength(static_cast<int32_t>(clamped), true);
        const int32_t pixels = dc->GetTextExtent(sample).cx;
        const double length = std::max(smallest, std::trunc(WorldLength(pixels)) / unit);
        const double step = std::pow(10.0, std::floor(std::log10(length)) + 1.0);
        if (step / 2.0 > length) {
            minors = 5;
            return step / 2.0;
        }
        minors = 10;
        return step;
    };
    // Starts at or before the visible edge, so the minor ticks of a partly visible step are drawn
    // too. Truncation goes towards 0, so negatives go one further down: -0.5 gives -1, and an
    // exact -3 gives -4, one step early.
    auto firstIndex = [](double value, double major) {
        const double index = std::trunc(value / major);
        return static_cast<int64_t>(value < 0 ? index - 1 : index);
    };
    // Ticks are only drawn where they can be seen; a label every few dozen pixels at most.
    constexpr int64_t kMostTicks = 100000;

    // Horizontal ruler.
    dc->SelectObject(&across);
    dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
    int32_t minors = 10;
    double major = majorStep(x2, minors);
    int64_t first = firstIndex(x1, major);
    int64_t last = static_cast<int64_t>(std::trunc(x2 / major));
    for (int64_t i = first; i <= last && i - first < kMostTicks; ++i) {
        for (int32_t j = 0; j < minors; ++j) {
            // Computed from the indices and not by adding up steps, so rounding errors do not grow
            // along the ruler.
            const double value = (double(j) / minors + double(i)) * major;
            const int32_t x = RoundPixel(Apply(worldToView, FromUserUnitsExact(value), 0).x);
            dc->MoveTo(x, sy + h - kRulerBand);
            dc->LineTo(x, sy + h - kRulerBand + (j == 0 ? 10 : 4));
            if (j == 0) {
                // Steps are powers of ten or half of them, so 1, 0.5 and smaller get decimals,
                // while 5 and larger get whole numbers.
                dc->TextOut(x + 2, sy + h, RulerLabel(double(i) * major, major <= 2.0));
            }
        }
    }
    dc->SetTextColor(kWhite);
    dc->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc->TextOut(sx + w - 1, sy + h - 1, "    X");

    // Vertical ruler.
    dc->SetTextColor(kBlack);
    dc->SelectObject(&upward);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    major = majorStep(y2, minors);
    first = firstIndex(y1, major);
    last = static_cast<int64_t>(std::trunc(y2 / major));
    for (int64_t i = first; i <= last && i - first < kMostTicks; ++i) {
        for (int32_t j = 0; j < minors; ++j) {
            const double value = (double(j) / minors + double(i)) * major;
            const int32_t y = RoundPixel(Apply(worldToView, 0, FromUserUnitsExact(value)).y);
            dc->MoveTo(sx + kRulerBand, y);
            dc->LineTo(sx + kRulerBand - (j == 0 ? 10 : 4), y);
            if (j == 0) {
                dc->TextOut(sx, y - 2, RulerLabel(double(i) * major, major <= 2.0));
            }
        }
    }
    dc->SetTextColor(kWhite);
    dc->SetTextAlign(TA_RIGHT | TA_TOP);
    dc->TextOut(sx + 1, sy + 1, "    Y");

    // Takes the two local fonts out of the device before they are destroyed at the end of the
    // function.
    dc->RestoreDC(saved);
    dc->SetBkColor(oldBackground);
}

// --- Mouse and keys -------------------------------------------------------------------------

GRect CDataView::SelectionRect() const {
    GRect rect;
    if (jobData != nullptr) {
        jobData->layers.GetOutsideRect(&rect, true, true, jobData);
    }
    return rect;
}

// A press during an action cancels that action. The capture stays, and the release that follows
// finds Idle and gives it up without selecting anything.
void CDataView::OnLButtonDown(uint32_t flags, CPoint point) {
    if (mouseState != MouseState::Idle) {
        // A cancelled drag takes its rectangle with it (drawing it again erases it).
        if (mouseState == MouseState::Dragging || mouseState == MouseState::PointDragging) {
            DrawDragFeedback(currentPoint);
        }
        mouseState = MouseState::Idle;
        if (InZoomMode()) {
            EndZoomMode();
        }
        return;
    }
    if (jobData == nullptr) {
        return;
    }
    const CPoint scroll = GetScrollPosition();
    // Stored with the scroll position, so it can go straight to ToWorld, and its difference to a
    // later point is the way dragged.
    pressPoint = {point.x + scroll.x, point.y + scroll.y};
    mouseState = MouseState::LeftPressed;
    dragFromRight_ = false;
    if (InZoomMode()) {
        // Without a hit curve, DrawDragFeedback draws a band, which is what a zoom drag needs.
        hitCurve = nullptr;
        return;
    }
    SetCapture();
    const GIntPoint world = ToWorld(pressPoint);
    double distance = WorldLength(kHitPixels);
    hitCurve =
        jobData->layers.FindCurve(world.x, world.y, &distance, WorldLength(jobData->MinVecScreen));
    if (hitCurve == nullptr || hitCurve->curve == nullptr) {
        hitCurve = nullptr;
        return;
    }
    // The id outlives the pointer: OnLButtonUp looks the curve up again with it, in case the job
    // changed while the button was down.
    hitCurveId_ = hitCurve->id;
    GRect rect;
    // The outline shows what a drop would move: the whole selection if the curve belongs to it,
    // otherwise the curve alone, or the curve with the selection under Ctrl. DropOnLayer follows
    // the same rule.
    if (jobData->IsCurveSelected(hitCurve->id)) {
        rect = SelectionRect();
    } else {
        rect = hitCurve->curve->GetBoundRect();
        if ((flags & MK_CONTROL) != 0) {
            rect.UnionWith(SelectionRect());
        }
    }
    dragRect = ToClientRect(rect);
}

// Works in edit mode only. The press decides what the release will offer: a point, a segment of a
// selected curve, or an area.
void CDataView::OnRButtonDown(uint32_t flags, CPoint point) {
    if (jobData == nullptr || jobData->editMode == 0) {
        return;
    }
    if (mouseState != MouseState::Idle || InZoomMode()) {
        return;
    }
    const CPoint scroll = GetScrollPosition();
    pressPoint = {point.x + scroll.x, point.y + scroll.y};
    mouseState = MouseState::RightPressed;
    // OnRButtonUp uses this to tell its own drag from one of the left button, and OnLButtonUp to
    // leave such a drag alone.
    dragFromRight_ = true;
    const GIntPoint world = ToWorld(pressPoint);
    double distance = WorldLength(kHitPixels);
    hitCurve =
        jobData->layers.FindCurve(world.x, world.y, &distance, WorldLength(jobData->MinVecScreen));
    if (hitCurve != nullptr && hitCurve->curve != nullptr &&
        jobData->IsCurveSelected(hitCurve->id)) {
        hitCurveId_ = hitCurve->id;
        bool onSegment = false;
        hitPoint = hitCurve->curve->FindPointAt(world, WorldLength(kHitPixels), &onSegment);
        // A negative index means neither a point nor a segment was close enough. OnMouseMove has
        // no case for SegmentPressed, so a press on a segment does not become a drag.
        if (hitPoint >= 0) {
            if (onSegment) {
                mouseState = MouseState::SegmentPressed;
            } else {
                mouseState = MouseState::PointPressed;
                dragRect = CRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3);
            }
        }
    }
    SetCapture();
    // Dropping the curve makes a following drag draw a band for AreaMenu instead of moving an
    // outline.
    if (mouseState == MouseState::RightPressed) {
        hitCurve = nullptr;
    }
}

// Focus rectangles invert the pixels, so a second call with the same point erases the first. Calls
// therefore come in pairs with currentPoint as the last point drawn, and hitCurve, dragRect and
// pressPoint must not change in between.
void CDataView::DrawDragFeedback(CPoint at) {
    std::unique_ptr<CDC> dc = GetDC();
    if (hitCurve != nullptr) {
        CRect moved = dragRect;
        moved.OffsetRect(ClampPixel(double(at.x) - pressPoint.x),
                         ClampPixel(double(at.y) - pressPoint.y));
        moved.NormalizeRect();
        if (dc) {
            dc->DrawFocusRect(moved);
        }
        TrackLayerDrop(at);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CRect band = Normalized(
        CRect(pressPoint.x - scroll.x, pressPoint.y - scroll.y, at.x - scroll.x, at.y - scroll.y));
    if (dc) {
        dc->DrawFocusRect(band);
    }
}

void CDataView::OnMouseMove(uint32_t flags, CPoint point) {
    const CPoint scroll = GetScrollPosition();
    const CPoint p{point.x + scroll.x, point.y + scroll.y};
    if (mainFrame != nullptr && jobData != nullptr) {
        // Not clamped to the coordinate range: beside a drawing that reaches its ends the
        // pointer lies beyond them.
        const GVector world = Apply(viewToWorld, p.x, p.y);
        mainFrame->m_mouseX = RoundedPosition(world.x);
        mainFrame->m_mouseY = RoundedPosition(world.y);
    }
    switch (mouseState) {
        case MouseState::LeftPressed:
        case MouseState::RightPressed:
        case MouseState::PointPressed:
            // A press that trembles by a few pixels stays a click. The first drawing has nothing
            // to erase, so currentPoint is set to the point just drawn for the next move.
            if (Distance(p, pressPoint) > kDragDistance) {
                currentPoint = p;
                DrawDragFeedback(p);
                mouseState = mouseState == MouseState::PointPressed ? MouseState::PointDragging
                                                                    : MouseState::Dragging;
            }
            break;
        case MouseState::Dragging:
        case MouseState::PointDragging:
            // Erases at the old point before drawing at the new one; reversing the two would leave
            // a stray outline behind.
            if (p != currentPoint) {
                DrawDragFeedback(currentPoint);
                currentPoint = p;
                DrawDragFeedback(p);
            }
            break;
        default:
            break;
    }
}

// Returns the layer row under the pointer, or -1, and as a side effect inverts the drag outline
// and row frame in the layer list. Because of that it takes part in the pairing of
// DrawDragFeedback: calling it just to ask for the row would change the screen.
int32_t CDataView::TrackLayerDrop(CPoint q) {
    if (layerView == nullptr || jobData == nullptr) {
        return -1;
    }
    std::unique_ptr<CDC> dc = layerView->GetDC();
    const CPoint scroll = GetScrollPosition();
    CRect moved = dragRect;
    moved.OffsetRect(ClampPixel(double(q.x) - pressPoint.x),
                     ClampPixel(double(q.y) - pressPoint.y));
    // The outline sticks out past this pane's left edge, so it is also drawn in the layer list,
    // converted by way of screen coordinates.
    if (moved.left < 0) {
        CPoint topLeft{moved.left, moved.top};
        CPoint bottomRight{moved.right, moved.bottom};
        ClientToScreen(&topLeft);
        ClientToScreen(&bottomRight);
        layerView->ScreenToClient(&topLeft);
        layerView->ScreenToClient(&bottomRight);
        if (dc) {
            dc->DrawFocusRect(
                Normalized(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)));
        }
    }
    CPoint mouse{ClampPixel(double(q.x) - scroll.x), ClampPixel(double(q.y) - scroll.y)};
    // A pointer still inside this pane has no target row.
    if (mouse.x >= 0) {
        return -1;
    }
    ClientToScreen(&mouse);
    layerView->ScreenToClient(&mouse);
    const CPoint listScroll = layerView->GetScrollPosition();
    // RowAt counts from the top of the scrolled list, so the list's scroll position goes on here
    // and comes off again for the frame.
    mouse.x += listScroll.x;
    mouse.y += listScroll.y;
    const int32_t row = CLayerView::RowAt(mouse.x, mouse.y);
    if (row < 0 || row >= jobData->layers.GetSize()) {
        return -1;
    }
    CRect frame = CLayerView::RowRect(row);
    frame.OffsetRect(-listScroll.x, -listScroll.y);
    frame.DeflateRect(3, 3);
    if (dc) {
        // Three nested rectangles, each one pixel further in, make a thick frame.
        for (int32_t ring = 0; ring < 3; ++ring) {
            dc->DrawFocusRect(frame);
            frame.DeflateRect(1, 1);
        }
    }
    return row;
}

// A click doubles the zoom around the pointer; a drag enlarges the band until it fills the drawing
// area.
void CDataView::ZoomByMouse(CPoint point) {
    EndZoomMode();
    double factor = 2.0;
    CPoint centre = point;
    if (mouseState == MouseState::Dragging) {
        DrawDragFeedback(currentPoint);  // the band goes before the view changes
        const CPoint scroll = GetScrollPosition();
        const CPoint release{point.x + scroll.x, point.y + scroll.y};
        const CRect area = DrawingArea();
        const double dx = std::fabs(double(release.x) - pressPoint.x);
        const double dy = std::fabs(double(release.y) - pressPoint.y);
        // A side of zero length leaves the other direction to decide.
        const double byWidth = dx > 0 ? area.Width() / dx : std::numeric_limits<double>::infinity();
        const double byHeight =
            dy > 0 ? area.Height() / dy : std::numeric_limits<double>::infinity();
        // The smaller ratio keeps the whole band visible: a 200 x 100 band in an 800 x 600 area
        // gives 4 and 6, so 4. If both sides are 0 the factor is infinite and RecalcScale limits
        // it.
        factor = std::min(byWidth, byHeight);
        // The sum is formed in 64 bits to avoid overflow, and the scroll position is taken off
        // because RecalcScale adds it again.
        centre = {static_cast<int32_t>((int64_t{pressPoint.x} + release.x) / 2) - scroll.x,
                  static_cast<int32_t>((int64_t{pressPoint.y} + release.y) / 2) - scroll.y};
    }
    RecalcScale(zoomFactor * factor, &centre);
}

// A plain click replaces the selection, Ctrl toggles the curve hit and keeps the others, and Alt
// first selects curves throughout the job. The undo record is made before the first change, since
// it has to hold the old selection.
void CDataView::ClickSelect(uint32_t flags) {
    AddUndo(std::make_unique<UndoCurveSelection>(jobData, kStrUndoCurveSelection));
    const size_t before = jobData->GetSelectedCurveIds().size();
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    if (!control) {
        jobData->DeselectAllCurves();
    }
    if (ui::IsAltDown()) {
        jobData->SelectAllCurves(true, false);
        UpdateViews(view_hints::kRepaint);
    }
    if (hitCurve != nullptr) {
        const bool select = !control || !jobData->IsCurveSelected(hitCurve->id);
        jobData->SelectCurve(hitCurve, select, shift);
    }
    // A click on an empty place with nothing selected would leave an undo step without effect, so
    // it is taken back at once.
    if (before == 0 && jobData->GetSelectedCurveIds().empty()) {
        PerformUndo(false);
    }
}

// Moves the selection to the layer row under the pointer; without a row, just the drag outlines
// are erased. The caller must have checked that hitCurve is not null.
void CDataView::DropOnLayer(uint32_t flags, GRect& oldRect) {
    // Erases the marks in the layer list and yields the row in one go; the focus rectangle below
    // erases the outline in this pane.
    const int32_t row = TrackLayerDrop(currentPoint);
    std::unique_ptr<CDC> dc = GetDC();
    if (dc) {
        CRect moved = dragRect;
        moved.OffsetRect(ClampPixel(double(currentPoint.x) - pressPoint.x),
                         ClampPixel(double(currentPoint.y) - pressPoint.y));
        dc->DrawFocusRect(Normalized(moved));
    }
    if (row < 0) {
        return;
    }
    auto record = std::make_unique<UndoMoveToLayer>(jobData, kStrUndoMoveCurvesToLayer);
    // AddUndo takes over the record, so a plain pointer is kept for filling in the row later.
    UndoMoveToLayer* pushed = record.get();
    AddUndo(std::move(record));
    if (!jobData->IsCurveSelected(hitCurve->id)) {
        if ((flags & MK_CONTROL) == 0) {
            jobData->DeselectAllCurves();
        }
        jobData->SelectCurve(hitCurve, true, (flags & MK_SHIFT) != 0);
        // The curve was not in the selection when the caller measured it, so its old place is
        // added for the repaint.
        oldRect.UnionWith(hitCurve->curve->GetBoundRect());
    }
    // Comparing the addresses shows whether the record is still the newest one, without reading
    // through a pointer that may no longer be valid.
    if (TopUndo() == pushed) {
        pushed->Record(row);
    }
    jobData->layers.MoveSelectedToLayer(row, jobData);
    hitCurve = nullptr;  // the node may have been replaced by the move
    if (jobData->document != nullptr) {
        jobData->document->SetModifiedFlag(true);
    }
    UpdateViews(kHintRepaintList);
}

// The undo record comes first, then the band is erased, then the selection changes. With Ctrl the
// earlier selection is kept.
void CDataView::RubberBandSelect(uint32_t flags) {
    AddUndo(std::make_unique<UndoCurveSelection>(jobData, kStrUndoCurveSelection));
    DrawDragFeedback(currentPoint);
    const bool control = (flags & MK_CONTROL) != 0;
    if (!control) {
        jobData->DeselectAllCurves();
    }
    const GIntPoint a = ToWorld(pressPoint);
    const GIntPoint b = ToWorld(currentPoint);
    // The corners may come in either order, and y grows upwards, so top takes the larger value: a
    // drag from (100, 50) to (40, 90) gives left 40, top 90, right 100, bottom 50.
    const GRect band(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x),
                     std::min(a.y, b.y));
    jobData->layers.SelectWithin(band, control, jobData);
}

// Joins the old and new bounds, so that curves which lost their selection are repainted as well.
// The rectangle lives on the stack and is valid just for the duration of the UpdateViews call.
void CDataView::RepaintSelection(const GRect& oldRect) {
    GRect changed = oldRect;
    changed.UnionWith(SelectionRect());
    if (changed.IsEmpty()) {
        return;
    }
    CRect rect = ToClientRect(changed);
    rect.InflateRect(3, 3);
    UpdateViews(view_hints::kRepaintRect, &rect);
}

// Without the capture the press did not start here, or Escape has cancelled it, and the release is
// ignored.
void CDataView::OnLButtonUp(uint32_t flags, CPoint point) {
    if (!HasCapture()) {
        return;
    }
    ReleaseCapture();
    if (jobData == nullptr) {
        return;
    }
    if (hitCurve != nullptr) {
        hitCurve = jobData->layers.FindCurveById(hitCurveId_);
    }
    if (InZoomMode()) {
        ZoomByMouse(point);
    } else if (!(mouseState == MouseState::Dragging && dragFromRight_)) {
        // Measured before the selection changes; RepaintSelection needs the old extent, and
        // DropOnLayer may enlarge it.
        GRect oldRect = SelectionRect();
        if (mouseState == MouseState::LeftPressed) {
            ClickSelect(flags);
        } else if (mouseState == MouseState::Dragging && hitCurve != nullptr) {
            DropOnLayer(flags, oldRect);
        } else if (mouseState == MouseState::Dragging) {
            RubberBandSelect(flags);
        }
        RepaintSelection(oldRect);
    }
    mouseState = MouseState::Idle;
    hitCurve = nullptr;
}

// True tells PreTranslateMessage that something was cancelled and the Escape key is used up. Zoom
// mode is not ended here, so in that mode the key goes on to others.
bool CDataView::CancelMouseAction() {
    if (mouseState == MouseState::Idle || InZoomMode()) {
        return false;
    }
    // Drawing the rectangle again erases it.
    if (mouseState == MouseState::Dragging || mouseState == MouseState::PointDragging) {
        DrawDragFeedback(currentPoint);
    }
    mouseState = MouseState::Idle;
    hitCurve = nullptr;
    if (HasCapture()) {
        ReleaseCapture();
    }
    return true;
}

// Besides Escape, this handles Shift with an arrow key in edit mode, which moves the selection by
// one screen pixel. Returning true keeps the key from further handling.
bool CDataView::PreTranslateMessage(const MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        return CancelMouseAction();
    }
    if (jobData == nullptr || jobData->editMode == 0 ||
        (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !ui::IsShiftDown()) {
        return false;
    }
    CPoint offset;
    switch (message.wParam) {
        case VK_LEFT:
            offset.x = -1;
            break;
        case VK_RIGHT:
            offset.x = 1;
            break;
        case VK_UP:
            offset.y = -1;
            break;
        case VK_DOWN:
            offset.y = 1;
            break;
        default:
            return false;
    }
    // Subtracting two mapped points cancels the shift of the mapping and leaves one pixel in
    // micrometres, with y turned round: at 0.01 pixels per micrometre the step is 100. Both points
    // are rounded, so the step is a whole number.
    const GIntPoint origin = ToWorld({0, 0});
    const GIntPoint moved = ToWorld(offset);
    GMatrix translation;
    translation.SetTranslation(double(moved.x) - origin.x, double(moved.y) - origin.y);
    jobData->TransformSelection(&translation, true);
    return true;
}

// --- Right button: point editing ------------------------------------------------------------

bool CDataView::EditPointDialog(GPoint& point) {
    // The dialog gets the point's address besides the copies of its values, so the point must stay
    // at its place in memory while the dialog is open. The copies are written back on OK.
    EditPoint dialog(this, &point, mainFrame);
    dialog.x = point.x;
    dialog.y = point.y;
    dialog.type = point.type;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    point.x = dialog.x;
    point.y = dialog.y;
    point.type = dialog.type;
    return true;
}

void CDataView::RegmarkDialog(const GIntPoint& world) {
    RegmarkDlg dialog(jobData, world.x, world.y, mainFrame);
    dialog.DoModal();
}

// False, with the arguments untouched, if the dialog is cancelled or neither a lead-in nor a
// lead-out is wanted. If just one is wanted, the other gets radius 0.
bool CDataView::LeadInDialog(int32_t& leadIn, bool& leadInRight, int32_t& leadOut,
                             bool& leadOutRight) {
    LeadInDlg dialog(mainFrame);
    if (dialog.DoModal() != IDOK || (!dialog.m_leadIn && !dialog.m_leadOut)) {
        return false;
    }
    leadIn = dialog.m_leadIn ? dialog.m_leadInRadius : 0;
    leadInRight = dialog.m_leadInSide == 1;
    leadOut = dialog.m_leadOut ? dialog.m_leadOutRadius : 0;
    leadOutRight = dialog.m_leadOutSide == 1;
    return true;
}

// Must be called before the curve changes. Consecutive edits of one curve share a record, so undo
// takes them back together. The change mark is set before the early return, since the second edit
// of a curve changes the job too.
void CDataView::KeepCurveUndo() {
    jobChanged_ = true;
    const auto* top = dynamic_cast<const UndoCurve*>(TopUndo());
    if (top != nullptr && top->curveNo == hitCurve->id) {
        return;
    }
    AddUndo(std::make_unique<UndoCurve>(jobData, kCmdEditPoints, hitCurve->id));
}

// Command numbers are the positions in items plus one, so leaving an entry out does not renumber
// the others. Closing the menu without a choice gives 0. When offered is given, it needs an entry
// for each item.
uint32_t CDataView::ChooseFromMenu(const std::vector<std::string>& items, const bool* offered,
                                   CPoint screen) {
    CMenu menu;
    menu.CreatePopupMenu();
    for (size_t i = 0; i < items.size(); ++i) {
        if (offered == nullptr || offered[i]) {
            menu.AppendMenu(MF_STRING, static_cast<uint32_t>(i + 1), items[i]);
        }
    }
    CWnd* owner = mainFrame != nullptr ? static_cast<CWnd*>(mainFrame) : ui::MainWindow();
    return menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_SCREENPIXELS,
                               screen.x, screen.y, owner);
}

void CDataView::PointMenu(uint32_t flags, const GIntPoint& world, CPoint screen) {
    GCurve* curve = hitCurve->curve;
    // The curve was looked up again after the press and may have fewer points by now.
    if (hitPoint < 0 || hitPoint >= static_cast<int32_t>(curve->GetCount())) {
        return;
    }
    const int32_t type = curve->PointType(hitPoint);
    const bool cornerLike = type == 2 || type == 0;
    uint32_t command = 0;
    // Ctrl edits the point and Alt removes it without showing the menu.
    if ((flags & MK_CONTROL) != 0) {
        command = 1;
    } else if (ui::IsAltDown()) {
        command = 2;
    } else {
        const std::vector<std::string> items = {
            LoadResString(kStrMenuEditPoint),       LoadResString(kStrMenuRemovePoint),
            LoadResString(kStrMenuSmooth),          LoadResString(kStrMenuAddRegmark),
            LoadResString(kStrMenuUseAsStartpoint), LoadResString(kStrMenuAddLeadInOut)};
        const bool offered[] = {true, true, true, true, cornerLike, cornerLike};
        command = ChooseFromMenu(items, offered, screen);
    }
    switch (command) {
        case 1: {
            // The dialog edits the point in the curve, so that its nudges show at once; the
            // undo record must hold the point as it was before the dialog.
            GPoint* stored = curve->PointRef(hitPoint);
            const GPoint before = *stored;
            if (EditPointDialog(*stored)) {
                const GPoint edited = *stored;
                *stored = before;
                KeepCurveUndo();
                // The pointer is fetched again because KeepCurveUndo ran in between.
                stored = curve->PointRef(hitPoint);
                stored->x = edited.x;
                stored->y = edited.y;
                stored->type = edited.type;
            }
            // Also needed after Cancel, since the dialog had access to the stored point and may
            // have moved it.
            curve->InvalidateCache();
            break;
        }
        case 2: {
            const uint32_t count = curve->GetCount();
            // A closed curve keeps at least 3 points and an open one at least 2: a closed triangle
            // loses none, an open curve of 3 points may lose one.
            if (count >= 4 || (count == 3 && !curve->IsClosed())) {
                KeepCurveUndo();
                curve->DeletePoint(hitPoint);
            }
            break;
        }
        case 3:
            KeepCurveUndo();
            curve->SmoothAtPoint(hitPoint);
            break;
        case 4:
            RegmarkDialog(world);
            break;
        case 5:
            if (cornerLike) {
                KeepCurveUndo();
                curve->SetStartPoint(hitPoint);
            }
            break;
        case 6: {
            int32_t leadIn = 0;
            int32_t leadOut = 0;
            bool leadInRight = false;
            bool leadOutRight = false;
            if (cornerLike && LeadInDialog(leadIn, leadInRight, leadOut, leadOutRight)) {
                KeepCurveUndo();
                curve->AddLeadInLeadOut(hitPoint, leadIn, leadInRight, leadOut, leadOutRight);
            }
            break;
        }
        default:
            break;
    }
}

// The undo record is taken while the point still has its old position. The coordinates are written
// directly into the curve, so its cached values must be discarded afterwards.
void CDataView::MovePoint(const GIntPoint& world) {
    GCurve* curve = hitCurve->curve;
    if (hitPoint < 0 || hitPoint >= static_cast<int32_t>(curve->GetCount())) {
        return;
    }
    KeepCurveUndo();
    DrawDragFeedback(currentPoint);
    GPoint* point = curve->PointRef(hitPoint);
    point->x = world.x;
    point->y = world.y;
    curve->InvalidateCache();
}

// Ctrl inserts a corner at once, without the menu.
void CDataView::SegmentMenu(uint32_t flags, const GIntPoint& world, CPoint screen) {
    GCurve* curve = hitCurve->curve;
    uint32_t command = 1;
    if ((flags & MK_CONTROL) == 0) {
        const std::vector<std::string> items = {
            LoadResString(kStrMenuAddCorner), LoadResString(kStrMenuAddArc),
            LoadResString(kStrMenuAddBezier),
            LoadResString(curve->IsClosed() ? kStrMenuOpenCurve : kStrMenuCloseCurve),
            LoadResString(kStrMenuAddRegmark)};
        command = ChooseFromMenu(items, nullptr, screen);
    }
    // Commands 1 to 4 change the curve and need the record first; the register mark dialog and a
    // menu closed without a choice do not.
    if (command >= 1 && command <= 4) {
        KeepCurveUndo();
    }
    // The inserted point's kind: a corner, an arc's middle, a Bezier control point.
    constexpr int32_t kInsertedType[] = {2, 7, 6};
    switch (command) {
        case 1:
        case 2:
        case 3:
            curve->InsertPoint(GPoint(world, kInsertedType[command - 1], 0), hitPoint);
            break;
        case 4:
            if (curve->IsClosed()) {
                // The start moves to the hit segment's point while the curve is still closed, so
                // the opening appears there and not at the old start.
                curve->SetStartPoint(hitPoint);
                curve->SetClosed(false);
            } else {
                curve->SetClosed(true);
            }
            break;
        case 5:
            RegmarkDialog(world);
            break;
        default:
            break;
    }
}

// Ctrl inserts a line and Shift a rectangle without the menu. Otherwise the menu offers the
// shapes, and the removal of points if there are some inside the band.
void CDataView::AreaMenu(uint32_t flags, CPoint screen) {
    const GIntPoint a = ToWorld(pressPoint);
    const GIntPoint b = ToWorld(currentPoint);
    GRect area(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
    // With true the call just counts the points, for the menu text; case 6 below passes false to
    // delete them.
    const int32_t inside = jobData->DeletePoints(area, true);
    uint32_t command = 0;
    if ((flags & MK_CONTROL) != 0) {
        command = 1;
    } else if ((flags & MK_SHIFT) != 0) {
        command = 2;
    } else {
        const std::vector<std::string> items = {
            LoadResString(kStrMenuAddLine),
            LoadResString(kStrMenuAddRectangle),
            LoadResString(kStrMenuAddCircle),
            LoadResString(kStrMenuAddEllipse),
            LoadResString(kStrMenuAddWeedingCircle),
            FormatResString(kStrMenuRemovePoints, {std::to_string(inside)})};
        const bool offered[] = {true, true, true, true, true, inside > 0};
        command = ChooseFromMenu(items, offered, screen);
    }
    // Erased after the choice, so the band stays visible while the menu is open.
    DrawDragFeedback(currentPoint);

    std::string layerName;
    const bool onlySelected = jobData->layers.GetSelectedLayerCount() > 0;
    // The new shape goes by the name of the first drawn layer that holds selected curves; the name
    // stays empty if there is none.
    for (int32_t i = 0; i < jobData->layers.GetSize() && layerName.empty(); ++i) {
        Layer* layer = jobData->layers.GetAt(i);
        if ((onlySelected && layer->Selected == 0) || layer->CurveTree == nullptr) {
            continue;
        }
        GetSelectedCurveCountCallback count(jobData, false);
        layer->CurveTree->RunThrough(count, false);
        if (count.curves != 0) {
            layerName = layer->Name;
        }
    }
    if (command >= 1 && command <= 5) {
        AddUndo(std::make_unique<UndoAll>(jobData, kCmdShape));
    }
    jobChanged_ = command >= 1 && command <= 6;
    // The shape kinds: 0 ellipse, 1 rectangle, 3 line, 4 three-quarter circle.
    switch (command) {
        case 1:
            jobData->InsertShape(false, layerName, 3, &area);
            break;
        case 2:
            jobData->InsertShape(false, layerName, 1, &area);
            break;
        case 3: {
            // A circle needs a square, so the shorter side is measured off from the lower left
            // corner: a 300 x 200 band becomes 200 x 200. Case 4 uses the same shape kind with the
            // band as it is.
            const int32_t side = std::min(area.right - area.left, area.top - area.bottom);
            area.right = area.left + side;
            area.top = area.bottom + side;
            jobData->InsertShape(false, layerName, 0, &area);
            break;
        }
        case 4:
            jobData->InsertShape(false, layerName, 0, &area);
            break;
        case 5:
            jobData->InsertShape(false, layerName, 4, &area);
            break;
        case 6:
            jobData->DeletePoints(area, false);
            break;
        default:
            break;
    }
}

void CDataView::OnRButtonUp(uint32_t flags, CPoint point) {
    // Limited to states a right press can lead to, so a right release during a left drag changes
    // nothing.
    const bool ending = mouseState == MouseState::RightPressed ||
                        (mouseState == MouseState::Dragging && dragFromRight_) ||
                        mouseState == MouseState::PointPressed ||
                        mouseState == MouseState::PointDragging ||
                        mouseState == MouseState::SegmentPressed;
    if (!ending || !HasCapture() || jobData == nullptr) {
        return;
    }
    // The capture goes before a menu or dialog opens, as that needs the mouse for itself.
    ReleaseCapture();
    const CPoint scroll = GetScrollPosition();
    const CPoint view{point.x + scroll.x, point.y + scroll.y};
    const GIntPoint world = ToWorld(view);
    CPoint screen = point;
    ClientToScreen(&screen);
    if (hitCurve != nullptr) {
        // A menu must not work on a curve that has vanished since the press; a null result skips
        // the point and segment actions below.
        hitCurve = jobData->layers.FindCurveById(hitCurveId_);
        if (hitCurve != nullptr && hitCurve->curve == nullptr) {
            hitCurve = nullptr;
        }
    }
    // What the release does marks the job changed, not the click itself: a click on an empty
    // place or a menu left without a choice changes nothing.
    jobChanged_ = false;
    switch (mouseState) {
        case MouseState::PointPressed:
            if (hitCurve != nullptr) {
                PointMenu(flags, world, screen);
            }
            break;
        case MouseState::PointDragging:
            if (hitCurve != nullptr) {
                MovePoint(world);
            }
            break;
        case MouseState::SegmentPressed:
            if (hitCurve != nullptr) {
                SegmentMenu(flags, world, screen);
            }
            break;
        case MouseState::Dragging:
            AreaMenu(flags, screen);
            break;
        default:
            break;
    }
    if (jobChanged_ && jobData->document != nullptr) {
        jobData->document->SetModifiedFlag(true);
    }
    UpdateViews(view_hints::kRepaint);
    mouseState = MouseState::Idle;
    hitCurve = nullptr;
}
