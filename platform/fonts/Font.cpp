/*
 * Finds a TrueType face through fontconfig or takes one from memory, and reads outlines, widths
 * and kerning from it with FreeType in unscaled font units. Create and FromBytes both fill a Face
 * and hand it to Open, which refuses unsuitable faces and picks the character map. The outline and
 * width queries turn a byte into a glyph index, load that glyph into the face's single slot and
 * let an OutlineReader walk it before another load replaces it. Coordinates stay 16.16 values in
 * 64 bits; the box is rounded to whole units only at the end.
 */
#include "platform/fonts/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/fonts/FontConfig.h"
#include "platform/text/CodePage.h"

namespace {

// Font units beyond this are no outline of a real face; refusing them keeps every 16.16 value
// and every sum of them far inside 64 bits.
constexpr int64_t kMaxFontUnits = int64_t{1} << 30;
constexpr int64_t kOne = 65536;

// Rounds towards minus infinity, where plain division would round towards zero: -1 gives -((1 +
// 65535) / 65536) = -1, and -65536 gives -(131071 / 65536) = -1 as well.
int64_t FloorUnits(int64_t fixed) {
    return fixed >= 0 ? fixed / kOne : -((-fixed + kOne - 1) / kOne);
}

// The ceiling is the mirrored floor: for 1, the floor of -1 is -1, so the result is 1.
int64_t CeilUnits(int64_t fixed) {
    return -FloorUnits(-fixed);
}

// The file and face index fontconfig matches to the description: the best TrueType face.
bool MatchTrueTypeFile(const LogFont& logFont, std::string& file, int& index) {
    FcConfig* config = CurrentFontConfig();
    if (config == nullptr) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return false;
    }
    const std::string family = logFont.FaceName();
    if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    const int weight = logFont.weight <= 0 ? 400 : std::min(logFont.weight, 1000);
    // fontconfig has a weight scale of its own, on which 400 becomes 80 and 700 becomes 200.
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(pattern, FC_SLANT, logFont.italic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions must come before the sort: they apply the configuration's aliases and
    // fill in the properties left open, such as a family when none was given.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The sort ranks fonts by closeness and does not filter them by format, so the loop takes the
    // first that really is TrueType. A family that is not installed can therefore still yield a
    // near face.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* format = nullptr;
        FcChar8* path = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0 ||
            FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &faceIndex);
        // path points into the font set, so the text is copied before FcFontSetDestroy frees it.
        file = reinterpret_cast<const char*>(path);
        index = faceIndex;
        found = true;
    }
    if (sorted != nullptr) {
        FcFontSetDestroy(sorted);
    }
    return found;
}

// Outline points in 16.16 under the shear, with the walk's checks of every count and index.
class OutlineReader {
public:
    // Only a reference is kept, so no other glyph may be loaded into the slot while the reader is
    // at work.
    OutlineReader(const FT_Outline& outline, int32_t shear) : outline_(outline), shear_(shear) {}

    bool Read(GlyphOutline& result) {
        result = GlyphOutline{};
        if (outline_.n_contours < 0 || outline_.n_points < 0) {
            return false;
        }
        if (outline_.n_contours > 0 && (outline_.contours == nullptr ||
                                        outline_.points == nullptr || outline_.tags == nullptr)) {
            return false;
        }
        int64_t first = 0;
        for (int32_t c = 0; c < outline_.n_contours; ++c) {
            // Each entry is the index of a contour's last point: ends 3 and 7 mean points 0 to 3
            // and 4 to 7. An end before first would make the contour empty or run backwards, and
            // is refused.
            const int64_t last = outline_.contours[c];
            if (last < first || last >= outline_.n_points) {
                return false;
            }
            OutlinePolygon polygon;
            if (!ReadContour(first, last, polygon)) {
                return false;
            }
            result.polygons.push_back(std::move(polygon));
            first = last + 1;
        }
        if (have_) {
            result.glyphOriginX = static_cast<int32_t>(FloorUnits(minX_));
        }
        return true;
    }

    // False after Read for a glyph without points; MinX and MaxX carry no meaning then.
    bool HasBox() const { return have_; }
    int64_t MinX() const { return minX_; }
    int64_t MaxX() const { return maxX_; }

private:
    enum class Tag { kOn, kConic, kCubic };

    bool PointAt(int64_t i, FixedPoint& p, Tag& tag) {
        const FT_Vector v = outline_.points[i];
        // The range is checked before the multiplications below, which rely on it not to overflow.
        if (v.x > kMaxFontUnits || v.x < -kMaxFontUnits || v.y > kMaxFontUnits ||
            v.y < -kMaxFontUnits) {
            return false;
        }
        // The shift grows with the height: a shear of 16384 (0.25) moves a point at y = 400 by
        // 6553600, which is 100 units. y itself does not change.
        p.x = int64_t{v.x} * kOne + int64_t{shear_} * v.y;
        p.y = int64_t{v.y} * kOne;
        const int t = FT_CURVE_TAG(outline_.tags[i]);
        tag = t == FT_CURVE_TAG_ON ? Tag::kOn : t == FT_CURVE_TAG_CUBIC ? Tag::kCubic : Tag::kConic;
        Extend(p);
        return true;
    }

    // Control points off the curve count too, so the box encloses the curve but may be wider than
    // it.
    void Extend(const FixedPoint& p) {
        if (!have_) {
            minX_ = maxX_ = p.x;
            have_ = true;
            return;
        }
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
    }

    // The polygon starts on the outline: at the first point when it lies on it, else at the
    // last point when that does, else halfway between the two (the point the conic implies).
    bool ReadContour(int64_t first, int64_t last, OutlinePolygon& polygon) {
        std::vector<std::pair<FixedPoint, Tag>> points;
        points.reserve(static_cast<size_t>(last - first + 1));
        for (int64_t i = first; i <= last; ++i) {
            FixedPoint p;
            Tag tag = Tag::kOn;
            if (!PointAt(i, p, tag)) {
                return false;
            }
            points.emplace_back(p, tag);
        }
        // from and to leave out the point that serves as the start, so that the loop does not draw
        // it again; with an implied start, every point is walked.
        size_t from = 0;
        size_t to = points.size();
        if (points.front().second == Tag::kOn) {
            polygon.start = points.front().first;
            from = 1;
        } else if (points.back().second == Tag::kOn) {
            polygon.start = points.back().first;
            to = points.size() - 1;
        } else {
            const FixedPoint& a = points.back().first;
            const FixedPoint& b = points.front().first;
            polygon.start = FixedPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
        }
        std::vector<FixedPoint> pending;
        bool pendingCubic = false;
        // Ends a segment at p. Pending control points and p form one curve record, in which the
        // midpoints between neighbouring conic points stay implied. Otherwise p extends the
        // current line record or opens one: a square p0 to p3 gives start p0 and a single line
        // record p1, p2, p3, p0.
        auto onPoint = [&](const FixedPoint& p) {
            if (!pending.empty()) {
                pending.push_back(p);
                polygon.records.push_back(
                    {pendingCubic ? OutlineRecord::Kind::kCubic : OutlineRecord::Kind::kQSpline,
                     std::move(pending)});
                // A moved-from vector is in an unspecified state, so it is cleared before it is
                // filled again.
                pending.clear();
                pendingCubic = false;
                return;
            }
            if (polygon.records.empty() ||
                polygon.records.back().kind != OutlineRecord::Kind::kLine) {
                polygon.records.push_back({OutlineRecord::Kind::kLine, {}});
            }
            polygon.records.back().points.push_back(p);
        };
        for (size_t i = from; i < to; ++i) {
            const auto& [p, tag] = points[i];
            if (tag == Tag::kOn) {
                onPoint(p);
            } else {
                pending.push_back(p);
                pendingCubic = pendingCubic || tag == Tag::kCubic;
            }
        }
        // Closes the contour and uses up control points still pending: P on the outline followed
        // by the conic points Q and R gives one curve Q, R, P.
        onPoint(polygon.start);
        return true;
    }

    const FT_Outline& outline_;
    int32_t shear_;
    bool have_ = false;
    int64_t minX_ = 0;
    int64_t maxX_ = 0;
};

}  // namespace

// Owns the FreeType objects. It may be only partly filled: the early returns in Create and
// FromBytes rely on the destructor to free just what was opened.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string bytes;  // a face opened from memory reads them for its whole life
    bool symbolMap = false;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        // The face goes before its library, because FT_Done_FreeType frees the faces still left in
        // it. bytes is destroyed after this body, so it outlives the face that reads it.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    FT_UInt GlyphIndex(uint8_t character) const {
        if (symbolMap) {
            // Byte 0x41 is looked up as 0xF041 first, then as 0x41. Index 0 stands for the missing
            // glyph.
            const FT_UInt index = FT_Get_Char_Index(face, 0xF000u + character);
            return index != 0 ? index : FT_Get_Char_Index(face, character);
        }
        return FT_Get_Char_Index(face, UnicodeOfCodePageByte(character));
    }

    // The glyph unscaled and unhinted in the slot; false when FreeType cannot give its outline.
    bool Load(FT_UInt index) const {
        return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM) == 0 &&
               face->glyph != nullptr && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }
};

Font::Font(std::unique_ptr<Face> face, const LogFont& logFont)
    : face_(std::move(face)), logFont_(logFont) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const LogFont& logFont, std::error_code& error) {
    std::string file;
    int index = 0;
    if (!MatchTrueTypeFile(logFont, file, index)) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return nullptr;
    }
    if (FT_New_Face(face->library, file.c_str(), index, &face->face) != 0) {
        face->face = nullptr;
        error = std::make_error_code(std::errc::io_error);
        return nullptr;
    }
    return Open(std::move(face), logFont, error);
}

std::unique_ptr<Font> Font::FromBytes(std::string bytes, const LogFont& logFont,
                                      std::error_code& error) {
    auto face = std::make_unique<Face>();
    // Stored before the face is opened, since FreeType keeps the pointer and makes no copy. The
    // Face stays at one heap address, so even a short string held inside the object does not move.
    face->bytes = std::move(bytes);
    if (FT_Init_FreeType(&face->library) != 0) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return nullptr;
    }
    if (FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                           static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
        face->face = nullptr;
        error = std::make_error_code(std::errc::illegal_byte_sequence);
        return nullptr;
    }
    return Open(std::move(face), logFont, error);
}

std::unique_ptr<Font> Font::Open(std::unique_ptr<Face> face, const LogFont& logFont,
                                 std::error_code& error) {
    FT_Face f = face->face;
    const char* format = FT_Get_Font_Format(f);
    // An sfnt file can also carry CFF outlines, which are scalable too; only the format string
    // tells them apart.
    if (!FT_IS_SFNT(f) || !FT_IS_SCALABLE(f) || format == nullptr ||
        std::strcmp(format, "TrueType") != 0 || f->units_per_EM == 0) {
        error = std::make_error_code(std::errc::not_supported);
        return nullptr;
    }
    // The symbol map is a fallback for a face without a Unicode map. A face with neither is still
    // opened.
    if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0 &&
        FT_Select_Charmap(f, FT_ENCODING_MS_SYMBOL) == 0) {
        face->symbolMap = true;
    }
    error.clear();
    return std::unique_ptr<Font>(new Font(std::move(face), logFont));
}

bool Font::ItalicAngle(int32_t& angle) const {
    const auto* post =
        static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_->face, FT_SFNT_POST));
    if (post == nullptr) {
        return false;
    }
    // FT_Fixed is a long and can have 64 bits, hence the clamp. A face leaning 12 degrees to the
    // right has -12 * 65536 = -786432 here.
    angle = static_cast<int32_t>(std::clamp<FT_Fixed>(post->italicAngle, INT32_MIN, INT32_MAX));
    return true;
}

int32_t Font::UnitsPerEm() const {
    return face_->face->units_per_EM;
}

bool Font::HasGlyph(uint8_t character) const {
    return face_->GlyphIndex(character) != 0;
}

bool Font::GetGlyphOutline(uint8_t character, int32_t shear, GlyphOutline& outline) const {
    outline = GlyphOutline{};
    const FT_UInt index = face_->GlyphIndex(character);
    if (index == 0) {
        return true;  // the missing glyph's box is no outline of this character
    }
    if (!face_->Load(index)) {
        return false;
    }
    OutlineReader reader(face_->face->glyph->outline, shear);
    return reader.Read(outline);
}

bool Font::GetAbcWidths(uint8_t character, int32_t shear, AbcWidths& widths) const {
    widths = AbcWidths{};
    // Unlike in GetGlyphOutline, index 0 is loaded as well, so an unmapped character gets the
    // missing glyph's widths.
    if (!face_->Load(face_->GlyphIndex(character))) {
        return false;
    }
    const FT_GlyphSlot slot = face_->face->glyph;
    const int64_t advance = slot->advance.x;
    if (advance > kMaxFontUnits || advance < -kMaxFontUnits) {
        return false;
    }
    GlyphOutline outline;
    OutlineReader reader(slot->outline, shear);
    if (!reader.Read(outline)) {
        return false;
    }
    if (!reader.HasBox()) {
        // A blank glyph such as the space has no box, so its whole advance goes to c.
        widths.c = static_cast<int32_t>(advance);
        return true;
    }
    // Rounding outwards keeps the whole box inside b, and a + b + c is the advance: a box from 50
    // to 449.5 with advance 500 gives 50, 400 and 50. a or c turns negative where the glyph
    // reaches beyond its advance.
    const int64_t left = FloorUnits(reader.MinX());
    const int64_t right = CeilUnits(reader.MaxX());
    widths.a = static_cast<int32_t>(left);
    widths.b = static_cast<uint32_t>(right - left);
    widths.c = static_cast<int32_t>(advance - right);
    return true;
}

std::vector<KerningPair> Font::GetKerningPairs() const {
    std::vector<KerningPair> pairs;
    FT_Face f = face_->face;
    if (!FT_HAS_KERNING(f)) {
        return pairs;
    }
    // Gathering the mapped bytes first spares the pair loop the rest of the 256 * 256
    // combinations. Bytes that share a glyph are kept separately, so each gets its own pairs.
    std::vector<std::pair<uint8_t, FT_UInt>> mapped;
    for (int c = 0; c < 256; ++c) {
        const FT_UInt index = face_->GlyphIndex(static_cast<uint8_t>(c));
        if (index != 0) {
            mapped.emplace_back(static_cast<uint8_t>(c), index);
        }
    }
    for (const auto& [first, left] : mapped) {
        for (const auto& [second, right] : mapped) {
            FT_Vector amount{0, 0};
            if (FT_Get_Kerning(f, left, right, FT_KERNING_UNSCALED, &amount) == 0 &&
                amount.x != 0) {
                pairs.push_back({first, second, static_cast<int32_t>(amount.x)});
            }
        }
    }
    return pairs;
}
