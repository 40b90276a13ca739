#pragma once

// The Qt host's device context: the drawing calls of CDC painted with a QPainter on whatever
// the painter paints (a widget, an image). CDC keeps the state and maps logical to device
// coordinates; this class paints in device pixels of the painter's device.
#include <QColor>
#include <QFont>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <memory>
#include <vector>

#include "platform/ui/CDC.h"

namespace ui {

class PainterDC : public CDC {
public:
    // area: the part of the device that may be painted, in its pixels.
    PainterDC(QPainter& painter, const QRect& area);
    // Paints the lines a batch still holds.
    ~PainterDC() override;

    static QColor ToQColor(COLORREF color);
    // The painter paints on a printer or a print preview page.
    void SetPrinting(bool printing) { printing_ = printing; }

    // What a batch gathers, kept from one device of the thread to the next.
    struct Buffers;

protected:
    void PaintLine(CPoint from, CPoint to) override;
    void PaintLineRun(const CPoint* points, int32_t count) override;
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
    void BatchLines(bool on) override;
    // A clip rectangle set, or the one before brought back by RestoreDC, goes to the painter.
    void OnStateChanged(ui::DcOp op, int32_t argument) override;

private:
    // The device rectangle of a logical one, its corners in order.
    QRect DeviceRect(const CRect& logical) const;
    QPoint DevicePoint(CPoint logical) const;
    // The colour the pen paints in under the ROP2 mode.
    COLORREF PenColor() const;
    // Sets the painter up to draw outlines with the pen (and the fill brush when fill), mixed
    // by the ROP2 mode.
    void PreparePen(bool fill);
    QFont Font() const;
    // Whether lines of the current pen may wait in the batch: a one-pixel pen painting over
    // what is there, whose pixels are the same whatever else is drawn with it and in whatever
    // order. A wide pen would join lines drawn together, and an inverting mix would take back
    // pixels drawn twice. A patterned pen (the dotted selection) restarts its pattern with
    // every line: its lines wait apart and are painted one by one (GatherLine).
    bool CanBatchCurrentPen() const;
    // Paints what the batch holds when the pen's colour is another than its own, and takes
    // the pen's colour for the batch.
    void StartBatchInPenColor();
    // Whether the device pixel lies clear of the device's edge, where the painter clips lines.
    bool AwayFromDeviceEdge(QPoint point) const;
    // Adds a line between device pixels, drawn in the style, to the batch.
    void GatherLine(QPoint from, QPoint to, Qt::PenStyle style);
    // Paints the gathered lines and pixels, all in the colour they were drawn with.
    void PaintBatchedLines();
    // Sorts the gathered pixels row by row, each row from left to right, once each. The
    // painter sets the pixels of one colour the same in any order, but it fills a run of
    // pixels in raster order at once, and every pixel out of that order on its own.
    void PutPixelsInRasterOrder();

    // Paints the lines of a patterned pen gathered so far.
    void PaintPatternLines();

    QPainter& painter_;
    // The painter's own clipping when the device was made, kept under ours.
    bool painterClipped_ = false;
    QRegion painterClip_;
    bool printing_ = false;
    int32_t batchDepth_ = 0;
    // Lines between neighbouring pixels are gathered as their end pixels.
    bool batchPixelSteps_ = false;
    COLORREF batchColor_ = 0;
    std::unique_ptr<Buffers> buffers_;
};

}  // namespace ui
