/*
 * Turns drawing calls into a list of records instead of pixels. Every paint method and state
 * change goes through Add, which stores the operation together with a copy of the whole drawing
 * state, so a record can be replayed later without the ones before it. WritePdfPage does this,
 * walking the list in order. Text extents come from a fixed-pitch estimate, so no real font is
 * needed.
 */
#include "platform/ui/headless/RecordingDC.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

RecordingDC::RecordingDC() {
    SetDeviceClip(CRect(0, 0, 1024, 768));
}

// Returns copies in recording order, or an empty vector if the operation never occurred.
std::vector<DcRecord> RecordingDC::recordsOf(DcOp op) const {
    std::vector<DcRecord> found;
    for (const DcRecord& record : records_) {
        if (record.op == op) {
            found.push_back(record);
        }
    }
    return found;
}

// The caller fills in the operation's own fields through the returned reference, and does so
// before adding another record.
DcRecord& RecordingDC::Add(DcOp op) {
    DcRecord& record = records_.emplace_back();
    record.op = op;
    record.state = State();
    return record;
}

// Relies on the state already holding the new value, since colours and position are read back from
// it.
void RecordingDC::OnStateChanged(DcOp op, int32_t argument) {
    DcRecord& record = Add(op);
    record.value = argument;
    switch (op) {
        case DcOp::SetTextColor:
            record.color = State().textColor;
            break;
        case DcOp::SetBkColor:
            record.color = State().bkColor;
            break;
        case DcOp::MoveTo:
            record.points = {State().position};
            break;
        default:
            break;
    }
}

// Start comes first, then end: the PDF page compares the start with the previous line's end to
// join both into one path.
void RecordingDC::PaintLine(CPoint from, CPoint to) {
    Add(DcOp::LineTo).points = {from, to};
}

void RecordingDC::PaintPolyline(const std::vector<CPoint>& points) {
    Add(DcOp::Polyline).points = points;
}

void RecordingDC::PaintRectangle(const CRect& rect) {
    Add(DcOp::Rectangle).rect = rect;
}

void RecordingDC::PaintEllipse(const CRect& rect) {
    Add(DcOp::Ellipse).rect = rect;
}

void RecordingDC::PaintSolidRect(const CRect& rect, COLORREF color) {
    DcRecord& record = Add(DcOp::FillSolidRect);
    record.rect = rect;
    record.color = color;
}

void RecordingDC::PaintBrushRect(const CRect& rect, const BrushAttributes& brush) {
    DcRecord& record = Add(DcOp::FillRect);
    record.rect = rect;
    record.brush = brush;
}

void RecordingDC::PaintFocusRect(const CRect& rect) {
    Add(DcOp::DrawFocusRect).rect = rect;
}

void RecordingDC::PaintText(CPoint at, const std::string& text) {
    DcRecord& record = Add(DcOp::TextOut);
    record.points = {at};
    record.text = text;
}

int32_t RecordingDC::PaintTextInRect(const std::string& text, CRect& rect, uint32_t format) {
    CSize extent = MeasureText(text);
    // Done before recording, so the record holds the measured rectangle. The PDF page skips such
    // records by this flag.
    if ((format & DT_CALCRECT) != 0) {
        rect.right = rect.left + extent.cx;
        rect.bottom = rect.top + extent.cy;
    }
    DcRecord& record = Add(DcOp::DrawText);
    record.rect = rect;
    record.text = text;
    record.value = format;
    return extent.cy;
}

// Each byte is half the font height wide, at least 1. With height -13, five letters measure 5 * 6
// = 30 by 13.
CSize RecordingDC::MeasureText(const std::string& text) const {
    int32_t height = std::abs(State().font.height);
    if (height == 0) {
        height = 16;
    }
    int32_t charWidth = std::max(1, height / 2);
    return {static_cast<int32_t>(text.size()) * charWidth, height};
}

void RecordingDC::PaintBitmap(CPoint at, const CBitmap& bitmap) {
    DcRecord& record = Add(DcOp::DrawBitmap);
    CSize size = bitmap.GetSize();
    record.points = {at};
    // One logical unit per bitmap pixel: 32 by 16 at (10, 20) gives (10, 20, 42, 36).
    record.rect = CRect(at.x, at.y, at.x + size.cx, at.y + size.cy);
    record.bitmapSize = size;
}

void RecordingDC::PaintStretchedBitmap(const CRect& destination, const CBitmap& bitmap) {
    DcRecord& record = Add(DcOp::StretchBitmap);
    record.rect = destination;
    record.bitmapSize = bitmap.GetSize();
}

void RecordingDC::Paint3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    DcRecord& record = Add(DcOp::Draw3dRect);
    record.rect = rect;
    record.color = topLeft;
    record.color2 = bottomRight;
}

void RecordingDC::PaintEdge(const CRect& rect, uint32_t edge, uint32_t flags) {
    DcRecord& record = Add(DcOp::DrawEdge);
    record.rect = rect;
    record.value = edge;
    record.flags = flags;
}

int32_t RecordingDC::DeviceCaps(int32_t index) const {
    if (index == LOGPIXELSX || index == LOGPIXELSY) {
        return dotsPerInch_;
    }
    return CDC::DeviceCaps(index);
}

}  // namespace ui
