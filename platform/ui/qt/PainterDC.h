#pragma once

// The Qt host's device context: the drawing calls of CDC painted with a QPainter on whatever
// the painter paints (a widget, an image). CDC keeps the state and maps logical to device
// coordinates; this class paints in device pixels of the painter's device.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include "platform/ui/CDC.h"

namespace ui {

class PainterDC : public CDC {
public:
    // area: the part of the device that may be painted, in its pixels.
    PainterDC(QPainter& painter, const QRect& area);

    static QColor ToQColor(COLORREF color);
    // The painter paints on a printer or a print preview page.
    void SetPrinting(bool printing) { printing_ = printing; }

protected:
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
    int32_t DeviceCaps(int32_t index) const override;
    bool Printing() const override { return printing_; }
    // A clip rectangle set, or the one before brought back by RestoreDC, goes to the painter.
    void OnStateChanged(ui::DcOp op, int32_t argument) override;

private:
    // The device rectangle of a logical one, its corners in order.
    QRect DeviceRect(const CRect& logical) const;
    QPoint DevicePoint(CPoint logical) const;
    // Sets the painter up to draw outlines with the pen (and the fill brush when fill), mixed
    // by the ROP2 mode.
    void PreparePen(bool fill);
    QFont Font() const;

    QPainter& painter_;
    // The painter's own clipping when the device was made, kept under ours.
    bool painterClipped_ = false;
    QRegion painterClip_;
    bool printing_ = false;
};

}  // namespace ui
