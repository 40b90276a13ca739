/*
 * Implements the drawing calls of a CDC on a QPainter, mapping logical coordinates to device ones
 * first. Thin lines drawn between BatchLines(true) and BatchLines(false) are gathered by
 * GatherLine in shared buffers and painted together by PaintBatchedLines. A batch has one opaque
 * colour, so its parts may be painted in any order. The other painting methods paint the batch
 * before they draw, as do a change of colour or clip and the destructor, which keeps the visible
 * order of drawing. Buffers pass from one device to the next on the same thread.
 */
#include "platform/ui/qt/PainterDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>
#include <QTransform>

#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// A style not listed here draws as a solid line.
Qt::PenStyle PenStyle(int32_t style) {
    switch (style) {
        case PS_DASH:
            return Qt::DashLine;
        case PS_DOT:
            return Qt::DotLine;
        case PS_DASHDOT:
            return Qt::DashDotLine;
        case PS_DASHDOTDOT:
            return Qt::DashDotDotLine;
        case PS_NULL:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so each pixel is taken
// apart and put together again rather than copied.
QImage ImageOf(const CBitmap& bitmap) {
    const CSize size = bitmap.GetSize();
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    const std::vector<COLORREF>& pixels = bitmap.Pixels();
    for (int32_t y = 0; y < size.cy; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < size.cx; ++x) {
            const COLORREF color = pixels[static_cast<size_t>(y) * size.cx + x];
            line[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    return image;
}

// Gathered pixels spread over more rows or columns than this, or over more of them than
// there are pixels, are sorted by comparison instead of by counting, whose work and room
// grow with the rows and columns.
constexpr int64_t kMaxCountedRange = int64_t{1} << 16;

// Stable counting sort of the pixels by one coordinate, from pixels into sorted.
template <class Coordinate>
void CountingSortBy(const std::vector<QPoint>& pixels, std::vector<QPoint>& sorted,
                    std::vector<int32_t>& counts, int32_t low, int64_t range,
                    Coordinate coordinate) {
    // The counts are shifted by one slot so that the running sum turns them into start positions.
    // For the coordinates 5, 3, 5 with low = 3 and range = 3 they are 0, 1, 0, 2 and then 0, 1, 1,
    // 3: the 3 goes to place 0, the two 5s to places 1 and 2.
    counts.assign(static_cast<size_t>(range) + 1, 0);
    for (const QPoint& pixel : pixels) {
        ++counts[static_cast<size_t>(coordinate(pixel) - low) + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i) {
        counts[i] += counts[i - 1];
    }
    sorted.resize(pixels.size());
    // Going through the pixels in their given order, and moving the start on after each, keeps
    // equal coordinates in that order. The second pass of PutPixelsInRasterOrder depends on it.
    for (const QPoint& pixel : pixels) {
        sorted[static_cast<size_t>(counts[static_cast<size_t>(coordinate(pixel) - low)]++)] = pixel;
    }
}

}  // namespace

// What a batch holds, in device coordinates: whole solid lines, single pixels from short steps and
// patterned lines, and patterned lines left to the painter. The scratch vectors carry nothing from
// one call to the next; they are kept only for their memory.
struct PainterDC::Buffers {
    std::vector<QLine> lines;
    std::vector<QPoint> pixels;
    // Lines of a patterned pen, each painted alone, and their style.
    std::vector<QLine> patternLines;
    Qt::PenStyle patternStyle = Qt::SolidLine;
    std::vector<QPoint> sortScratch;
    std::vector<CPoint> runScratch;
    std::vector<int32_t> sortCounts;
};

namespace {

// The buffers of the thread's last device, waiting for its next one (a paint follows a
// paint); a device made while another lives has buffers of its own.
thread_local std::unique_ptr<PainterDC::Buffers> spareBuffers;

// Buffers grown past this many bytes go back to the system with their device: one paint of
// an extreme zoom should not hold that much for good.
constexpr size_t kMaxKeptBytes = size_t{64} << 20;

template <class T>
size_t BytesOf(const std::vector<T>& vector) {
    // Capacity, not size: a cleared vector still holds its memory.
    return vector.capacity() * sizeof(T);
}

// The pixels a line of a patterned pen sets, relative to its start, for lines of up to
// kMaxPatternStep pixels across and down: asked of the painter itself, once per thread and
// line, so that the gathered pixels are those the line alone would set. A line's pixels do not
// change when it moves by whole pixels, unless it reaches the device's edge, where the painter
// clips it first.
constexpr int kMaxPatternStep = 16;
// One place for each step from -16 to 16, so 33.
constexpr int kPatternSide = 2 * kMaxPatternStep + 1;
// Lines closer to the device's edge than this are painted by the painter.
constexpr int kEdgeMargin = 3;

using PatternTable = std::array<std::optional<std::vector<QPoint>>, kPatternSide * kPatternSide>;

// Draws the line in black on a white image and lists each pixel that is no longer white, relative
// to the start. The image is 33 + 6 + 2 = 41 pixels wide with the start at 20, so a step of 16
// ends at 4 or 36 and stays clear of the edges.
std::vector<QPoint> MeasurePatternLine(Qt::PenStyle style, int dx, int dy) {
    constexpr int kSize = kPatternSide + 2 * kEdgeMargin + 2;
    constexpr int kStart = kSize / 2;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0, style));
    painter.drawLine(QPoint(kStart, kStart), QPoint(kStart + dx, kStart + dy));
    painter.end();
    std::vector<QPoint> pixels;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                pixels.emplace_back(x - kStart, y - kStart);
            }
        }
    }
    return pixels;
}

// Looks the line up by pen style and step, measuring it on first use. Both steps must lie within
// -16 to 16, or the index leaves the table. The reference stays good for the thread's life, since
// a filled entry is not replaced.
const std::vector<QPoint>& PatternPixels(Qt::PenStyle style, int dx, int dy) {
    thread_local std::array<PatternTable, 4> tables;
    size_t table = 0;
    switch (style) {
        case Qt::DashLine:
            table = 0;
            break;
        case Qt::DotLine:
            table = 1;
            break;
        case Qt::DashDotLine:
            table = 2;
            break;
        default:
            table = 3;
            break;
    }
    // The step dx = 3, dy = -2 is found at (-2 + 16) * 33 + 3 + 16 = 481.
    std::optional<std::vector<QPoint>>& entry =
        tables[table]
              [static_cast<size_t>((dy + kMaxPatternStep) * kPatternSide + dx + kMaxPatternStep)];
    if (!entry) {
        entry = MeasurePatternLine(style, dx, dy);
    }
    return *entry;
}

}  // namespace

// Sorts the gathered pixels by row and then by column and removes repeats. Since a batch has one
// opaque colour, neither changes the picture; there are just fewer points to paint, in the order
// of the image's memory.
void PainterDC::PutPixelsInRasterOrder() {
    std::vector<QPoint>& pixels = buffers_->pixels;
    if (pixels.size() < 2) {
        return;
    }
    int32_t left = pixels.front().x();
    int32_t right = left;
    int32_t top = pixels.front().y();
    int32_t bottom = top;
    for (const QPoint& pixel : pixels) {
        left = std::min(left, pixel.x());
        right = std::max(right, pixel.x());
        top = std::min(top, pixel.y());
        bottom = std::max(bottom, pixel.y());
    }
    const int64_t columns = int64_t{right} - left + 1;
    const int64_t rows = int64_t{bottom} - top + 1;
    const int64_t spread = std::max(columns, rows);
    // Counting pays only when the pixels are dense enough: 500 pixels over 300 columns and 200
    // rows have a spread of 300 and are counted, while 100 pixels over the same area go to
    // std::sort.
    if (spread <= kMaxCountedRange && spread <= static_cast<int64_t>(pixels.size())) {
        // By column, then stably by row: rows in order, each from left to right.
        CountingSortBy(pixels, buffers_->sortScratch, buffers_->sortCounts, left, columns,
                       [](const QPoint& pixel) { return pixel.x(); });
        // The second pass writes back into pixels, so both branches leave their result in the same
        // vector.
        CountingSortBy(buffers_->sortScratch, pixels, buffers_->sortCounts, top, rows,
                       [](const QPoint& pixel) { return pixel.y(); });
    } else {
        std::sort(pixels.begin(), pixels.end(), [](const QPoint& a, const QPoint& b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
    }
    // std::unique drops only neighbours that are equal, so it has to follow the sort.
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
}

// Remembers the clip the painter came with, because OnStateChanged returns to it before applying
// the device's own. The buffers are the thread's spare ones if no other device holds them.
PainterDC::PainterDC(QPainter& painter, const QRect& area)
    : painter_(painter),
      painterClipped_(painter.hasClipping()),
      painterClip_(painter.clipRegion()),
      buffers_(spareBuffers != nullptr ? std::move(spareBuffers) : std::make_unique<Buffers>()) {
    // The right and bottom edges are computed because QRect::right() is left + width - 1, while a
    // CRect's right edge lies just outside.
    SetDeviceClip(
        CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height()));
}

// Paints what is still gathered, so the painter must still be active when the device is destroyed.
// That also empties the three batch lists, and the next device starts with clean buffers.
PainterDC::~PainterDC() {
    PaintBatchedLines();
    const Buffers& kept = *buffers_;
    const size_t bytes = BytesOf(kept.lines) + BytesOf(kept.pixels) + BytesOf(kept.patternLines) +
                         BytesOf(kept.sortScratch) + BytesOf(kept.runScratch) +
                         BytesOf(kept.sortCounts);
    if (spareBuffers == nullptr && bytes <= kMaxKeptBytes) {
        spareBuffers = std::move(buffers_);
    }
}

// Calls nest: only the outermost BatchLines(true) examines the painter and only its matching
// BatchLines(false) paints the batch. A BatchLines(false) with no batch open does nothing.
void PainterDC::BatchLines(bool on) {
    if (on && batchDepth_++ == 0) {
        // On a raster device without scaling a line to a neighbouring pixel colours just its
        // two end pixels, which the painter sets much faster as points.
        const QPaintEngine* engine = painter_.paintEngine();
        const QTransform& transform = painter_.deviceTransform();
        // The painter may only be shifted, and by whole pixels: with scaling, rotation or half a
        // pixel of shift, one step would no longer be exactly its two end pixels. The answer is
        // kept for the whole batch, so the painter's transform must not change within it.
        batchPixelSteps_ = engine != nullptr && engine->type() == QPaintEngine::Raster &&
                           transform.type() <= QTransform::TxTranslate &&
                           transform.dx() == std::trunc(transform.dx()) &&
                           transform.dy() == std::trunc(transform.dy());
    } else if (!on && batchDepth_ > 0 && --batchDepth_ == 0) {
        PaintBatchedLines();
    }
}

// The three modes allowed here ignore what is already on the device, so crossing or repeated lines
// may be merged. With R2_XORPEN a pixel drawn twice must return to its old colour, which merging
// would break.
bool PainterDC::CanBatchCurrentPen() const {
    const DcState& state = State();
    const bool opaqueMix =
        state.rop2 == R2_COPYPEN || state.rop2 == R2_BLACK || state.rop2 == R2_WHITE;
    return batchDepth_ > 0 && opaqueMix && state.pen.width <= 1 &&
           PenStyle(state.pen.style) != Qt::NoPen;
}

// Sets the mode, pen and brush again each time, since drawing between two batches may have changed
// them. Clearing the vectors keeps their memory for the next batch.
void PainterDC::PaintBatchedLines() {
    Buffers& batch = *buffers_;
    if (batch.lines.empty() && batch.pixels.empty() && batch.patternLines.empty()) {
        return;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(ToQColor(batchColor_), 0, Qt::SolidLine));
    painter_.setBrush(Qt::NoBrush);
    if (!batch.lines.empty()) {
        painter_.drawLines(batch.lines.data(), static_cast<int>(batch.lines.size()));
        batch.lines.clear();
    }
    if (!batch.pixels.empty()) {
        PutPixelsInRasterOrder();
        painter_.drawPoints(batch.pixels.data(), static_cast<int>(batch.pixels.size()));
        batch.pixels.clear();
    }
    PaintPatternLines();
}

// Also called on its own by GatherLine when the pattern changes, so it sets up the painter itself
// rather than rely on PaintBatchedLines.
void PainterDC::PaintPatternLines() {
    Buffers& batch = *buffers_;
    if (batch.patternLines.empty()) {
        return;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(ToQColor(batchColor_), 0, batch.patternStyle));
    painter_.setBrush(Qt::NoBrush);
    // One call per line: the pattern starts again at each line's start, as it does for a
    // line drawn alone.
    for (const QLine& line : batch.patternLines) {
        painter_.drawLine(line);
    }
    batch.patternLines.clear();
}

void PainterDC::OnStateChanged(ui::DcOp op, int32_t /*argument*/) {
    if (op != ui::DcOp::IntersectClipRect && op != ui::DcOp::RestoreDC) {
        return;
    }
    // Lines gathered so far were drawn under the clip before this change.
    PaintBatchedLines();
    // Starts over from the painter's original clip, because RestoreDC can widen the area and
    // intersecting with the current clip could only shrink it.
    if (painterClipped_) {
        painter_.setClipRegion(painterClip_);
    } else {
        painter_.setClipping(false);
    }
    const ui::DcState& state = State();
    if (state.clipped) {
        const QRect clip(state.clip.left, state.clip.top, state.clip.Width(), state.clip.Height());
        // A clip the painter came with still bounds the drawing, so the device's clip is cut with
        // it; without one it simply takes effect.
        painter_.setClipRect(clip, painterClipped_ ? Qt::IntersectClip : Qt::ReplaceClip);
    }
}

QColor PainterDC::ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QPoint PainterDC::DevicePoint(CPoint logical) const {
    const CPoint device = LPtoDP(logical);
    return {device.x, device.y};
}

// A mapping whose axis points the other way swaps top and bottom; normalizing keeps width and
// height from being negative.
QRect PainterDC::DeviceRect(const CRect& logical) const {
    CRect device = LPtoDP(logical);
    device.NormalizeRect();
    return QRect(device.left, device.top, device.Width(), device.Height());
}

// R2_BLACK and R2_WHITE replace the pen's colour; the other modes use it and differ in how
// PreparePen combines it with the device.
COLORREF PainterDC::PenColor() const {
    switch (State().rop2) {
        case R2_BLACK:
            return RGB(0, 0, 0);
        case R2_WHITE:
            return RGB(255, 255, 255);
        default:
            return State().pen.color;
    }
}

// Sets the painter up for an outline and, if fill is true, for its inside. The composition mode
// holds for pen and brush alike, so an XOR mode also applies to the filled area.
void PainterDC::PreparePen(bool fill) {
    const DcState& state = State();
    const QColor color = ToQColor(PenColor());
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (state.rop2) {
        case R2_NOT:
            mode = QPainter::RasterOp_NotDestination;
            break;
        case R2_XORPEN:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case R2_NOTXORPEN:
            mode = QPainter::RasterOp_NotSourceXorDestination;
            break;
        default:
            break;
    }
    // Width 0 is one device pixel whatever the mapping, as is a width that maps below one.
    int width = 0;
    if (state.pen.width > 1) {
        // The width is the distance between two mapped points, so the mapping's origin cancels
        // out: at two pixels per unit, a pen of width 3 becomes 6 pixels wide. Only the horizontal
        // scale counts.
        const CPoint origin = LPtoDP(CPoint{0, 0});
        const CPoint across = LPtoDP(CPoint{state.pen.width, 0});
        width = std::abs(across.x - origin.x);
    }
    QPen pen(color, width, PenStyle(state.pen.style));
    painter_.setCompositionMode(mode);
    painter_.setPen(pen);
    if (fill && !state.brush.hollow) {
        painter_.setBrush(ToQColor(state.brush.color));
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
}

// Begins with the painter's own font, so an empty face name, a height of 0 or a weight of 0 keeps
// what the painter has.
QFont PainterDC::Font() const {
    const LogFont& source = State().font;
    QFont result = painter_.font();
    if (!source.faceName.empty()) {
        result.setFamily(ToQString(source.faceName));
    }
    if (source.height != 0) {
        // Negative: the character height without leading; either way close enough in pixels.
        const CPoint origin = LPtoDP(CPoint{0, 0});
        const CPoint down = LPtoDP(CPoint{0, std::abs(source.height)});
        // Qt needs a pixel size above 0, so a height that maps to nothing becomes 1.
        result.setPixelSize(std::max(1, std::abs(down.y - origin.y)));
    }
    if (source.weight != 0) {
        result.setWeight(static_cast<QFont::Weight>(std::clamp(source.weight, 1, 1000)));
    }
    result.setItalic(source.italic != 0);
    result.setUnderline(source.underline != 0);
    result.setStrikeOut(source.strikeOut != 0);
    return result;
}

// Must run before anything is gathered: the batch has a single colour, and what is already in it
// is painted in the old one before the colour changes.
void PainterDC::StartBatchInPenColor() {
    const COLORREF color = PenColor();
    if (color != batchColor_) {
        PaintBatchedLines();
        batchColor_ = color;
    }
}

// Adds the painter's shift to get the place on the device itself. On a device 640 pixels wide, x
// from 3 to 636 qualifies. Without a device the answer is false, which leaves the line to the
// painter.
bool PainterDC::AwayFromDeviceEdge(QPoint point) const {
    const QPaintDevice* device = painter_.device();
    if (device == nullptr) {
        return false;
    }
    const QTransform& transform = painter_.deviceTransform();
    const int64_t x = int64_t{point.x()} + static_cast<int64_t>(transform.dx());
    const int64_t y = int64_t{point.y()} + static_cast<int64_t>(transform.dy());
    return x >= kEdgeMargin && y >= kEdgeMargin && x < device->width() - kEdgeMargin &&
           y < device->height() - kEdgeMargin;
}

// Sorts a line into one of the batch's lists. Solid steps to a neighbouring pixel become pixels,
// other solid lines stay lines; short patterned lines away from the edge become their measured
// pixels, and the remaining ones wait for PaintPatternLines.
void PainterDC::GatherLine(QPoint from, QPoint to, Qt::PenStyle style) {
    Buffers& batch = *buffers_;
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // A line whose ends are the same point is no step; it goes to the painter as a line.
    const bool pixelStep = batchPixelSteps_ && from != to && std::abs(dx) <= 1 && std::abs(dy) <= 1;
    if (style == Qt::SolidLine) {
        if (!pixelStep) {
            batch.lines.emplace_back(from, to);
            return;
        }
        // The lines of a curve follow each other: their common end is set once.
        if (batch.pixels.empty() || batch.pixels.back() != from) {
            batch.pixels.push_back(from);
        }
        // The steps (0,0) to (1,0) and (1,0) to (1,1) thus store three pixels, not four.
        batch.pixels.push_back(to);
        return;
    }
    if (batchPixelSteps_ && std::abs(dx) <= kMaxPatternStep && std::abs(dy) <= kMaxPatternStep &&
        AwayFromDeviceEdge(from) && AwayFromDeviceEdge(to)) {
        for (const QPoint& pixel : PatternPixels(style, dx, dy)) {
            batch.pixels.push_back(from + pixel);
        }
        return;
    }
    // The waiting patterned lines share one style, so a new style paints them first. Solid lines
    // and pixels can stay, because their colour is the same.
    if (style != batch.patternStyle) {
        PaintPatternLines();
        batch.patternStyle = style;
    }
    batch.patternLines.emplace_back(from, to);
}

void PainterDC::PaintLine(CPoint from, CPoint to) {
    if (!CanBatchCurrentPen()) {
        // Lines gathered earlier must lie beneath this one, so they are painted first.
        PaintBatchedLines();
        PreparePen(false);
        painter_.drawLine(DevicePoint(from), DevicePoint(to));
        return;
    }
    StartBatchInPenColor();
    GatherLine(DevicePoint(from), DevicePoint(to), PenStyle(State().pen.style));
}

// Gathers connected lines from the current position through the points. Pen and colour are checked
// once for the whole run rather than for each line.
void PainterDC::PaintLineRun(const CPoint* points, int32_t count) {
    if (!CanBatchCurrentPen()) {
        CDC::PaintLineRun(points, count);
        return;
    }
    StartBatchInPenColor();
    const Qt::PenStyle style = PenStyle(State().pen.style);
    std::vector<CPoint>& run = buffers_->runScratch;
    // The points are copied because they are mapped in place, all in one call; the caller's array
    // stays in logical coordinates.
    run.assign(points, points + count);
    LPtoDP(run.data(), count);
    QPoint from = DevicePoint(GetCurrentPosition());
    for (const CPoint& device : run) {
        const QPoint to(device.x, device.y);
        GatherLine(from, to, style);
        from = to;
    }
}

void PainterDC::PaintPolyline(const std::vector<CPoint>& points) {
    PaintBatchedLines();
    PreparePen(false);
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const CPoint& point : points) {
        polygon << DevicePoint(point);
    }
    painter_.drawPolyline(polygon);
}

void PainterDC::PaintRectangle(const CRect& rect) {
    PaintBatchedLines();
    PreparePen(true);
    // A one-pixel outline from drawRect reaches one pixel beyond the width: an area of 10 by 10 at
    // 0 is drawn as 9 by 9 and covers the pixels 0 to 9.
    const QRect area = DeviceRect(rect);
    // The outline lies inside the rectangle: its right and bottom edges are outside.
    painter_.drawRect(area.adjusted(0, 0, -1, -1));
}

void PainterDC::PaintEllipse(const CRect& rect) {
    PaintBatchedLines();
    PreparePen(true);
    painter_.drawEllipse(DeviceRect(rect).adjusted(0, 0, -1, -1));
}

void PainterDC::PaintSolidRect(const CRect& rect, COLORREF color) {
    PaintBatchedLines();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A fill has no outline, so it covers exactly the rectangle and needs no correction by one
    // pixel.
    painter_.fillRect(DeviceRect(rect), ToQColor(color));
}

void PainterDC::PaintBrushRect(const CRect& rect, const BrushAttributes& brush) {
    PaintBatchedLines();
    // Nothing to fill with a hollow brush; unlike PaintRectangle, this method draws no outline
    // either.
    if (brush.hollow) {
        return;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(DeviceRect(rect), ToQColor(brush.color));
}

void PainterDC::PaintFocusRect(const CRect& rect) {
    PaintBatchedLines();
    // Inverted dots, so that drawing the frame twice takes it away.
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour bit, whatever lies below.
    painter_.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(DeviceRect(rect).adjusted(0, 0, -1, -1));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterDC::PaintText(CPoint at, const std::string& text) {
    PaintBatchedLines();
    const DcState& state = State();
    const QFont shown = Font();
    const QFontMetrics metrics(shown);
    const QString string = ToQString(text);
    const int width = metrics.horizontalAdvance(string);
    QPoint point = DevicePoint(at);
    // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask, and comparing for equality
    // tells the two apart; TA_BASELINE does the same for TA_BOTTOM below.
    const uint32_t horizontal = state.textAlign & TA_CENTER;
    if (horizontal == TA_CENTER) {
        point.rx() -= width / 2;
    } else if (horizontal == TA_RIGHT) {
        point.rx() -= width;
    }
    const uint32_t vertical = state.textAlign & TA_BASELINE;
    int top = point.y();
    if (vertical == TA_BASELINE) {
        top -= metrics.ascent();
    } else if (vertical == TA_BOTTOM) {
        top -= metrics.height();
    }
    // Escaped text turns about its reference point (tenths of a degree, counter-clockwise).
    const QPoint reference = DevicePoint(at);
    // Saved so that the rotation, font and pen set below end with this text.
    painter_.save();
    if (state.font.escapement != 0) {
        painter_.translate(reference);
        // Qt turns clockwise for positive angles, hence the minus sign: an escapement of 900
        // becomes rotate(-90), a quarter turn counter-clockwise. The two shifts around it make the
        // reference point the centre.
        painter_.rotate(-state.font.escapement / 10.0);
        painter_.translate(-reference);
    }
    const QRect box(point.x(), top, width, metrics.height());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (state.bkMode == OPAQUE) {
        painter_.fillRect(box, ToQColor(state.bkColor));
    }
    painter_.setFont(shown);
    painter_.setPen(ToQColor(state.textColor));
    // drawText takes the baseline, which lies one ascent below the top of the box.
    painter_.drawText(QPoint(box.left(), box.top() + metrics.ascent()), string);
    painter_.restore();
}

// Draws text laid out in the rectangle and returns its height in logical units. With DT_CALCRECT
// it only measures: right and bottom of the caller's rectangle change, and nothing of the text is
// drawn.
int32_t PainterDC::PaintTextInRect(const std::string& text, CRect& rect, uint32_t format) {
    PaintBatchedLines();
    const DcState& state = State();
    const QFont shown = Font();
    int flags = 0;
    flags |= (format & DT_CENTER) != 0  ? Qt::AlignHCenter
             : (format & DT_RIGHT) != 0 ? Qt::AlignRight
                                        : Qt::AlignLeft;
    if ((format & DT_SINGLELINE) != 0) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER) != 0  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) != 0 ? Qt::AlignBottom
                                             : Qt::AlignTop;
    } else {
        // Vertical alignment counts only for a single line; text of several lines starts at the
        // top.
        flags |= Qt::AlignTop;
    }
    if ((format & DT_WORDBREAK) != 0) {
        flags |= Qt::TextWordWrap;
    }
    // Unless DT_NOPREFIX is given, an ampersand marks the next letter with an underline instead of
    // being shown.
    if ((format & DT_NOPREFIX) == 0) {
        flags |= Qt::TextShowMnemonic;
    }
    const QString string = ToQString(text);
    const QRect area = DeviceRect(rect);
    const QFontMetrics metrics(shown);
    const QRect needed = metrics.boundingRect(area, flags, string);
    if ((format & DT_CALCRECT) != 0) {
        // The needed size is added to the top left corner in pixels and then mapped back, so the
        // new edges are logical like the ones they replace.
        const CRect fitted = DPtoLP(CRect(area.left(), area.top(), area.left() + needed.width(),
                                          area.top() + needed.height()));
        rect.right = fitted.right;
        rect.bottom = fitted.bottom;
        return rect.bottom - rect.top;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (state.bkMode == OPAQUE) {
        // Only the part behind the text is filled, and never beyond the rectangle.
        painter_.fillRect(needed.intersected(area), ToQColor(state.bkColor));
    }
    painter_.save();
    if ((format & DT_NOCLIP) == 0) {
        painter_.setClipRect(area, Qt::IntersectClip);
    }
    painter_.setFont(shown);
    painter_.setPen(ToQColor(state.textColor));
    painter_.drawText(area, flags, string);
    painter_.restore();
    // The difference of two mapped points turns pixels into a logical height without the mapping's
    // origin; abs covers an axis that points up.
    const CPoint top = DPtoLP(CPoint{0, 0});
    const CPoint bottom = DPtoLP(CPoint{0, needed.height()});
    return std::abs(bottom.y - top.y);
}

// Uses the same font and metrics as PaintText, so the width agrees with its alignment. Nothing is
// drawn, and the batch can stay as it is.
CSize PainterDC::MeasureText(const std::string& text) const {
    const QFontMetrics metrics(Font());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void PainterDC::PaintBitmap(CPoint at, const CBitmap& bitmap) {
    PaintBatchedLines();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Only the corner goes through the mapping; the bitmap keeps its own size in pixels.
    painter_.drawImage(DevicePoint(at), ImageOf(bitmap));
}

void PainterDC::PaintStretchedBitmap(const CRect& destination, const CBitmap& bitmap) {
    PaintBatchedLines();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The target is normalized by DeviceRect, so a flipped axis moves the picture but does not
    // mirror it.
    painter_.drawImage(DeviceRect(destination), ImageOf(bitmap));
}

// Only the two resolutions come from the paint device; other values, and the case without a
// device, are the base class's to answer.
int32_t PainterDC::DeviceCaps(int32_t index) const {
    const QPaintDevice* device = painter_.device();
    if (device == nullptr) {
        return CDC::DeviceCaps(index);
    }
    switch (index) {
        case LOGPIXELSX:
            return device->logicalDpiX();
        case LOGPIXELSY:
            return device->logicalDpiY();
        default:
            return CDC::DeviceCaps(index);
    }
}

}  // namespace ui
