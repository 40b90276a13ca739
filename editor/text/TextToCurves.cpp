/*
 * Lays a text out character by character and streams its outlines into a TextCurveSink.
 * TextToCurves keeps a running x in scaled units and has GlyphToCurves send each character's
 * contours through a PointEmitter. The points are relative to their own glyph and the running x
 * reaches the sink through OnGlyphStart alone, so the sink has to add the two. A false from the
 * sink ends the work at every level; a position outside int32 does the same after
 * OnCoordinateOutOfRange.
 */
#include "editor/text/TextToCurves.h"

#include <cmath>

#include "common/geometry/Rounding.h"
#include "editor/text/KerningTable.h"
#include "platform/fonts/Font.h"

namespace {

constexpr double kOne = 65536.0;

// A point of the outline, measured from the black box's left edge and scaled; false when it
// leaves the int32 range.
bool ScaledPoint(const FixedPoint& p, int32_t glyphOriginX, int32_t type, double scale,
                 GPoint& out) {
    // The origin is in whole font units and p.x in 16.16, hence the factor; 64 bits hold the
    // product. With p.x = 6619136 (101 units) and an origin of 100, x is 65536, which a scale of
    // 0.01 turns into 655.
    const int64_t x = p.x - int64_t{glyphOriginX} * 65536;
    out.type = type;
    out.flag = 0;
    return TryRoundHalfAway(static_cast<double>(x) * scale, out.x) &&
           TryRoundHalfAway(static_cast<double>(p.y) * scale, out.y);
}

class PointEmitter {
public:
    PointEmitter(TextCurveSink& sink, int32_t glyphOriginX, double scale)
        : sink_(sink), glyphOriginX_(glyphOriginX), scale_(scale) {}

    bool Emit(const FixedPoint& p, int32_t type) {
        GPoint point;
        if (!ScaledPoint(p, glyphOriginX_, type, scale_, point)) {
            sink_.OnCoordinateOutOfRange();
            return false;
        }
        return sink_.AddGlyphPoint(point);
    }

    // The start point, then every record's points. The polygon's last point returns to its
    // start; the closed curve implies that, so it is not repeated.
    bool EmitPolygon(const OutlinePolygon& polygon) {
        if (!Emit(polygon.start, kPointCorner)) {
            return false;
        }
        for (size_t r = 0; r < polygon.records.size(); ++r) {
            const OutlineRecord& record = polygon.records[r];
            if (record.kind == OutlineRecord::Kind::kCubic) {
                continue;
            }
            const bool lastRecord = r + 1 == polygon.records.size();
            const size_t count = record.points.size();
            for (size_t i = 0; i < count; ++i) {
                const bool last = i + 1 == count;
                if (lastRecord && last && record.points[i] == polygon.start) {
                    break;
                }
                // In a spline record the last point lies on the outline and those before it are
                // controls: three points get the types 4, 4, 2.
                const int32_t type = record.kind == OutlineRecord::Kind::kQSpline && !last
                                         ? kPointTrueType
                                         : kPointCorner;
                if (!Emit(record.points[i], type)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    TextCurveSink& sink_;
    int32_t glyphOriginX_;
    double scale_;
};

// x grows by a width in font units, as the text's layout adds it: times the scale and 65536,
// plus a half, truncated. False when x leaves the int32 range.
bool Advance(int64_t& x, int64_t units, double scale) {
    const double step = std::trunc(static_cast<double>(units) * scale * kOne + 0.5);
    const double next = static_cast<double>(x) + step;
    // Tested as a double before the cast, which is undefined for values out of range; on failure x
    // keeps its old value.
    if (!std::isfinite(next) || next > INT32_MAX || next < INT32_MIN) {
        return false;
    }
    x = static_cast<int64_t>(next);
    return true;
}

// Outlines and widths must be asked for with the same shear, or the advances would not match the
// slanted glyphs.
int32_t ShearOf(const Font& font) {
    return NeedsSyntheticItalic(font) ? kSyntheticItalicShear : 0;
}

}  // namespace

bool NeedsSyntheticItalic(const Font& font) {
    int32_t angle = 0;
    return font.IsItalic() && font.ItalicAngle(angle) && angle == 0;
}

bool GlyphToCurves(const Font& font, uint8_t character, TextCurveSink& sink, double scale) {
    GlyphOutline outline;
    if (!font.GetGlyphOutline(character, ShearOf(font), outline)) {
        return true;  // skipped; its widths still advance the text
    }
    PointEmitter emitter(sink, outline.glyphOriginX, scale);
    for (const OutlinePolygon& polygon : outline.polygons) {
        // A contour that is stopped halfway gets no closing OnContour(false).
        if (!sink.OnContour(true) || !emitter.EmitPolygon(polygon) || !sink.OnContour(false)) {
            return false;
        }
    }
    return true;
}

bool TextToCurves(const Font& font, std::string_view text, TextCurveSink& sink, double scale) {
    KerningTable kerning;
    const int32_t shear = ShearOf(font);
    int64_t x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto character = static_cast<uint8_t>(text[i]);
        AbcWidths widths;
        if (!font.GetAbcWidths(character, shear, widths)) {
            widths = AbcWidths{};
        }
        if (i > 0 && !Advance(x, widths.a, scale)) {
            sink.OnCoordinateOutOfRange();
            return false;
        }
        if (!sink.OnGlyphStart(character, true, static_cast<int32_t>(x)) ||
            !GlyphToCurves(font, character, sink, scale)) {
            return false;
        }
        if (!Advance(x, widths.b, scale)) {
            sink.OnCoordinateOutOfRange();
            return false;
        }
        if (!sink.OnGlyphStart(character, false, static_cast<int32_t>(x))) {
            return false;
        }
        // The last character adds neither c nor kerning, so the text ends at its black box. With a
        // = 10, b = 50, c = 5, kerning 4 and a scale of 1/65536, the first glyph runs from 0 to 50
        // and the second starts at 50 + 5 + 4 + 10 = 69.
        if (i + 1 < text.size()) {
            const auto next = static_cast<uint8_t>(text[i + 1]);
            if (!Advance(x, widths.c, scale) ||
                !Advance(x, kerning.GetKerning(font, character, next), scale)) {
                sink.OnCoordinateOutOfRange();
                return false;
            }
        }
    }
    return true;
}
