#pragma once

// The small value types and numbers of the drawing interface (CDC): colours, points, sizes,
// rectangles, and the codes for pen styles, edges, text layout and modes. The numbers are
// the ones the program's code was written against, so stored and computed values keep their
// meaning.
#include <algorithm>
#include <cstdint>

// A colour as 0x00BBGGRR.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr uint8_t GetRValue(COLORREF color) {
    return static_cast<uint8_t>(color & 0xFF);
}
constexpr uint8_t GetGValue(COLORREF color) {
    return static_cast<uint8_t>((color >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(COLORREF color) {
    return static_cast<uint8_t>((color >> 16) & 0xFF);
}

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const CSize&) const = default;
};

// A rectangle in device or logical units, y growing downward; right and bottom lie just
// outside it.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l), top(t), right(r), bottom(b) {}

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Swaps the coordinates where needed so that left ≤ right and top ≤ bottom.
    constexpr void NormalizeRect() {
        if (left > right) {
            std::swap(left, right);
        }
        if (top > bottom) {
            std::swap(top, bottom);
        }
    }
    constexpr void OffsetRect(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void InflateRect(int32_t dx, int32_t dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    constexpr void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-dx, -dy); }
    bool operator==(const CRect&) const = default;
};

// Pen styles.
constexpr int32_t PS_SOLID = 0;
constexpr int32_t PS_DASH = 1;
constexpr int32_t PS_DOT = 2;
constexpr int32_t PS_DASHDOT = 3;
constexpr int32_t PS_DASHDOTDOT = 4;
constexpr int32_t PS_NULL = 5;
constexpr int32_t PS_INSIDEFRAME = 6;

// Stock objects (SelectStockObject).
constexpr int32_t WHITE_BRUSH = 0;
constexpr int32_t LTGRAY_BRUSH = 1;
constexpr int32_t GRAY_BRUSH = 2;
constexpr int32_t DKGRAY_BRUSH = 3;
constexpr int32_t BLACK_BRUSH = 4;
constexpr int32_t NULL_BRUSH = 5;
constexpr int32_t HOLLOW_BRUSH = NULL_BRUSH;
constexpr int32_t WHITE_PEN = 6;
constexpr int32_t BLACK_PEN = 7;
constexpr int32_t NULL_PEN = 8;
constexpr int32_t SYSTEM_FONT = 13;
constexpr int32_t DEFAULT_GUI_FONT = 17;

// Font weights.
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// Background modes.
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;

// Mixing of the pen with what is already drawn.
constexpr int32_t R2_BLACK = 1;
constexpr int32_t R2_NOT = 6;
constexpr int32_t R2_XORPEN = 7;
constexpr int32_t R2_NOTXORPEN = 10;
constexpr int32_t R2_COPYPEN = 13;
constexpr int32_t R2_WHITE = 16;

// Mapping modes: device pixels, or a window extent scaled onto a viewport extent.
constexpr int32_t MM_TEXT = 1;
constexpr int32_t MM_ANISOTROPIC = 8;

// Text alignment of TextOut (a horizontal and a vertical choice combined).
constexpr uint32_t TA_NOUPDATECP = 0;
constexpr uint32_t TA_UPDATECP = 1;
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;

// Text layout of DrawText.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// 3-D edges (DrawEdge): which rings, raised or sunken ...
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
// ... and on which sides, with what else.
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x800;   // fill the inside with the face colour
constexpr uint32_t BF_ADJUST = 0x2000;  // shrink the caller's rectangle by the rings drawn

// The colours of 3-D edges.
constexpr COLORREF kColor3dFace = RGB(192, 192, 192);
constexpr COLORREF kColor3dLight = RGB(192, 192, 192);
constexpr COLORREF kColor3dHighlight = RGB(255, 255, 255);
constexpr COLORREF kColor3dShadow = RGB(128, 128, 128);
constexpr COLORREF kColor3dDarkShadow = RGB(0, 0, 0);

// Device facts (GetDeviceCaps).
constexpr int32_t HORZRES = 8;
constexpr int32_t VERTRES = 10;
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;

// Results of GetClipBox.
constexpr int32_t NULLREGION = 1;
constexpr int32_t SIMPLEREGION = 2;
