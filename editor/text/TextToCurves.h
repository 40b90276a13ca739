#pragma once

// Glyph outlines into curve points. The conversion hands each character, each contour and
// each point to a sink, which builds the curves; a sink method that returns false stops the
// conversion, which then returns false.
//
// Points are 16.16 font units times the scale (so the scale is micrometres per 1/65536 font
// unit), rounded half away from zero: x from the left edge of the glyph's black box, y from
// the baseline. Type 2 for points on the outline, 4 for conic control points (consecutive
// ones imply the on-curve point halfway between them).
#include <cstdint>
#include <string_view>

#include "common/geometry/GPoint.h"

class Font;

class TextCurveSink {
public:
    virtual ~TextCurveSink() = default;
    // A character begins (begin) or ends at x micrometres from the text's origin.
    virtual bool OnGlyphStart(uint8_t character, bool begin, int32_t xOffset) = 0;
    // A contour begins or ends.
    virtual bool OnContour(bool begin) = 0;
    virtual bool AddGlyphPoint(const GPoint& point) = 0;
    // Told once when a position leaves the int32 range; the conversion then stops.
    virtual void OnCoordinateOutOfRange() {}
};

// The horizontal shear of a slanted upright face: tan(18.8 degrees) in 16.16, truncated.
inline constexpr int32_t kSyntheticItalicShear = 22309;

// Italic asked for, and the face's italic angle 0: its outlines must be slanted.
bool NeedsSyntheticItalic(const Font& font);

// One character's contours. A blank or unmapped character, and one whose outline cannot be
// read, give none (true).
bool GlyphToCurves(const Font& font, uint8_t character, TextCurveSink& sink, double scale);

// The characters of a text side by side, each advanced by its widths and the face's kerning;
// the first one's black box starts at the text's origin. True when all were converted.
bool TextToCurves(const Font& font, std::string_view text, TextCurveSink& sink, double scale);
