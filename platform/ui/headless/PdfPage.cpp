#include "platform/ui/headless/PdfPage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/ui/headless/RecordingDC.h"

namespace ui {

namespace {

constexpr double kPointsPerInch = 72.0;
// The screen resolution the dash patterns of the pen styles are measured in.
constexpr double kScreenDotsPerInch = 96.0;
// A text cell: the baseline lies this part of the height below the cell's top.
constexpr double kAscent = 0.77;
// The height of the font when it gives none (the system font of the recording device).
constexpr int32_t kDefaultFontHeight = 16;
// Bezier control distance of a quarter ellipse, as a part of its radius.
constexpr double kQuarterArc = 0.5522847498;
// Coordinates are kept inside this many device pixels, so that a curve far outside the page
// never writes a number a reader cannot hold.
constexpr double kCoordinateLimit = 1.0e7;

// Advance widths of Helvetica's letters 32 to 126, in thousandths of the font size.
constexpr std::array<int16_t, 95> kHelveticaWidths = {
    278,  278, 355, 556, 556, 889, 667, 222, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' .. /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 .. ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ .. O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P .. _
    222,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` .. o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p .. ~
};
constexpr int16_t kOtherLetterWidth = 556;

struct DevicePoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const DevicePoint&) const = default;
};

// The operations up to MoveTo only change the drawing state (DcOp lists them first).
bool ChangesStateOnly(DcOp op) {
    return op <= DcOp::MoveTo;
}

double ScaleX(const DcState& state) {
    return state.mapMode == MM_ANISOTROPIC
               ? static_cast<double>(state.viewportExt.cx) / state.windowExt.cx
               : 1.0;
}

double ScaleY(const DcState& state) {
    return state.mapMode == MM_ANISOTROPIC
               ? static_cast<double>(state.viewportExt.cy) / state.windowExt.cy
               : 1.0;
}

// The device position of a logical point under the mapping of its moment (as CDC::LPtoDP,
// without rounding).
DevicePoint ToDevice(const DcState& state, CPoint logical) {
    return {
        (logical.x - static_cast<double>(state.windowOrg.x)) * ScaleX(state) + state.viewportOrg.x,
        (logical.y - static_cast<double>(state.windowOrg.y)) * ScaleY(state) + state.viewportOrg.y};
}

CPoint TopLeft(const CRect& rect) {
    return {rect.left, rect.top};
}

CPoint BottomRight(const CRect& rect) {
    return {rect.right, rect.bottom};
}

// A number as PDF writes it: locale-independent, at most three decimals, no trailing zeros.
std::string Number(double value) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    value = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
    std::array<char, 48> buffer{};
    const auto [end, status] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::fixed, 3);
    std::string text(buffer.data(), status == std::errc() ? end : buffer.data());
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (text.empty() || text == "-") {
        return "0";
    }
    return text == "-0" ? "0" : text;
}

std::string ColorComponents(COLORREF color) {
    return Number(GetRValue(color) / 255.0) + ' ' + Number(GetGValue(color) / 255.0) + ' ' +
           Number(GetBValue(color) / 255.0);
}

// A PDF string literal of Latin-1 bytes: brackets and backslashes escaped, everything outside
// printable ASCII as an octal escape.
std::string StringLiteral(std::string_view text) {
    std::string literal = "(";
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '(' || c == ')' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 32 || byte > 126) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\%03o", byte);
            literal += escape.data();
        } else {
            literal += c;
        }
    }
    return literal + ")";
}

double TextWidth(std::string_view text, double size) {
    double width = 0.0;
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        width += byte >= 32 && byte <= 126 ? kHelveticaWidths[static_cast<size_t>(byte - 32)]
                                           : kOtherLetterWidth;
    }
    return width * size / 1000.0;
}

// The content stream of the page, in device pixels with y down (the page's matrix turns them
// into points). Connected lines of one pen are joined into one path, so that a dotted outline
// keeps its pattern along the curve.
class PageContent {
public:
    PageContent(double pageHeightPoints, int32_t dotsPerInch)
        : dotsPerInch_(std::max(1, dotsPerInch)) {
        const double scale = kPointsPerInch / dotsPerInch_;
        out_ = "q\n" + Number(scale) + " 0 0 " + Number(-scale) + " 0 " + Number(pageHeightPoints) +
               " cm\n1 J 1 j\n";
    }

    void Add(const DcRecord& record) {
        // A state change (a pen selected again, a move to the line's end) leaves an open path
        // open: the next line decides whether it goes on.
        if (record.op != DcOp::LineTo && !ChangesStateOnly(record.op)) {
            EndPath();
        }
        switch (record.op) {
            case DcOp::LineTo:
                if (record.points.size() == 2) {
                    Line(record);
                }
                break;
            case DcOp::Polyline:
                Polyline(record);
                break;
            case DcOp::Rectangle:
                RectangleOrEllipse(record, false);
                break;
            case DcOp::Ellipse:
                RectangleOrEllipse(record, true);
                break;
            case DcOp::FillSolidRect:
                FillArea(record.state, record.rect, record.color);
                break;
            case DcOp::FillRect:
                if (!record.brush.hollow) {
                    FillArea(record.state, record.rect, record.brush.color);
                }
                break;
            case DcOp::Draw3dRect:
                Frame3d(record);
                break;
            case DcOp::TextOut:
                if (!record.points.empty()) {
                    Text(record.state, ToDevice(record.state, record.points.front()), record.text,
                         record.state.textAlign);
                }
                break;
            case DcOp::DrawText:
                TextInRect(record);
                break;
            default:
                break;  // state changes are read from each record; the rest is not printed
        }
    }

    std::string Finish() {
        EndPath();
        out_ += "Q\n";
        return std::move(out_);
    }

private:
    void Line(const DcRecord& record) {
        const DevicePoint from = ToDevice(record.state, record.points[0]);
        const DevicePoint to = ToDevice(record.state, record.points[1]);
        if (pathOpen_ && (from != pathEnd_ || !(record.state.pen == pathPen_))) {
            EndPath();
        }
        if (!pathOpen_) {
            if (!SetPen(record.state)) {
                return;
            }
            MoveTo(from);
            pathOpen_ = true;
            pathPen_ = record.state.pen;
        }
        LineTo(to);
        pathEnd_ = to;
    }

    void EndPath() {
        if (pathOpen_) {
            out_ += "S\n";
            pathOpen_ = false;
        }
    }

    void Polyline(const DcRecord& record) {
        if (record.points.size() < 2 || !SetPen(record.state)) {
            return;
        }
        MoveTo(ToDevice(record.state, record.points.front()));
        for (size_t i = 1; i < record.points.size(); ++i) {
            LineTo(ToDevice(record.state, record.points[i]));
        }
        out_ += "S\n";
    }

    // Outline with the pen, inside with the brush, either of them possibly empty.
    void RectangleOrEllipse(const DcRecord& record, bool ellipse) {
        const bool fill = !record.state.brush.hollow;
        if (fill) {
            FillColor(record.state.brush.color);
        }
        const bool stroke = SetPen(record.state);
        if (!fill && !stroke) {
            return;
        }
        const DevicePoint a = ToDevice(record.state, TopLeft(record.rect));
        const DevicePoint b = ToDevice(record.state, BottomRight(record.rect));
        if (ellipse) {
            EllipsePath(a, b);
        } else {
            RectanglePath(a, b);
        }
        out_ += fill && stroke ? "B\n" : (fill ? "f\n" : "S\n");
    }

    void FillArea(const DcState& state, const CRect& rect, COLORREF color) {
        FillColor(color);
        RectanglePath(ToDevice(state, TopLeft(rect)), ToDevice(state, BottomRight(rect)));
        out_ += "f\n";
    }

    // Top and left in one colour, right and bottom in the other, one pixel wide.
    void Frame3d(const DcRecord& record) {
        const CRect& r = record.rect;
        FillArea(record.state, CRect(r.left, r.top, r.right - 1, r.top + 1), record.color);
        FillArea(record.state, CRect(r.left, r.top, r.left + 1, r.bottom - 1), record.color);
        FillArea(record.state, CRect(r.right - 1, r.top, r.right, r.bottom), record.color2);
        FillArea(record.state, CRect(r.left, r.bottom - 1, r.right, r.bottom), record.color2);
    }

    void TextInRect(const DcRecord& record) {
        const auto format = static_cast<uint32_t>(record.value);
        if ((format & DT_CALCRECT) != 0 || record.text.empty()) {
            return;
        }
        std::vector<std::string_view> lines;
        const std::string_view all = record.text;
        if ((format & DT_SINGLELINE) != 0) {
            lines.push_back(all);
        } else {
            size_t start = 0;
            for (size_t end = all.find('\n'); end != std::string_view::npos;
                 end = all.find('\n', start)) {
                lines.push_back(all.substr(start, end - start));
                start = end + 1;
            }
            lines.push_back(all.substr(start));
        }
        const DevicePoint a = ToDevice(record.state, TopLeft(record.rect));
        const DevicePoint b = ToDevice(record.state, BottomRight(record.rect));
        const double size = FontSize(record.state);
        const double blockHeight = size * static_cast<double>(lines.size());
        double top = std::min(a.y, b.y);
        if ((format & DT_BOTTOM) != 0) {
            top = std::max(a.y, b.y) - blockHeight;
        } else if ((format & DT_VCENTER) != 0) {
            top = (a.y + b.y - blockHeight) / 2.0;
        }
        uint32_t align = TA_TOP | TA_LEFT;
        double x = std::min(a.x, b.x);
        if ((format & DT_CENTER) != 0) {
            align = TA_TOP | TA_CENTER;
            x = (a.x + b.x) / 2.0;
        } else if ((format & DT_RIGHT) != 0) {
            align = TA_TOP | TA_RIGHT;
            x = std::max(a.x, b.x);
        }
        DcState state = record.state;
        state.font.escapement = 0;  // a text in a rectangle is laid out level
        for (size_t i = 0; i < lines.size(); ++i) {
            Text(state, {x, top + size * static_cast<double>(i)}, lines[i], align);
        }
    }

    double FontSize(const DcState& state) const {
        const int32_t height = state.font.height == 0 ? kDefaultFontHeight : state.font.height;
        return std::abs(height * ScaleY(state));
    }

    // Text at a reference point placed by the alignment, turned by the font's escapement
    // (tenths of a degree, counter-clockwise as seen) about that point.
    void Text(const DcState& state, DevicePoint reference, std::string_view text, uint32_t align) {
        if (text.empty()) {
            return;
        }
        const double size = FontSize(state);
        const double width = TextWidth(text, size);
        const double angle = state.font.escapement / 10.0 * 3.14159265358979323846 / 180.0;
        // Along the text and down across it, in device pixels (y down).
        const DevicePoint along{std::cos(angle), -std::sin(angle)};
        const DevicePoint down{std::sin(angle), std::cos(angle)};
        double start = 0.0;
        if ((align & TA_CENTER) == TA_CENTER) {
            start = -width / 2.0;
        } else if ((align & TA_CENTER) == TA_RIGHT) {
            start = -width;
        }
        double baseline = kAscent * size;  // TA_TOP
        if ((align & TA_BASELINE) == TA_BASELINE) {
            baseline = 0.0;
        } else if ((align & TA_BASELINE) == TA_BOTTOM) {
            baseline = -(1.0 - kAscent) * size;
        }
        const auto at = [&](double u, double v) {
            return DevicePoint{reference.x + u * along.x + v * down.x,
                               reference.y + u * along.y + v * down.y};
        };
        if (state.bkMode == OPAQUE) {
            FillColor(state.bkColor);
            const double top = baseline - kAscent * size;
            const double bottom = top + size;
            MoveTo(at(start, top));
            LineTo(at(start + width, top));
            LineTo(at(start + width, bottom));
            LineTo(at(start, bottom));
            out_ += "h f\n";
        }
        FillColor(state.textColor);
        const DevicePoint origin = at(start, baseline);
        // The page is flipped (y down), so the text's own y axis points up the screen.
        out_ += "BT\n/F1 " + Number(size) + " Tf\n" + Number(along.x) + ' ' + Number(along.y) +
                ' ' + Number(-down.x) + ' ' + Number(-down.y) + ' ' + Number(origin.x) + ' ' +
                Number(origin.y) + " Tm\n" + StringLiteral(text) + " Tj\nET\n";
    }

    // Selects the record's pen for stroking: false for the empty pen (nothing to draw).
    bool SetPen(const DcState& state) {
        const PenAttributes& pen = state.pen;
        if (pen.style == PS_NULL) {
            return false;
        }
        const std::string color = ColorComponents(pen.color) + " RG\n";
        if (color != strokeColor_) {
            out_ += color;
            strokeColor_ = color;
        }
        // Width 0 is one device pixel whatever the mapping.
        const double width = std::max(1.0, pen.width * std::abs(ScaleX(state)));
        const std::string widthText = Number(width) + " w\n";
        if (widthText != lineWidth_) {
            out_ += widthText;
            lineWidth_ = widthText;
        }
        const std::string dash = DashPattern(pen.style) + " 0 d\n";
        if (dash != dash_) {
            out_ += dash;
            dash_ = dash;
        }
        return true;
    }

    // The patterns of the pen styles, in screen pixels brought to the device's resolution.
    std::string DashPattern(int32_t style) const {
        std::vector<double> pattern;
        switch (style) {
            case PS_DOT:
                pattern = {1, 1};
                break;
            case PS_DASH:
                pattern = {6, 2};
                break;
            case PS_DASHDOT:
                pattern = {6, 2, 1, 2};
                break;
            case PS_DASHDOTDOT:
                pattern = {6, 2, 1, 2, 1, 2};
                break;
            default:
                break;
        }
        std::string text = "[";
        for (const double length : pattern) {
            if (text.size() > 1) {
                text += ' ';
            }
            text += Number(length * dotsPerInch_ / kScreenDotsPerInch);
        }
        return text + "]";
    }

    void FillColor(COLORREF color) {
        const std::string text = ColorComponents(color) + " rg\n";
        if (text != fillColor_) {
            out_ += text;
            fillColor_ = text;
        }
    }

    void MoveTo(DevicePoint p) { out_ += Number(p.x) + ' ' + Number(p.y) + " m\n"; }
    void LineTo(DevicePoint p) { out_ += Number(p.x) + ' ' + Number(p.y) + " l\n"; }

    void RectanglePath(DevicePoint a, DevicePoint b) {
        out_ += Number(std::min(a.x, b.x)) + ' ' + Number(std::min(a.y, b.y)) + ' ' +
                Number(std::abs(b.x - a.x)) + ' ' + Number(std::abs(b.y - a.y)) + " re\n";
    }

    // Four Bezier quarters around the ellipse inside the rectangle.
    void EllipsePath(DevicePoint a, DevicePoint b) {
        const double cx = (a.x + b.x) / 2.0;
        const double cy = (a.y + b.y) / 2.0;
        const double rx = std::abs(b.x - a.x) / 2.0;
        const double ry = std::abs(b.y - a.y) / 2.0;
        const double kx = rx * kQuarterArc;
        const double ky = ry * kQuarterArc;
        const auto curve = [this](double x1, double y1, double x2, double y2, double x3,
                                  double y3) {
            out_ += Number(x1) + ' ' + Number(y1) + ' ' + Number(x2) + ' ' + Number(y2) + ' ' +
                    Number(x3) + ' ' + Number(y3) + " c\n";
        };
        MoveTo({cx + rx, cy});
        curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        out_ += "h\n";
    }

    int32_t dotsPerInch_;
    std::string out_;
    bool pathOpen_ = false;
    DevicePoint pathEnd_;
    PenAttributes pathPen_;
    // What the stream has set last, so that it is not repeated for every line.
    std::string strokeColor_;
    std::string fillColor_;
    std::string lineWidth_;
    std::string dash_ = "[] 0 d\n";
};

// The document around the content: catalogue, page tree, page, content and font, then the
// cross-reference table with the byte offset of every object.
std::string PdfDocument(const std::string& content, double widthPoints, double heightPoints) {
    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    const auto object = [&](const std::string& body) {
        offsets.push_back(file.size());
        file += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(widthPoints) + ' ' +
           Number(heightPoints) + "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
           "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        std::array<char, 24> entry{};
        std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offset);
        file += entry.data();
    }
    file += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

}  // namespace

bool WritePdfPage(const RecordingDC& page, std::ostream& out) {
    const int32_t dotsPerInch = std::max(1, page.GetDeviceCaps(LOGPIXELSY));
    const double width = page.GetDeviceCaps(HORZRES) * kPointsPerInch / dotsPerInch;
    const double height = page.GetDeviceCaps(VERTRES) * kPointsPerInch / dotsPerInch;
    PageContent content(height, dotsPerInch);
    for (const DcRecord& record : page.records()) {
        content.Add(record);
    }
    const std::string file = PdfDocument(content.Finish(), width, height);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

bool SavePdfPage(const RecordingDC& page, const std::filesystem::path& path,
                 std::error_code& error) {
    return WriteFileAtomically(
        path, [&page](std::ostream& out) { return WritePdfPage(page, out); }, error);
}

}  // namespace ui
