/*
 * Holds the state of a drawing surface and turns drawing calls into calls of the Paint methods.
 * The Set and Select methods change state_, report the change through OnStateChanged and return
 * the former value, so a caller can put it back. Drawing calls check their arguments and pass on
 * logical coordinates, while the clip is kept in device units. LPtoDP and DPtoLP convert between
 * the two. SaveDC and RestoreDC keep the state and the selected objects together on a stack.
 */
#include "platform/ui/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The area of a device that never set its own: large enough for any drawing, small enough that
// its width and height (2^30) still fit an int32_t.
constexpr int32_t kUnbounded = 1 << 29;

template <class Object>
Object* stock(int32_t index) {
    // The cast is unchecked: the index must name a stock object of the type asked for.
    return static_cast<Object*>(GetStockObject(index));
}

int32_t clampToInt32(double value) {
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // Clamping comes before rounding, because llround has no defined result for a value outside
    // its range. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int32_t>(std::llround(std::min(high, std::max(low, value))));
}

int32_t WholeClampedToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The common part of two normalised rectangles; an empty one at the first's corner when they
// do not meet.
CRect Intersection(const CRect& a, const CRect& b) {
    // Rectangles that lie apart give crossed edges: 0 to 10 and 20 to 30 give left 20 and right
    // 10, which counts as empty.
    const CRect common(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom));
    return common.IsRectEmpty() ? CRect(a.left, a.top, a.left, a.top) : common;
}

CRect normalized(CRect rect) {
    rect.NormalizeRect();
    return rect;
}

}  // namespace

CDC::CDC()
    : pen_(stock<CPen>(BLACK_PEN)),
      brush_(stock<CBrush>(WHITE_BRUSH)),
      font_(stock<CFont>(SYSTEM_FONT)),
      deviceClip_(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded) {
    // The pointers are what a later selection returns, and state_ holds the attributes in force.
    // The two must change together, so the starting objects are entered in both.
    state_.pen = pen_->Attributes();
    state_.brush = brush_->Attributes();
    state_.font = font_->Attributes();
}

// --- State -------------------------------------------------------------------------------

int32_t CDC::SaveDC() {
    // The level is the depth after the push, so the first save returns 1 and 0 is never a valid
    // level.
    saved_.emplace_back(state_, Selection{pen_, brush_, font_});
    auto level = static_cast<int32_t>(saved_.size());
    OnStateChanged(ui::DcOp::SaveDC, level);
    return level;
}

bool CDC::RestoreDC(int32_t savedDC) {
    auto count = static_cast<int32_t>(saved_.size());
    // A negative number counts back from the newest save: with three saved, -1 means level 3 and
    // -2 means level 2. Anything outside 1 to count is refused with the state untouched.
    int32_t level = savedDC < 0 ? count + savedDC + 1 : savedDC;
    if (savedDC == 0 || level < 1 || level > count) {
        return false;
    }
    // These are references into the stack, so everything must be copied out before the resize
    // below destroys the entry.
    const auto& [state, selection] = saved_[static_cast<size_t>(level - 1)];
    state_ = state;
    pen_ = selection.pen;
    brush_ = selection.brush;
    font_ = selection.font;
    // The restored level goes as well as those above it: restoring level 2 of 3 leaves one save.
    saved_.resize(static_cast<size_t>(level - 1));
    // The number is reported as the caller gave it, so a relative one stays negative.
    OnStateChanged(ui::DcOp::RestoreDC, savedDC);
    return true;
}

CPen* CDC::SelectPen(CPen* pen, int32_t stockIndex) {
    // A null or uncreated pen leaves the old one selected, and null tells the caller so. A pen
    // that is accepted is kept by pointer and not owned; it should live until another is selected,
    // since that call returns it. Brushes and fonts follow the same rules.
    if (pen == nullptr || !pen->IsCreated()) {
        return nullptr;
    }
    CPen* previous = pen_;
    pen_ = pen;
    state_.pen = pen->Attributes();
    // The index is -1 for a caller's own object and the stock number otherwise, so OnStateChanged
    // can tell them apart.
    OnStateChanged(ui::DcOp::SelectPen, stockIndex);
    return previous;
}

CBrush* CDC::SelectBrush(CBrush* brush, int32_t stockIndex) {
    if (brush == nullptr || !brush->IsCreated()) {
        return nullptr;
    }
    CBrush* previous = brush_;
    brush_ = brush;
    state_.brush = brush->Attributes();
    OnStateChanged(ui::DcOp::SelectBrush, stockIndex);
    return previous;
}

CFont* CDC::SelectFont(CFont* font, int32_t stockIndex) {
    if (font == nullptr || !font->IsCreated()) {
        return nullptr;
    }
    CFont* previous = font_;
    font_ = font;
    state_.font = font->Attributes();
    OnStateChanged(ui::DcOp::SelectFont, stockIndex);
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    return SelectPen(pen, -1);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return SelectBrush(brush, -1);
}

CFont* CDC::SelectObject(CFont* font) {
    return SelectFont(font, -1);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // The kind decides the cast, so each object reaches the select method of its own type. A
    // bitmap has none and gives null, as a refused object does.
    switch (object->GetKind()) {
        case CGdiObject::Kind::Pen:
            return SelectPen(static_cast<CPen*>(object), -1);
        case CGdiObject::Kind::Brush:
            return SelectBrush(static_cast<CBrush*>(object), -1);
        case CGdiObject::Kind::Font:
            return SelectFont(static_cast<CFont*>(object), -1);
        case CGdiObject::Kind::Bitmap:
            break;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int32_t index) {
    // An index without a stock object changes nothing. Otherwise the index travels along to
    // OnStateChanged, unlike in SelectObject.
    CGdiObject* object = GetStockObject(index);
    if (object == nullptr) {
        return nullptr;
    }
    switch (object->GetKind()) {
        case CGdiObject::Kind::Pen:
            return SelectPen(static_cast<CPen*>(object), index);
        case CGdiObject::Kind::Brush:
            return SelectBrush(static_cast<CBrush*>(object), index);
        case CGdiObject::Kind::Font:
            return SelectFont(static_cast<CFont*>(object), index);
        case CGdiObject::Kind::Bitmap:
            break;
    }
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF previous = state_.textColor;
    state_.textColor = color;
    OnStateChanged(ui::DcOp::SetTextColor, -1);
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF previous = state_.bkColor;
    state_.bkColor = color;
    OnStateChanged(ui::DcOp::SetBkColor, -1);
    return previous;
}

int32_t CDC::SetBkMode(int32_t mode) {
    // An unknown mode is refused with 0 and without a report, leaving the old mode in force.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    int32_t previous = state_.bkMode;
    state_.bkMode = mode;
    OnStateChanged(ui::DcOp::SetBkMode, -1);
    return previous;
}

uint32_t CDC::SetTextAlign(uint32_t align) {
    uint32_t previous = state_.textAlign;
    state_.textAlign = align;
    OnStateChanged(ui::DcOp::SetTextAlign, -1);
    return previous;
}

int32_t CDC::SetROP2(int32_t mode) {
    // The modes form one unbroken range, so its two ends are enough to check. 0 means refused.
    if (mode < R2_BLACK || mode > R2_WHITE) {
        return 0;
    }
    int32_t previous = state_.rop2;
    state_.rop2 = mode;
    OnStateChanged(ui::DcOp::SetROP2, -1);
    return previous;
}

// --- Mapping -----------------------------------------------------------------------------

int32_t CDC::SetMapMode(int32_t mode) {
    // Only these two modes are supported: MM_TEXT shifts by the origins alone, MM_ANISOTROPIC also
    // scales by the extents.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) {
        return 0;
    }
    int32_t previous = state_.mapMode;
    state_.mapMode = mode;
    OnStateChanged(ui::DcOp::SetMapMode, -1);
    return previous;
}

CPoint CDC::SetViewportOrg(int32_t x, int32_t y) {
    CPoint previous = state_.viewportOrg;
    state_.viewportOrg = {x, y};
    OnStateChanged(ui::DcOp::SetViewportOrg, -1);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int32_t dx, int32_t dy) {
    // Reported as a SetViewportOrg with the summed origin, so OnStateChanged needs no case for a
    // relative move.
    return SetViewportOrg(state_.viewportOrg.x + dx, state_.viewportOrg.y + dy);
}

CPoint CDC::SetWindowOrg(int32_t x, int32_t y) {
    CPoint previous = state_.windowOrg;
    state_.windowOrg = {x, y};
    OnStateChanged(ui::DcOp::SetWindowOrg, -1);
    return previous;
}

CSize CDC::SetViewportExt(int32_t cx, int32_t cy) {
    // The viewport extent is the divisor in DPtoLP, so zero is refused. Extents are stored in
    // either mode but take effect only in MM_ANISOTROPIC.
    if (cx == 0 || cy == 0) {
        return {};
    }
    CSize previous = state_.viewportExt;
    state_.viewportExt = {cx, cy};
    OnStateChanged(ui::DcOp::SetViewportExt, -1);
    return previous;
}

CSize CDC::SetWindowExt(int32_t cx, int32_t cy) {
    // The window extent is the divisor in LPtoDP, so zero must not get in here either.
    if (cx == 0 || cy == 0) {
        return {};
    }
    CSize previous = state_.windowExt;
    state_.windowExt = {cx, cy};
    OnStateChanged(ui::DcOp::SetWindowExt, -1);
    return previous;
}

bool CDC::Anisotropic() const {
    return state_.mapMode == MM_ANISOTROPIC;
}

CPoint CDC::LPtoDP(CPoint logical) const {
    if (!Anisotropic()) {
        // Whole numbers only: the same result as below, without going through doubles, for
        // the hundreds of thousands of points a large drawing paints.
        return {
            WholeClampedToInt32(int64_t{logical.x} - state_.windowOrg.x + state_.viewportOrg.x),
            WholeClampedToInt32(int64_t{logical.y} - state_.windowOrg.y + state_.viewportOrg.y)};
    }
    // With window origin 100, window extent 200, viewport extent 400 and viewport origin 10, a
    // logical 150 becomes 50 * 400 / 200 + 10 = 110.
    double x = static_cast<double>(logical.x) - state_.windowOrg.x;
    double y = static_cast<double>(logical.y) - state_.windowOrg.y;
    if (Anisotropic()) {
        x = x * state_.viewportExt.cx / state_.windowExt.cx;
        y = y * state_.viewportExt.cy / state_.windowExt.cy;
    }
    return {clampToInt32(x + state_.viewportOrg.x), clampToInt32(y + state_.viewportOrg.y)};
}

void CDC::LPtoDP(CPoint* points, int32_t count) const {
    if (Anisotropic()) {
        for (int32_t i = 0; i < count; ++i) {
            points[i] = LPtoDP(points[i]);
        }
        return;
    }
    // Without scaling the shift is the same for every point, so it is worked out once. It is kept
    // in 64 bits because the difference of two 32-bit origins may not fit in 32; each result is
    // clamped afterwards, as in the single-point form.
    const int64_t dx = int64_t{state_.viewportOrg.x} - state_.windowOrg.x;
    const int64_t dy = int64_t{state_.viewportOrg.y} - state_.windowOrg.y;
    for (int32_t i = 0; i < count; ++i) {
        points[i] = {WholeClampedToInt32(points[i].x + dx), WholeClampedToInt32(points[i].y + dy)};
    }
}

CPoint CDC::DPtoLP(CPoint device) const {
    // The steps of LPtoDP in reverse order: device 110 from the example there gives 100 * 200 /
    // 400 + 100 = 150. Where the mapping shrinks, several logical points share one device point,
    // so the way back need not give the starting one.
    double x = static_cast<double>(device.x) - state_.viewportOrg.x;
    double y = static_cast<double>(device.y) - state_.viewportOrg.y;
    if (Anisotropic()) {
        x = x * state_.windowExt.cx / state_.viewportExt.cx;
        y = y * state_.windowExt.cy / state_.viewportExt.cy;
    }
    return {clampToInt32(x + state_.windowOrg.x), clampToInt32(y + state_.windowOrg.y)};
}

CRect CDC::LPtoDP(const CRect& logical) const {
    // The corners are mapped one by one, so an extent of negative sign can leave left greater than
    // right. Callers that need ordered edges normalise the result.
    CPoint topLeft = LPtoDP(CPoint{logical.left, logical.top});
    CPoint bottomRight = LPtoDP(CPoint{logical.right, logical.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CRect CDC::DPtoLP(const CRect& device) const {
    CPoint topLeft = DPtoLP(CPoint{device.left, device.top});
    CPoint bottomRight = DPtoLP(CPoint{device.right, device.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CPoint CDC::MoveTo(int32_t x, int32_t y) {
    CPoint previous = state_.position;
    state_.position = {x, y};
    OnStateChanged(ui::DcOp::MoveTo, -1);
    return previous;
}

// --- Drawing -----------------------------------------------------------------------------

bool CDC::LineTo(int32_t x, int32_t y) {
    // The start is saved first because the position has already moved to the end when PaintLine
    // runs.
    CPoint from = state_.position;
    state_.position = {x, y};
    PaintLine(from, state_.position);
    return true;
}

bool CDC::PolylineTo(const CPoint* points, int32_t count) {
    // One point is enough, since the current position is where the first line starts.
    if (points == nullptr || count < 1) {
        return false;
    }
    PaintLineRun(points, count);
    // Set here as well, so the end position does not depend on how PaintLineRun moved it.
    state_.position = points[count - 1];
    return true;
}

void CDC::PaintLineRun(const CPoint* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Each line starts where the last one ended: from (0,0), the points (5,0) and (5,5) give
        // two lines that meet at (5,0).
        const CPoint from = state_.position;
        state_.position = points[i];
        PaintLine(from, state_.position);
    }
}

bool CDC::Polyline(const CPoint* points, int32_t count) {
    // Two points are needed because the current position plays no part here, and it is not moved
    // either.
    if (points == nullptr || count < 2) {
        return false;
    }
    PaintPolyline(std::vector<CPoint>(points, points + count));
    return true;
}

bool CDC::Rectangle(const CRect& rect) {
    PaintRectangle(rect);
    return true;
}

bool CDC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rectangle(CRect(left, top, right, bottom));
}

bool CDC::Ellipse(const CRect& rect) {
    PaintEllipse(rect);
    return true;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    // The colour stays behind as the background colour, and this change is not reported through
    // OnStateChanged.
    state_.bkColor = color;
    PaintSolidRect(rect, color);
}

void CDC::FillSolidRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF color) {
    // A width and height become edges: x 10 with cx 5 spans 10 to 15.
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::FillRect(const CRect& rect, CBrush* brush) {
    if (brush == nullptr || !brush->IsCreated()) {
        return;
    }
    // The brush is used for this call only; the selected one stays.
    PaintBrushRect(rect, brush->Attributes());
}

void CDC::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    // The bottom-right colour is the one Paint3dRect fills with last, and it stays as the
    // background colour just as after FillSolidRect.
    state_.bkColor = bottomRight;
    Paint3dRect(rect, topLeft, bottomRight);
}

bool CDC::DrawEdge(CRect* rect, uint32_t edge, uint32_t flags) {
    if (rect == nullptr) {
        return false;
    }
    PaintEdge(*rect, edge, flags);
    if ((flags & BF_ADJUST) != 0) {
        // Counts the rings PaintEdge drew, outer and inner, and moves in only the sides asked for.
        // With both rings and all four sides, 0,0,100,50 becomes 2,2,98,48.
        int32_t rings = ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) != 0 ? 1 : 0) +
                        ((edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) != 0 ? 1 : 0);
        rect->left += (flags & BF_LEFT) != 0 ? rings : 0;
        rect->top += (flags & BF_TOP) != 0 ? rings : 0;
        rect->right -= (flags & BF_RIGHT) != 0 ? rings : 0;
        rect->bottom -= (flags & BF_BOTTOM) != 0 ? rings : 0;
    }
    return true;
}

void CDC::DrawFocusRect(const CRect& rect) {
    PaintFocusRect(rect);
}

bool CDC::TextOut(int32_t x, int32_t y, const std::string& text) {
    // Without TA_UPDATECP the text goes to x, y and the position stays.
    if ((state_.textAlign & TA_UPDATECP) == 0) {
        PaintText(CPoint{x, y}, text);
        return true;
    }
    // Here x and y are ignored: text starts at the current position, which then moves by the
    // measured width, so the next call continues the line. Text 30 wide at 10 leaves the position
    // at 40.
    PaintText(state_.position, text);
    state_.position.x += MeasureText(text).cx;
    return true;
}

int32_t CDC::DrawText(const std::string& text, CRect* rect, uint32_t format) {
    if (rect == nullptr) {
        return 0;
    }
    return PaintTextInRect(text, *rect, format);
}

CSize CDC::GetTextExtent(const std::string& text) const {
    return MeasureText(text);
}

bool CDC::DrawBitmap(int32_t x, int32_t y, const CBitmap& bitmap) {
    if (!bitmap.IsCreated()) {
        return false;
    }
    PaintBitmap(CPoint{x, y}, bitmap);
    return true;
}

bool CDC::StretchBitmap(const CRect& destination, const CBitmap& bitmap) {
    if (!bitmap.IsCreated()) {
        return false;
    }
    PaintStretchedBitmap(destination, bitmap);
    return true;
}

void CDC::Paint3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    const int32_t x = rect.left;
    const int32_t y = rect.top;
    const int32_t cx = rect.Width();
    const int32_t cy = rect.Height();
    // The top and left lines stop one short, leaving the top-right and bottom-left corners to the
    // second colour. For a 10 by 10 square at 0,0 the top line covers x 0 to 8 and the right one
    // takes column 9. Normalising keeps the strips fillable when a width or height is zero or
    // negative.
    PaintSolidRect(normalized({x, y, x + cx - 1, y + 1}), topLeft);
    PaintSolidRect(normalized({x, y, x + 1, y + cy - 1}), topLeft);
    PaintSolidRect(normalized({x + cx - 1, y, x + cx, y + cy}), bottomRight);
    PaintSolidRect(normalized({x, y + cy - 1, x + cx, y + cy}), bottomRight);
}

void CDC::PaintEdge(const CRect& rect, uint32_t edge, uint32_t flags) {
    CRect r = normalized(rect);
    // One ring: the left and top sides in one colour, then the right and bottom sides in the
    // other (which so takes the two corners where they meet), then the next ring inside.
    auto ring = [&](COLORREF topLeft, COLORREF bottomRight) {
        if ((flags & BF_LEFT) != 0) {
            PaintSolidRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
        }
        if ((flags & BF_TOP) != 0) {
            PaintSolidRect({r.left, r.top, r.right, r.top + 1}, topLeft);
        }
        if ((flags & BF_RIGHT) != 0) {
            PaintSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
        }
        if ((flags & BF_BOTTOM) != 0) {
            PaintSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        }
        // Only a side that was drawn moves in, so on an open side the next ring still reaches the
        // edge.
        r.left += (flags & BF_LEFT) != 0 ? 1 : 0;
        r.top += (flags & BF_TOP) != 0 ? 1 : 0;
        r.right -= (flags & BF_RIGHT) != 0 ? 1 : 0;
        r.bottom -= (flags & BF_BOTTOM) != 0 ? 1 : 0;
    };
    // When both outer bits are set, raised wins; the inner pair below is decided the same way.
    if ((edge & BDR_RAISEDOUTER) != 0) {
        ring(kColor3dLight, kColor3dDarkShadow);
    } else if ((edge & BDR_SUNKENOUTER) != 0) {
        ring(kColor3dShadow, kColor3dHighlight);
    }
    if ((edge & BDR_RAISEDINNER) != 0) {
        ring(kColor3dHighlight, kColor3dShadow);
    } else if ((edge & BDR_SUNKENINNER) != 0) {
        ring(kColor3dDarkShadow, kColor3dLight);
    }
    // Fills what the rings left over. In a 2 by 2 square one full ring leaves nothing, and the
    // fill is skipped.
    if ((flags & BF_MIDDLE) != 0 && !r.IsRectEmpty()) {
        PaintSolidRect(r, kColor3dFace);
    }
}

// --- Device ------------------------------------------------------------------------------

int32_t CDC::DeviceCaps(int32_t index) const {
    // The size comes from the device's clip area, which is 2^30 each way until something narrows
    // it. An index not listed gives 0.
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            return deviceClip_.Width();
        case VERTRES:
            return deviceClip_.Height();
        default:
            return 0;
    }
}

int32_t CDC::GetDeviceCaps(int32_t index) const {
    return DeviceCaps(index);
}

bool CDC::IsPrinting() const {
    return Printing();
}

int32_t CDC::IntersectClipRect(const CRect& rect) {
    // Normalised before mapping for a rectangle given with crossed edges, and again after it
    // because a negative extent can cross them anew.
    CRect device = normalized(LPtoDP(normalized(rect)));
    if (state_.clipped) {
        // A new clip can only narrow the present one. Since it is part of state_, RestoreDC brings
        // the wider one back.
        device = Intersection(device, state_.clip);
    }
    state_.clipped = true;
    // Stored in device units, so later changes of origin or extent do not move it.
    state_.clip = device;
    OnStateChanged(ui::DcOp::IntersectClipRect, -1);
    return device.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int32_t CDC::GetClipBox(CRect* rect) const {
    if (rect == nullptr) {
        return 0;
    }
    // The device's own area limits the clip here, though IntersectClipRect leaves it out of its
    // answer. The result is converted back to logical units with the mapping in force now.
    const CRect device = state_.clipped ? Intersection(deviceClip_, state_.clip) : deviceClip_;
    *rect = normalized(DPtoLP(device));
    return rect->IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

bool CDC::RectVisible(const CRect& rect) const {
    CRect clip;
    GetClipBox(&clip);
    CRect r = normalized(rect);
    // Strict comparison, so rectangles that merely touch do not count: 0 to 10 against a clip of
    // 10 to 20 compares 10 < 10. An empty rectangle is never visible.
    return std::max(r.left, clip.left) < std::min(r.right, clip.right) &&
           std::max(r.top, clip.top) < std::min(r.bottom, clip.bottom);
}
