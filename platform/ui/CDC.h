#pragma once

// CDC: the device context, the surface every window, print-out and preview draws on.
//
// The class keeps the drawing state itself (the selected pen, brush and font, colours,
// modes, the mapping from logical to device units, the current position and the stack of
// saved states), so that every device behaves the same; a device only paints. A device
// derives from CDC and implements the Paint... operations, which receive logical coordinates
// exactly as the caller gave them and find everything else in State() (LPtoDP maps a point
// to device pixels). The headless host's device records every call (RecordingDC); a toolkit
// host paints for real. Nothing here knows a toolkit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/DrawingObjects.h"

namespace ui {

// Every call of a device context, as OnStateChanged and the recording device name them.
enum class DcOp : uint8_t {
    SaveDC,
    RestoreDC,
    SelectPen,
    SelectBrush,
    SelectFont,
    SetTextColor,
    SetBkColor,
    SetBkMode,
    SetTextAlign,
    SetROP2,
    SetMapMode,
    SetViewportOrg,
    SetWindowOrg,
    SetViewportExt,
    SetWindowExt,
    MoveTo,
    LineTo,
    Polyline,
    Rectangle,
    Ellipse,
    FillSolidRect,
    FillRect,
    Draw3dRect,
    DrawEdge,
    DrawFocusRect,
    TextOut,
    DrawText,
    DrawBitmap,
    StretchBitmap,
    IntersectClipRect,
};

// What a device context draws with at one moment.
struct DcState {
    PenAttributes pen;      // the stock black pen at first
    BrushAttributes brush;  // the stock white brush at first
    LogFont font;           // the stock system font at first
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int32_t bkMode = OPAQUE;
    uint32_t textAlign = TA_LEFT | TA_TOP;
    int32_t rop2 = R2_COPYPEN;
    int32_t mapMode = MM_TEXT;
    CPoint viewportOrg;
    CPoint windowOrg;
    CSize viewportExt{1, 1};  // used in MM_ANISOTROPIC only
    CSize windowExt{1, 1};
    CPoint position;  // the current position (MoveTo, LineTo)
    // The clip rectangle of IntersectClipRect in device pixels, while clipped is set.
    bool clipped = false;
    CRect clip;
    bool operator==(const DcState&) const = default;
};

}  // namespace ui

class CDC {
public:
    CDC();
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- State -----------------------------------------------------------------------------

    // Pushes the whole state and returns its level (1 for the first).
    int32_t SaveDC();
    // Puts back the state saved at that level and drops it and every later one; a negative
    // level counts back from the newest (−1 the newest). False, changing nothing, for a level
    // that was not saved.
    bool RestoreDC(int32_t savedDC);

    // Each returns the object selected before, or none (and selects nothing) when the object
    // is none or empty. The device context keeps the object's description, so an object may
    // be deleted once another is selected.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // Dispatches by the object's kind; bitmaps cannot be selected (none).
    CGdiObject* SelectObject(CGdiObject* object);
    // Selects a stock object; the previous object of its kind, or none for an unknown index.
    CGdiObject* SelectStockObject(int32_t index);
    CPen* GetCurrentPen() const { return pen_; }
    CBrush* GetCurrentBrush() const { return brush_; }
    CFont* GetCurrentFont() const { return font_; }

    // Each returns the previous value; an invalid mode changes nothing and gives 0.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return state_.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return state_.bkColor; }
    int32_t SetBkMode(int32_t mode);
    int32_t GetBkMode() const { return state_.bkMode; }
    uint32_t SetTextAlign(uint32_t align);
    uint32_t GetTextAlign() const { return state_.textAlign; }
    int32_t SetROP2(int32_t mode);
    int32_t GetROP2() const { return state_.rop2; }

    // Mapping: device = (logical − window origin) × viewport extent / window extent +
    // viewport origin, the extents counting in MM_ANISOTROPIC only. Each setter returns the
    // previous value; a zero extent changes nothing and gives (0, 0).
    int32_t SetMapMode(int32_t mode);
    int32_t GetMapMode() const { return state_.mapMode; }
    CPoint SetViewportOrg(int32_t x, int32_t y);
    CPoint OffsetViewportOrg(int32_t dx, int32_t dy);
    CPoint GetViewportOrg() const { return state_.viewportOrg; }
    CPoint SetWindowOrg(int32_t x, int32_t y);
    CPoint GetWindowOrg() const { return state_.windowOrg; }
    CSize SetViewportExt(int32_t cx, int32_t cy);
    CSize SetWindowExt(int32_t cx, int32_t cy);
    CPoint LPtoDP(CPoint logical) const;
    CPoint DPtoLP(CPoint device) const;
    CRect LPtoDP(const CRect& logical) const;
    // Maps the points in place, as LPtoDP maps each.
    void LPtoDP(CPoint* points, int32_t count) const;
    CRect DPtoLP(const CRect& device) const;

    // Sets the current position and returns the previous one.
    CPoint MoveTo(int32_t x, int32_t y);
    CPoint GetCurrentPosition() const { return state_.position; }

    const ui::DcState& State() const { return state_; }

    // --- Drawing (logical coordinates; right and bottom edges lie outside a rectangle) ------

    // A line from the current position with the pen; the end becomes the current position.
    bool LineTo(int32_t x, int32_t y);
    // Lines from the current position through the points in turn, as LineTo to each would
    // draw them; the last point becomes the current position. False for no points.
    bool PolylineTo(const CPoint* points, int32_t count);
    // Lines through the points with the pen; the current position stays. False for fewer
    // than two points.
    bool Polyline(const CPoint* points, int32_t count);
    // Outline with the pen, inside with the brush.
    bool Rectangle(const CRect& rect);
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool Ellipse(const CRect& rect);
    // Fills with a colour. It sets the background colour to that colour, as it always has:
    // a caller that needs the background colour afterwards puts it back.
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF color);
    // Fills with a brush; an empty or missing brush fills nothing.
    void FillRect(const CRect& rect, CBrush* brush);
    // A one-pixel frame: top and left in one colour, right and bottom in the other. Drawn
    // with FillSolidRect, so the background colour ends as bottomRight.
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    // A 3-D edge of one or two rings (BDR_..., EDGE_...) on the sides in flags (BF_...). With
    // BF_ADJUST the rectangle is shrunk by the rings drawn. False when rect is none.
    bool DrawEdge(CRect* rect, uint32_t edge, uint32_t flags);
    // A dotted frame drawn by inverting, so that drawing it twice removes it.
    void DrawFocusRect(const CRect& rect);
    // Text at a point, placed by the text alignment (with TA_UPDATECP at the current
    // position, which then moves to the end of the text), in the text colour, on the
    // background colour unless the background mode is TRANSPARENT.
    bool TextOut(int32_t x, int32_t y, const std::string& text);
    // Text laid out in a rectangle by the DT_... format; returns the text's height. With
    // DT_CALCRECT nothing is drawn and the rectangle is fitted to the text. 0 when rect is
    // none.
    int32_t DrawText(const std::string& text, CRect* rect, uint32_t format);
    // The size the text takes in the current font.
    CSize GetTextExtent(const std::string& text) const;
    // A bitmap at its own size, or scaled into a rectangle. False for an empty bitmap.
    bool DrawBitmap(int32_t x, int32_t y, const CBitmap& bitmap);
    bool StretchBitmap(const CRect& destination, const CBitmap& bitmap);

    // While a LineBatch lives, a device may gather the lines drawn with LineTo and paint
    // them together, for speed; the picture is the same, and any other drawing call paints
    // the gathered lines first. Batches may nest: the outermost one's end paints what is left.
    class LineBatch {
    public:
        explicit LineBatch(CDC& dc) : dc_(dc) { dc_.BatchLines(true); }
        ~LineBatch() { dc_.BatchLines(false); }
        LineBatch(const LineBatch&) = delete;
        LineBatch& operator=(const LineBatch&) = delete;

    private:
        CDC& dc_;
    };

    // --- Device ----------------------------------------------------------------------------

    // A device fact: LOGPIXELSX, LOGPIXELSY (dots per inch), HORZRES, VERTRES (pixels).
    int32_t GetDeviceCaps(int32_t index) const;
    // True on a printer or print preview.
    bool IsPrinting() const;
    // The smallest logical rectangle around the area that may be painted: SIMPLEREGION, or
    // NULLREGION when nothing may be painted; 0 when rect is none.
    int32_t GetClipBox(CRect* rect) const;
    // True when some of the rectangle lies in the area that may be painted.
    bool RectVisible(const CRect& rect) const;
    // Narrows the area that may be painted to its part inside the logical rectangle (SaveDC
    // and RestoreDC keep and bring back the area, as the rest of the state): SIMPLEREGION, or
    // NULLREGION when nothing is left.
    int32_t IntersectClipRect(const CRect& rect);

protected:
    // Tells the device of a state change, after it was made; argument is the level of
    // SaveDC and RestoreDC and the stock index of a stock object (−1 otherwise).
    virtual void OnStateChanged(ui::DcOp op, int32_t argument) {}

    virtual void PaintLine(CPoint from, CPoint to) = 0;
    // The lines of PolylineTo, from the current position on. Default: PaintLine for each,
    // the current position at its end as LineTo leaves it.
    virtual void PaintLineRun(const CPoint* points, int32_t count);
    virtual void PaintPolyline(const std::vector<CPoint>& points) = 0;
    virtual void PaintRectangle(const CRect& rect) = 0;
    virtual void PaintEllipse(const CRect& rect) = 0;
    virtual void PaintSolidRect(const CRect& rect, COLORREF color) = 0;
    virtual void PaintBrushRect(const CRect& rect, const BrushAttributes& brush) = 0;
    virtual void PaintFocusRect(const CRect& rect) = 0;
    virtual void PaintText(CPoint at, const std::string& text) = 0;
    // Returns the text's height; with DT_CALCRECT fits rect instead of painting.
    virtual int32_t PaintTextInRect(const std::string& text, CRect& rect, uint32_t format) = 0;
    virtual CSize MeasureText(const std::string& text) const = 0;
    virtual void PaintBitmap(CPoint at, const CBitmap& bitmap) = 0;
    virtual void PaintStretchedBitmap(const CRect& destination, const CBitmap& bitmap) = 0;

    // Drawn by default from PaintSolidRect strips in the 3-D colours of CDCTypes.h.
    virtual void Paint3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    virtual void PaintEdge(const CRect& rect, uint32_t edge, uint32_t flags);

    // A LineBatch begins (on) or ends (off). Devices that paint at once ignore it.
    virtual void BatchLines(bool /*on*/) {}

    // Defaults: 96 dots per inch, the device clip's size, not printing.
    virtual int32_t DeviceCaps(int32_t index) const;
    virtual bool Printing() const { return false; }

    // The device's paintable area in device pixels; unbounded until a device sets it.
    void SetDeviceClip(const CRect& device) { deviceClip_ = device; }
    const CRect& DeviceClip() const { return deviceClip_; }

private:
    struct Selection {
        CPen* pen;
        CBrush* brush;
        CFont* font;
    };

    CPen* SelectPen(CPen* pen, int32_t stockIndex);
    CBrush* SelectBrush(CBrush* brush, int32_t stockIndex);
    CFont* SelectFont(CFont* font, int32_t stockIndex);
    bool Anisotropic() const;

    ui::DcState state_;
    CPen* pen_;
    CBrush* brush_;
    CFont* font_;
    std::vector<std::pair<ui::DcState, Selection>> saved_;
    CRect deviceClip_;
};
