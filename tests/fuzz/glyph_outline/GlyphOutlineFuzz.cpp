// A font file from the fuzzer, opened from memory, through the outline walk and the
// conversion of outlines into curve points: every character's glyph, upright and slanted, and
// a short text with widths and kerning. Besides never crashing or hanging: contours begin and
// end in turn, every point lies in a contour, has type 2 or 4, and a contour begins with a
// point on the outline; the black box of a character's widths is never negative.
//
// Input: the bytes of a font file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "common/geometry/GPoint.h"
#include "editor/text/TextToCurves.h"
#include "platform/fonts/Font.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

// Micrometres per 1/65536 font unit: 10 micrometres per unit.
constexpr double kScale = 10.0 / 65536.0;

class CheckingSink : public TextCurveSink {
public:
    bool OnGlyphStart(uint8_t, bool, int32_t) override { return true; }
    bool OnContour(bool begin) override {
        if (begin) {
            inContour_ = true;  // a stopped contour is never ended: a new one may follow it
            points_ = 0;
        } else {
            fuzz::Require(inContour_, "a contour ends only after it began");
            inContour_ = false;
        }
        return true;
    }
    bool AddGlyphPoint(const GPoint& point) override {
        fuzz::Require(inContour_, "every point lies in a contour");
        fuzz::Require(point.type == kPointCorner || point.type == kPointTrueType,
                      "points are on the outline or conic controls");
        fuzz::Require(points_ > 0 || point.type == kPointCorner, "a contour begins on the outline");
        ++points_;
        return true;
    }

private:
    bool inContour_ = false;
    int64_t points_ = 0;
};

void Convert(const std::string& bytes, uint8_t italic) {
    LogFont logFont;
    logFont.italic = italic;
    std::error_code error;
    const std::unique_ptr<Font> font = Font::FromBytes(bytes, logFont, error);
    if (font == nullptr) {
        fuzz::Require(static_cast<bool>(error), "a refused face says why");
        return;
    }
    for (int c = 0; c < 256; ++c) {
        CheckingSink sink;
        GlyphToCurves(*font, static_cast<uint8_t>(c), sink, kScale);
        AbcWidths widths;
        if (font->GetAbcWidths(static_cast<uint8_t>(c), 0, widths)) {
            fuzz::Require(widths.b < (1u << 31), "the black box is never negative");
        }
    }
    CheckingSink sink;
    TextToCurves(*font, "HOAV AV\x80", sink, kScale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Convert(bytes, 0);
    Convert(bytes, 1);
    return 0;
}
