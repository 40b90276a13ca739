#pragma once

// The headless host's device context: it paints nothing and records every call, with its
// arguments and the drawing state at that moment, so that a test can read back what was
// drawn:
//
//     ui::RecordingDC dc;
//     view.OnDraw(&dc);
//     auto fills = dc.recordsOf(ui::DcOp::FillSolidRect);
//     EXPECT_EQ(fills.at(0).rect, CRect(10, 5, 60, 25));
//
// Text is measured as if every character were half as wide as the font is high (the font
// height 16 when the font gives none), one line high.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CDC.h"

namespace ui {

struct DcRecord {
    DcOp op = DcOp::SaveDC;
    // LineTo: from and to; Polyline: all points; MoveTo, TextOut, DrawBitmap: the point.
    std::vector<CPoint> points;
    // The rectangle of the rectangle, ellipse, fill, frame, edge, text and bitmap calls.
    CRect rect;
    // The colour of FillSolidRect, SetTextColor, SetBkColor; the top-left colour of
    // Draw3dRect, whose bottom-right colour is color2.
    COLORREF color = 0;
    COLORREF color2 = 0;
    // The level of SaveDC and RestoreDC, the stock index of a stock selection (else −1),
    // the edge of DrawEdge, the format of DrawText.
    int64_t value = -1;
    uint32_t flags = 0;     // the flags of DrawEdge
    std::string text;       // TextOut, DrawText
    BrushAttributes brush;  // FillRect's brush
    CSize bitmapSize;       // DrawBitmap, StretchBitmap
    DcState state;          // the state when the call was made (after it, for a state change)
};

class RecordingDC : public CDC {
public:
    RecordingDC();

    const std::vector<DcRecord>& records() const { return records_; }
    // The records of one kind, in order.
    std::vector<DcRecord> recordsOf(DcOp op) const;
    void clearRecords() { records_.clear(); }

    // The device: its paintable area in device pixels (by default 0, 0, 1024, 768), its
    // resolution (96 dots per inch) and whether it prints.
    void setDeviceArea(const CRect& device) { SetDeviceClip(device); }
    void setResolution(int32_t dotsPerInch) { dotsPerInch_ = dotsPerInch; }
    void setPrinting(bool printing) { printing_ = printing; }

protected:
    void OnStateChanged(DcOp op, int32_t argument) override;
    void PaintLine(CPoint from, CPoint to) override;
    void PaintPolyline(const std::vector<CPoint>& points) override;
    void PaintRectangle(const CRect& rect) override;
    void PaintEllipse(const CRect& rect) override;
    void PaintSolidRect(const CRect& rect, COLORREF color) override;
    void PaintBrushRect(const CRect& rect, const BrushAttributes& brush) override;
    void PaintFocusRect(const CRect& rect) override;
    void PaintText(CPoint at, const std::string& text) override;
    int32_t PaintTextInRect(const std::string& text, CRect& rect, uint32_t format) override;
    CSize MeasureText(const std::string& text) const override;
    void PaintBitmap(CPoint at, const CBitmap& bitmap) override;
    void PaintStretchedBitmap(const CRect& destination, const CBitmap& bitmap) override;
    void Paint3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) override;
    void PaintEdge(const CRect& rect, uint32_t edge, uint32_t flags) override;
    int32_t DeviceCaps(int32_t index) const override;
    bool Printing() const override { return printing_; }

private:
    DcRecord& Add(DcOp op);

    std::vector<DcRecord> records_;
    int32_t dotsPerInch_ = 96;
    bool printing_ = false;
};

}  // namespace ui
