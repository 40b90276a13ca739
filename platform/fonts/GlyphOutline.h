#pragma once

// One character's outline as the face draws it: closed polygons, each a start point and a run
// of records, every coordinate a 16.16 fixed-point number of font units kept in 64 bits (a
// coordinate less the glyph origin can exceed what 32 bits hold).
#include <cstdint>
#include <vector>

struct FixedPoint {
    int64_t x = 0;  // 16.16 font units
    int64_t y = 0;
    bool operator==(const FixedPoint&) const = default;
};

struct OutlineRecord {
    enum class Kind : int32_t {
        kLine = 1,     // straight lines to each point
        kQSpline = 2,  // conic controls, the last point on the outline
        kCubic = 3,    // cubic controls (never from a TrueType face)
    };
    Kind kind = Kind::kLine;
    std::vector<FixedPoint> points;
};

struct OutlinePolygon {
    FixedPoint start;                    // on the outline
    std::vector<OutlineRecord> records;  // the last ends on the start point again
};

struct GlyphOutline {
    // The left edge of the black box in whole font units (floor of the smallest x): the
    // distance from the character origin to where the glyph's ink begins.
    int32_t glyphOriginX = 0;
    std::vector<OutlinePolygon> polygons;  // none for a blank character
};

// The widths of a character in font units: A from the origin to the black box, B the black
// box, C from it to the next character's origin.
struct AbcWidths {
    int32_t a = 0;
    uint32_t b = 0;
    int32_t c = 0;
};

struct KerningPair {
    uint8_t first = 0;  // single-byte characters
    uint8_t second = 0;
    int32_t amount = 0;  // font units
};
