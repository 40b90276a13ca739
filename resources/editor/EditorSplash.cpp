// The splash window's picture (bitmap 102, 602 x 452): a printed sheet with its registration
// marks and the cut line round the print, the program's name, and the web address at x 332 to
// 509, y 380 to 391, where a click on the window opens the web page. Drawn here, pixel by
// pixel, with a small font of our own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

// The size is fixed, and the positions further down are absolute pixels within it. A new size
// therefore does not scale the drawing; each shape has to be placed again.
constexpr int32_t kWidth = 602;
constexpr int32_t kHeight = 452;

// Where the web address lies in the picture (its click area).
constexpr int32_t kAddressLeft = 332;
// The last column of the area. The text starts two pixels in, at 334, and n characters take 6n - 1
// pixels, so an address of up to 29 characters stays inside: 334 + 173 = 507.
constexpr int32_t kAddressRight = 509;
// The nine font rows cover y 380 to 388 and the underline lies at 390, which keeps both within the
// area's last row, 391.
constexpr int32_t kAddressTop = 380;

// Colours are 0xAARRGGBB with the alpha byte at FF for opaque. kPrint, for example, is red F0,
// green A0, blue 30. DrawBackground puts its colours together in the same layout.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kShadow = 0xFF9AA6B4u;
constexpr uint32_t kSheetEdge = 0xFF7C8794u;
constexpr uint32_t kPrint = 0xFFF0A030u;
constexpr uint32_t kPrintCentre = 0xFFD0502Au;
constexpr uint32_t kCutLine = 0xFFC8207Au;
constexpr uint32_t kNavy = 0xFF1E3A6Au;
constexpr uint32_t kLink = 0xFF1F4FC0u;
constexpr uint32_t kAccent = 0xFF5A7FB0u;

// One glyph of the small font: 5 pixels wide, 9 rows (the body from row 0 to 6, descenders
// in rows 7 and 8).
struct Glyph {
    // Matched exactly. The font has small letters, digits and the signs . - / : but no capitals
    // and no space.
    char c;
    // A '#' is a set pixel. Each string must be exactly kGlyphWidth characters long, because Text
    // reads that many columns without checking the length.
    std::array<std::string_view, 9> rows;
};

constexpr int32_t kGlyphWidth = 5;
// One more than the glyph width, which leaves an empty column between characters.
constexpr int32_t kGlyphAdvance = 6;

// clang-format off
constexpr std::array kGlyphs = {
    Glyph{'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####", "     ", "     "}},
    Glyph{'b', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#### ", "     ", "     "}},
    Glyph{'c', {"     ", "     ", " ### ", "#    ", "#    ", "#    ", " ### ", "     ", "     "}},
    Glyph{'d', {"    #", "    #", " ## #", "#  ##", "#   #", "#   #", " ####", "     ", "     "}},
    Glyph{'e', {"     ", "     ", " ### ", "#   #", "#####", "#    ", " ### ", "     ", "     "}},
    Glyph{'f', {"  ## ", " #   ", "#### ", " #   ", " #   ", " #   ", " #   ", "     ", "     "}},
    Glyph{'g', {"     ", "     ", " ####", "#   #", "#   #", "#   #", " ####", "    #", " ### "}},
    Glyph{'h', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #", "     ", "     "}},
    Glyph{'i', {"  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### ", "     ", "     "}},
    Glyph{'j', {"   # ", "     ", "  ## ", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    Glyph{'k', {"#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "     ", "     "}},
    Glyph{'l', {" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### ", "     ", "     "}},
    Glyph{'m', {"     ", "     ", "## # ", "# # #", "# # #", "# # #", "# # #", "     ", "     "}},
    Glyph{'n', {"     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #", "     ", "     "}},
    Glyph{'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### ", "     ", "     "}},
    Glyph{'p', {"     ", "     ", "#### ", "#   #", "#   #", "#   #", "#### ", "#    ", "#    "}},
    Glyph{'q', {"     ", "     ", " ####", "#   #", "#   #", "#   #", " ####", "    #", "    #"}},
    Glyph{'r', {"     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    ", "     ", "     "}},
    Glyph{'s', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### ", "     ", "     "}},
    Glyph{'t', {" #   ", " #   ", "#### ", " #   ", " #   ", " #  #", "  ## ", "     ", "     "}},
    Glyph{'u', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #", "     ", "     "}},
    Glyph{'v', {"     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  ", "     ", "     "}},
    Glyph{'w', {"     ", "     ", "#   #", "#   #", "# # #", "# # #", " # # ", "     ", "     "}},
    Glyph{'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #", "     ", "     "}},
    Glyph{'y', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #", "    #", " ### "}},
    Glyph{'z', {"     ", "     ", "#####", "   # ", "  #  ", " #   ", "#####", "     ", "     "}},
    Glyph{'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### ", "     ", "     "}},
    Glyph{'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### ", "     ", "     "}},
    Glyph{'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####", "     ", "     "}},
    Glyph{'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### ", "     ", "     "}},
    Glyph{'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # ", "     ", "     "}},
    Glyph{'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### ", "     ", "     "}},
    Glyph{'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### ", "     ", "     "}},
    Glyph{'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   ", "     ", "     "}},
    Glyph{'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### ", "     ", "     "}},
    Glyph{'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  ", "     ", "     "}},
    Glyph{'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  ", "     ", "     "}},
    Glyph{'-', {"     ", "     ", "     ", "     ", " ### ", "     ", "     ", "     ", "     "}},
    Glyph{'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    ", "     ", "     "}},
    Glyph{':', {"     ", "     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     ", "     "}},
};
// clang-format on

const Glyph* FindGlyph(char c) {
    // A linear search is enough for forty glyphs and a few short texts. The pointer refers to the
    // constant table, so it stays valid for the whole run.
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.c == c) {
            return &glyph;
        }
    }
    // Null tells Text to draw nothing for this character but still move on, which is how a space
    // comes out.
    return nullptr;
}

// Draws shapes straight into the pixels of a picture it does not own. The shapes all end in Pixel,
// which does the clipping, so they may reach over the edge. Coordinates start at the top left, and
// right and bottom are inclusive. The picture's width, height and pixel buffer must be set, and
// agree, before anything is drawn.
class Canvas {
public:
    explicit Canvas(ui::IconResource& picture) : picture_(picture) {}

    void Pixel(int32_t x, int32_t y, uint32_t color) {
        // The test has to come before the conversion to size_t, where a negative coordinate would
        // turn into a huge index.
        if (x < 0 || x >= picture_.width || y < 0 || y >= picture_.height) {
            return;
        }
        // Rows are stored one after another from the top: with a width of 602, the point (334,
        // 380) has the index 380 * 602 + 334 = 229094.
        picture_.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture_.width) +
                        static_cast<size_t>(x)] = color;
    }
    // Both ends are filled, so 334 to 568 is 235 pixels wide and equal ends give a single line. If
    // right is less than left, or bottom less than top, nothing is drawn.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                Pixel(x, y, color);
            }
        }
    }
    // Four lines, one pixel thick, lying inside the given bounds. The corners are painted twice,
    // which makes no difference with an opaque colour.
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
        Fill(left, top, right, top, color);
        Fill(left, bottom, right, bottom, color);
        Fill(left, top, left, bottom, color);
        Fill(right, top, right, bottom, color);
    }
    void Disc(int32_t cx, int32_t cy, int32_t radius, uint32_t color) {
        for (int32_t y = -radius; y <= radius; ++y) {
            for (int32_t x = -radius; x <= radius; ++x) {
                // Comparing squares keeps this in whole numbers. The centre pixel counts too, so a
                // radius of 6 gives a disc 13 pixels across.
                if (x * x + y * y <= radius * radius) {
                    Pixel(cx + x, cy + y, color);
                }
            }
        }
    }
    // A ring two pixels wide, drawn in dashes of dash degrees with gaps as long.
    void DashedRing(int32_t cx, int32_t cy, int32_t radius, int32_t dash, uint32_t color) {
        // The ring reaches one pixel beyond the radius, so the square searched is one pixel larger
        // on each side.
        for (int32_t y = -radius - 1; y <= radius + 1; ++y) {
            for (int32_t x = -radius - 1; x <= radius + 1; ++x) {
                const double distance = std::hypot(double(x), double(y));
                // Keeps the pixels whose distance is within one of the radius: 89 to 91 for the
                // cut line's radius of 90.
                if (std::abs(distance - radius) > 1.0) {
                    continue;
                }
                const double degrees = std::atan2(double(y), double(x)) * 180.0 / std::numbers::pi;
                // Adding 180 turns the angle into 0 to 360, so the step is never negative and the
                // parity test holds all round. With a dash of 6 there are 60 steps, 30 drawn and
                // 30 left out. Exactly 360 gives step 60, which is even and joins the dash of step
                // 0. The dash must be positive, and 360 / dash should be even for the pattern to
                // close.
                const auto step = static_cast<int32_t>(std::floor((degrees + 180.0) / dash));
                if (step % 2 == 0) {
                    Pixel(cx + x, cy + y, color);
                }
            }
        }
    }
    // Text in the small font, each font pixel a square of scale pixels; returns its width.
    int32_t Text(int32_t left, int32_t top, std::string_view text, int32_t scale, uint32_t color) {
        int32_t x = left;
        for (char c : text) {
            // A character without a glyph is skipped here but still advances x below, as the
            // spaces in "print and cut" do.
            if (const Glyph* glyph = FindGlyph(c)) {
                for (int32_t row = 0; row < static_cast<int32_t>(glyph->rows.size()); ++row) {
                    for (int32_t column = 0; column < kGlyphWidth; ++column) {
                        if (glyph->rows[static_cast<size_t>(row)][static_cast<size_t>(column)] ==
                            '#') {
                            // The -1 is needed because Fill includes its last column and row. At
                            // scale 8, column 1 of a glyph at 334 covers x 342 to 349, and column
                            // 2 begins at 350.
                            Fill(x + column * scale, top + row * scale,
                                 x + (column + 1) * scale - 1, top + (row + 1) * scale - 1, color);
                        }
                    }
                }
            }
            x += kGlyphAdvance * scale;
        }
        // Five characters at scale 8 give 5 * 48 - 8 = 232. Empty text gives -scale, so a caller
        // must not take the result as a width without having text.
        return x - left - scale;  // no gap after the last glyph
    }

private:
    // Borrowed: the picture must outlive the canvas.
    ui::IconResource& picture_;
};

// A light sky from top to bottom.
void DrawBackground(Canvas& canvas) {
    for (int32_t y = 0; y < kHeight; ++y) {
        // Blends one channel from its top value to its bottom value. The sum is signed because the
        // channels get darker downwards: red at y 226 is 238 + (-32 * 226 / 452) = 222. The cast
        // comes last, when the result is positive again.
        const auto shade = [y](int32_t top, int32_t bottom) {
            return static_cast<uint32_t>(top + (bottom - top) * y / kHeight);
        };
        // The shifts bind tighter than the ors. Each shade stays below 256, so the channels cannot
        // run into one another; the top row is 0xFFEEF4FC.
        const uint32_t color =
            0xFF000000u | shade(238, 206) << 16 | shade(244, 222) << 8 | shade(252, 240);
        canvas.Fill(0, y, kWidth - 1, y, color);
    }
    // Comes after the rows, which run the full width and would cover the frame.
    canvas.Frame(0, 0, kWidth - 1, kHeight - 1, kAccent);
}

// The printed sheet: its four registration marks, the print and the cut line round it.
void DrawSheet(Canvas& canvas) {
    constexpr int32_t kLeft = 48;
    constexpr int32_t kTop = 48;
    constexpr int32_t kRight = 292;
    constexpr int32_t kBottom = 340;
    // The shadow is painted first and shifted by 6, so the sheet leaves only a strip of it visible
    // at the right and below.
    canvas.Fill(kLeft + 6, kTop + 6, kRight + 6, kBottom + 6, kShadow);
    canvas.Fill(kLeft, kTop, kRight, kBottom, kWhite);
    canvas.Frame(kLeft, kTop, kRight, kBottom, kSheetEdge);
    constexpr int32_t kInset = 18;
    constexpr int32_t kMarkRadius = 6;
    // Gives centres at x 66 and 274, y 66 and 322, each the same inset from its corner.
    for (const int32_t x : {kLeft + kInset, kRight - kInset}) {
        for (const int32_t y : {kTop + kInset, kBottom - kInset}) {
            canvas.Disc(x, y, kMarkRadius, kBlack);
        }
    }
    constexpr int32_t kCentreX = (kLeft + kRight) / 2;
    constexpr int32_t kCentreY = (kTop + kBottom) / 2;
    // From here on the order matters: the small disc lies on the large one, and the knife is
    // painted over the ring. The print's radius of 78 leaves a margin inside the cut line at 90.
    canvas.Disc(kCentreX, kCentreY, 78, kPrint);
    canvas.Disc(kCentreX, kCentreY, 36, kPrintCentre);
    canvas.DashedRing(kCentreX, kCentreY, 90, 6, kCutLine);
    // The knife on the cut line, at its top, its point down.
    constexpr int32_t kKnifeRows = 14;
    for (int32_t row = 0; row < kKnifeRows; ++row) {
        // Whole-number division narrows the blade every second row: half is 6 in the first row, 13
        // pixels wide, and 0 in the last two, which form the point.
        const int32_t half = (kKnifeRows - 1 - row) / 2;
        // Places the last row exactly on the ring's radius: the rows run from y 91 to 104, and 104
        // is 194 - 90.
        const int32_t y = kCentreY - 90 - kKnifeRows + 1 + row;
        canvas.Fill(kCentreX - half, y, kCentreX + half, y, kNavy);
    }
}

// The texts must keep to the font's characters; a capital letter would leave a gap. The name is
// 232 pixels wide at scale 8 and ends at x 565, near the end of the rule drawn at 360.
void DrawName(Canvas& canvas) {
    canvas.Text(334, 96, "velto", 8, kNavy);
    canvas.Text(338, 186, "print and cut", 2, kAccent);
    canvas.Fill(334, 360, 568, 361, kAccent);
}

// The web address, left-aligned in its click area and underlined as a link.
void DrawWebAddress(Canvas& canvas) {
    const int32_t width = canvas.Text(kAddressLeft + 2, kAddressTop, kDefaultWebAddress, 1, kLink);
    // The underline follows the length of the text but stops at the click area. The present
    // address has 15 characters, so its width is 89 and the line ends at 334 + 89 = 423.
    const int32_t right = std::min(kAddressLeft + 2 + width, kAddressRight);
    // Ten rows down is below the descenders, which end in row 8, with one free row between.
    canvas.Fill(kAddressLeft + 2, kAddressTop + 10, right, kAddressTop + 10, kLink);
}

}  // namespace

// Builds the picture anew on each call and returns it by value. The parts are painted from back to
// front, so DrawBackground must come first: it covers every pixel.
ui::IconResource EditorSplashBitmap() {
    ui::IconResource picture;
    picture.id = editor_ids::kBitmapSplash;
    picture.width = kWidth;
    picture.height = kHeight;
    // This gives the buffer its size of 602 * 452 = 272104 pixels, which Canvas relies on; the
    // white itself is painted over. One factor is widened first so that the product is formed in
    // size_t.
    picture.pixels.assign(static_cast<size_t>(kWidth) * kHeight, kWhite);
    Canvas canvas(picture);
    DrawBackground(canvas);
    DrawSheet(canvas);
    DrawName(canvas);
    DrawWebAddress(canvas);
    return picture;
}

}  // namespace resources
