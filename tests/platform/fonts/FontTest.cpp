// The installed faces through fontconfig and FreeType, seen through a private configuration
// that holds DejaVu Sans, DejaVu Sans Bold and DejaVu Serif (and a bitmap font where a test
// says so). Expected outlines and metrics were read from the DejaVu 2.37 files of Debian's
// fonts-dejavu-core with a separate TrueType reader.
#include "platform/fonts/Font.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fonts/FontFamilies.h"
#include "tests/support/PrivateFonts.h"
#include "tests/support/TempFolder.h"

namespace {

// One font unit in 16.16 fixed point, the scale of the FixedPoint coordinates below; half a unit
// is kOne / 2.
constexpr int64_t kOne = 65536;

// Defaults ask for the regular upright face; the character set stays whatever a new LogFont holds.
LogFont Face(const std::string& name, int32_t weight = 400, uint8_t italic = 0) {
    LogFont logFont;
    logFont.SetFaceName(name);
    logFont.weight = weight;
    logFont.italic = italic;
    return logFont;
}

// A failed open is recorded with EXPECT, which does not stop the test, so the null still reaches
// the caller. Callers ASSERT on the result before using it.
std::unique_ptr<Font> Open(const LogFont& logFont) {
    std::error_code error;
    std::unique_ptr<Font> font = Font::Create(logFont, error);
    EXPECT_NE(font, nullptr) << logFont.FaceName() << ": " << error.message();
    return font;
}

// Keeps the order and any repeats of the listing, so comparing the result checks both.
std::vector<std::string> FaceNames(const std::vector<FontFamily>& families) {
    std::vector<std::string> names;
    for (const FontFamily& family : families) {
        names.push_back(family.logFont.FaceName());
    }
    return names;
}

// A polygon as "x,y" (whole font units) texts: the start, then each record's points with "c"
// in front of the controls.
std::vector<std::string> PointsOf(const OutlinePolygon& polygon) {
    // Whole division drops the fraction, so a "+" marks a coordinate that had one: 1309.5 is
    // stored as 1309 * 65536 + 32768 and prints as "1309+".
    auto text = [](const FixedPoint& p) {
        return std::to_string(p.x / kOne) + (p.x % kOne != 0 ? "+" : "") + "," +
               std::to_string(p.y / kOne) + (p.y % kOne != 0 ? "+" : "");
    };
    std::vector<std::string> points{text(polygon.start)};
    for (const OutlineRecord& record : polygon.records) {
        for (size_t i = 0; i < record.points.size(); ++i) {
            // In a spline record the last point lies on the curve and those before it are
            // controls. Two controls in a row imply a curve point halfway between them, which is
            // not stored and so not printed.
            const bool control =
                record.kind == OutlineRecord::Kind::kQSpline && i + 1 < record.points.size();
            points.push_back((control ? "c" : "") + text(record.points[i]));
        }
    }
    return points;
}

TEST(FontFamilies, OnlyTrueTypeFamiliesOncePerFamilyAndPass) {
    // Sans and Sans Bold share one family name and must give one entry, so three scalable files
    // give two families. The bitmap font is installed to show that it is left out.
    test::PrivateFonts fonts({test::DejaVuFont("DejaVuSans.ttf"),
                              test::DejaVuFont("DejaVuSans-Bold.ttf"),
                              test::DejaVuFont("DejaVuSerif.ttf"),
                              std::string(VELTO_TEST_DATA) + "/text/VeltoBitmap.bdf"});
    const std::vector<FontFamily> western = EnumerateFontFamilies(kAnsiCharset);
    EXPECT_EQ(FaceNames(western), (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif"}));
    ASSERT_FALSE(western.empty());
    EXPECT_EQ(western[0].style, "Book");  // the regular face describes the family
    EXPECT_EQ(western[0].logFont.weight, 400);
    EXPECT_EQ(western[0].logFont.charSet, kAnsiCharset);
    // None of the installed faces serves the symbol character set, so that pass finds nothing,
    // although the same files filled the western one.
    EXPECT_TRUE(EnumerateFontFamilies(kSymbolCharset).empty());
}

TEST(Font, WeightAndSlantPickTheFaceAndItalicWithoutAnItalicFaceIsUpright) {
    test::PrivateFonts fonts;
    struct Case {
        LogFont logFont;
        AbcWidths h;  // the matched face's H
    };
    // The widths identify the face that was matched: a + b + c is the advance, 201 + 1138 + 201 =
    // 1540 for Sans and 188 + 1338 + 188 = 1714 for Sans Bold. The second name is in lower case to
    // show that matching ignores case. The last case asks for an italic that is not installed and
    // must get the upright Serif.
    const Case cases[] = {
        {Face("DejaVu Sans"), {201, 1138, 201}},
        {Face("dejavu sans", 700), {188, 1338, 188}},
        {Face("DejaVu Serif", 400, 1), {113, 1560, 113}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Font> font = Open(c.logFont);
        ASSERT_NE(font, nullptr);
        AbcWidths widths;
        ASSERT_TRUE(font->GetAbcWidths('H', 0, widths));
        EXPECT_EQ(widths.a, c.h.a) << c.logFont.FaceName();
        EXPECT_EQ(widths.b, c.h.b) << c.logFont.FaceName();
        EXPECT_EQ(widths.c, c.h.c) << c.logFont.FaceName();
        // IsItalic repeats what was asked for, while ItalicAngle describes the face that was
        // found: the Serif case is italic by request and still has angle 0.
        EXPECT_EQ(font->IsItalic(), c.logFont.italic != 0);
        // Starts at a value other than the expected 0, so a call that leaves it untouched fails
        // the check.
        int32_t angle = -1;
        EXPECT_TRUE(font->ItalicAngle(angle));
        EXPECT_EQ(angle, 0);
        EXPECT_EQ(font->UnitsPerEm(), 2048);
    }
}

TEST(Font, NoFontsNoFont) {
    test::PrivateFonts fonts(test::kNoFonts);
    std::error_code error;
    // Null alone is not enough: the caller must also get a reason in error.
    EXPECT_EQ(Font::Create(Face("DejaVu Sans"), error), nullptr);
    EXPECT_TRUE(error);
    EXPECT_TRUE(EnumerateFontFamilies(kAnsiCharset).empty());
}

TEST(Font, ADamagedFontFileAmongTheInstalledOnesIsLeftOutOrRefused) {
    // DejaVu Sans cut short inside its glyph data, installed beside DejaVu Serif.
    test::TempFolder folder;
    const std::string whole = test::readFile(test::DejaVuFont("DejaVuSans.ttf"));
    // The start of the file survives, so its tables may still be found while glyph data they point
    // to is gone.
    const std::filesystem::path broken = folder.write("Broken.ttf", whole.substr(0, 40000));
    test::PrivateFonts fonts({broken, test::DejaVuFont("DejaVuSerif.ttf")});
    // The damaged face may or may not be listed; either is accepted. The intact Serif beside it
    // must not be lost.
    const std::vector<std::string> listed = FaceNames(EnumerateFontFamilies(kAnsiCharset));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "DejaVu Serif"), listed.end());
    for (const std::string& face : listed) {
        std::error_code error;
        const std::unique_ptr<Font> font = Font::Create(Face(face), error);
        // A refused face must come with an error; one that opens goes on to the reads below.
        if (font == nullptr) {
            EXPECT_TRUE(error) << face;
            continue;
        }
        GlyphOutline outline;
        AbcWidths widths;
        // Results are ignored because a glyph may or may not lie in the part that was kept. What
        // counts is that reading every byte value from 32 to 255 returns at all.
        for (int c = 32; c < 256; ++c) {
            font->GetGlyphOutline(static_cast<uint8_t>(c), 0, outline);
            font->GetAbcWidths(static_cast<uint8_t>(c), 0, widths);
        }
        font->GetKerningPairs();
    }
}

TEST(Font, TheOutlineOfOIsTheFacesOwnWithItsHoleFirst) {
    test::PrivateFonts fonts;
    const std::unique_ptr<Font> font = Open(Face("DejaVu Sans"));
    ASSERT_NE(font, nullptr);
    GlyphOutline outline;
    ASSERT_TRUE(font->GetGlyphOutline('O', 0, outline));
    // The leftmost x of the outer contour, reached at its point (115, 745).
    EXPECT_EQ(outline.glyphOriginX, 115);
    ASSERT_EQ(outline.polygons.size(), 2u);
    // The inner contour comes first and runs from the top towards the left, against the outer one,
    // whose first controls go right. Between the controls (587, 1356) and (328, 1028) the curve
    // passes through the implied point (457.5, 1192).
    EXPECT_EQ(PointsOf(outline.polygons[0]),
              (std::vector<std::string>{"807,1356", "c587,1356", "c328,1028", "328,745", "c328,463",
                                        "c587,135", "807,135", "c1027,135", "c1284,463", "1284,745",
                                        "c1284,1028", "c1027,1356", "807,1356"}));
    EXPECT_EQ(PointsOf(outline.polygons[1]),
              (std::vector<std::string>{"807,1520", "c1121,1520", "c1497,1099", "1497,745",
                                        "c1497,392", "c1121,-29", "807,-29", "c492,-29", "c115,391",
                                        "115,745", "c115,1099", "c492,1520", "807,1520"}));
    for (const OutlineRecord& record : outline.polygons[1].records) {
        EXPECT_EQ(record.kind, OutlineRecord::Kind::kQSpline);
    }
    // H: straight lines only, one record.
    ASSERT_TRUE(font->GetGlyphOutline('H', 0, outline));
    ASSERT_EQ(outline.polygons.size(), 1u);
    ASSERT_EQ(outline.polygons[0].records.size(), 1u);
    EXPECT_EQ(outline.polygons[0].records[0].kind, OutlineRecord::Kind::kLine);
    EXPECT_EQ(PointsOf(outline.polygons[0]).size(), 13u);  // 12 points and back to the start
}

TEST(Font, AContourStartingOnAControlPointStartsWhereTheConicImpliesOne) {
    // The O of a DejaVu Sans subset whose outer contour was turned to begin at (1497, 1099),
    // a control point following the control point (1121, 1520).
    std::error_code error;
    // Opened straight from bytes, so no private font configuration is needed here.
    const std::unique_ptr<Font> font = Font::FromBytes(
        test::readFile(std::string(VELTO_TEST_DATA) + "/text/OffCurveStart.ttf"), LogFont{}, error);
    ASSERT_NE(font, nullptr) << error.message();
    GlyphOutline outline;
    ASSERT_TRUE(font->GetGlyphOutline('O', 0, outline));
    ASSERT_EQ(outline.polygons.size(), 2u);
    const OutlinePolygon& outer = outline.polygons[1];
    // The midpoint of the two controls: x = (1121 + 1497) / 2 = 1309 and y = (1520 + 1099) / 2 =
    // 1309.5.
    EXPECT_EQ(outer.start, (FixedPoint{1309 * kOne, 1309 * kOne + kOne / 2}));
    // The same points as the outer contour of the installed O, only begun elsewhere. The former
    // start (807, 1520) is now an ordinary curve point, and the implied point stands at both ends
    // to close the shape.
    EXPECT_EQ(PointsOf(outer), (std::vector<std::string>{
                                   "1309,1309+", "c1497,1099", "1497,745", "c1497,392", "c1121,-29",
                                   "807,-29", "c492,-29", "c115,391", "115,745", "c115,1099",
                                   "c492,1520", "807,1520", "c1121,1520", "1309,1309+"}));
}

TEST(Font, ShearSlantsTheOutlineAndTheWidthsAlike) {
    test::PrivateFonts fonts;
    const std::unique_ptr<Font> font = Open(Face("DejaVu Sans"));
    ASSERT_NE(font, nullptr);
    // A 16.16 factor of about 0.34: a point moves right by roughly a third of its height above the
    // baseline, and points on the baseline stay put.
    constexpr int32_t kShear = 22309;
    GlyphOutline outline;
    ASSERT_TRUE(font->GetGlyphOutline('H', kShear, outline));
    // x' = x + 22309/65536 y: the top left corner (201, 1493) moves by 508.2 units.
    EXPECT_EQ(outline.polygons.at(0).start,
              (FixedPoint{201 * kOne + int64_t{kShear} * 1493, 1493 * kOne}));
    // The bottom left corner has y = 0 and does not move, so the left edge stays at 201.
    EXPECT_EQ(outline.glyphOriginX, 201);
    AbcWidths widths;
    ASSERT_TRUE(font->GetAbcWidths('H', kShear, widths));
    EXPECT_EQ(widths.a, 201);
    // The right edge is at 201 + 1138 = 1339, and the shift of 508.2 is rounded up to 509 so that
    // the box encloses the slanted corner. That makes b = 1647.
    EXPECT_EQ(widths.b, 1339 + 509 - 201);  // the box right of the top right corner
    // Shear leaves the advance alone, so c takes up the difference: 1540 - 201 - 1647 = -308, the
    // part of the slanted H that hangs over the next character.
    EXPECT_EQ(widths.a + static_cast<int32_t>(widths.b) + widths.c, 1540);
}

TEST(Font, CharactersKerningAndBlanks) {
    test::PrivateFonts fonts;
    const std::unique_ptr<Font> font = Open(Face("DejaVu Sans"));
    ASSERT_NE(font, nullptr);
    // Windows Latin bytes: 0x80 is the euro sign, 0x81 is unassigned, 0xE9 e acute.
    EXPECT_TRUE(font->HasGlyph(0x80));
    EXPECT_FALSE(font->HasGlyph(0x81));
    EXPECT_TRUE(font->HasGlyph(0xE9));
    GlyphOutline outline;
    // A byte without a glyph is not an error: the call succeeds and gives an empty outline, just
    // as it does for the blank below.
    ASSERT_TRUE(font->GetGlyphOutline(0x81, 0, outline));
    EXPECT_TRUE(outline.polygons.empty());  // the missing glyph's box is no outline
    ASSERT_TRUE(font->GetGlyphOutline(' ', 0, outline));
    EXPECT_TRUE(outline.polygons.empty());
    AbcWidths space;
    ASSERT_TRUE(font->GetAbcWidths(' ', 0, space));
    // A blank has no ink to measure, so only the sum of the three widths, its advance, is checked.
    EXPECT_EQ(space.a + static_cast<int32_t>(space.b) + space.c, 651);

    // Zero also stands for a pair that is not in the list, which is how H and V pass below.
    int32_t av = 0;
    int32_t aa = 0;
    int32_t hv = 0;
    for (const KerningPair& pair : font->GetKerningPairs()) {
        if (pair.first == 'A' && pair.second == 'V') {
            av = pair.amount;
        } else if (pair.first == 'A' && pair.second == 'A') {
            aa = pair.amount;
        } else if (pair.first == 'H' && pair.second == 'V') {
            hv = pair.amount;
        }
    }
    // In font units, 2048 to the em: a negative amount draws the pair together, a positive one
    // moves it apart.
    EXPECT_EQ(av, -131);
    EXPECT_EQ(aa, 57);
    EXPECT_EQ(hv, 0);
}

TEST(Font, BytesThatAreNoTrueTypeFaceAreRefused) {
    const std::string face =
        test::readFile(std::string(VELTO_TEST_DATA) + "/text/OffCurveStart.ttf");
    // From no data at all to a real font of the wrong kind: the bitmap file is intact but has no
    // TrueType outlines.
    const std::string cases[] = {
        "",
        "not a font at all",
        face.substr(0, 12),  // the table directory cut off
        test::readFile(std::string(VELTO_TEST_DATA) + "/text/VeltoBitmap.bdf"),
    };
    for (const std::string& bytes : cases) {
        std::error_code error;
        EXPECT_EQ(Font::FromBytes(bytes, LogFont{}, error), nullptr) << bytes.size();
        EXPECT_TRUE(error);
    }
    // Cut inside the glyph data: the face may open, but no outline read goes past the end.
    std::error_code error;
    const std::unique_ptr<Font> cut = Font::FromBytes(face.substr(0, face.size() - 200), {}, error);
    // Opening and refusing are both accepted; if it opens, the reads must cope with glyphs whose
    // data is gone.
    if (cut != nullptr) {
        GlyphOutline outline;
        AbcWidths widths;
        for (const char c : std::string("HOAV ")) {
            cut->GetGlyphOutline(static_cast<uint8_t>(c), 0, outline);
            cut->GetAbcWidths(static_cast<uint8_t>(c), 0, widths);
        }
        cut->GetKerningPairs();
    }
}

TEST(LogFontTest, TheFaceNameKeeps31Bytes) {
    LogFont logFont;
    // Longer names are cut, not refused: 40 bytes go in and the first 31 come back.
    logFont.SetFaceName(std::string(40, 'x'));
    EXPECT_EQ(logFont.FaceName(), std::string(31, 'x'));
    // A shorter name must leave nothing of the longer one behind it.
    logFont.SetFaceName("Serif");
    EXPECT_EQ(logFont.FaceName(), "Serif");
}

}  // namespace
