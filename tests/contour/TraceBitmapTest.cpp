// PNM pictures into the two-level bitmap, and tracing it into the editor's script dialect.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "contour/ContourTracer.h"
#include "contour/TraceBitmap.h"

namespace {

// The bitmap as rows of "#" (drawing) and "." from the top.
std::string Picture(const TraceBitmap& bitmap) {
    // Each row ends in a newline, the last one too, so the expected pictures must do the same.
    std::string text;
    for (int32_t row = 0; row < bitmap.Height(); ++row) {
        for (int32_t column = 0; column < bitmap.Width(); ++column) {
            text += bitmap.IsDrawing(column, row) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

TEST(ReadPnm, EveryFormatDarkerThanHalfIsDrawing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* picture;
    };
    // Raw cases give their length explicitly because a zero byte would otherwise end the string.
    // Raw bitmap rows start on a byte boundary: ten pixels take two bytes, so C0 40 reads as
    // 11000000 01 and the last six bits are padding. A grey of exactly half, 5 of 10, is
    // background; with a maximum of 255, 7F is drawing and 80 is not.
    const Case cases[] = {
        {"plain bitmap", "P1\n# comment\n3 2\n1 0 1\n011\n", "#.#\n.##\n"},
        {"plain grey", "P2 3 2 10\n0 5 4\n10 9 6", "#.#\n...\n"},
        {"plain colour", "P3 2 1 255\n255 0 0  0 0 255\n", "##\n"},
        {"raw bitmap", std::string("P4\n10 2\n\xC0\x40\x00\x80", 12), "##.......#\n........#.\n"},
        {"raw grey", std::string("P5 3 1 255\n\x00\x80\x7F", 14), "#.#\n"},
        {"raw grey 16 bit", std::string("P5 2 1 65535\n\x7F\xFF\x80\x00", 17), "#.\n"},
        {"raw colour", std::string("P6 2 1 255\n\xFF\xFF\xFF\x20\x40\x60", 17), ".#\n"},
        // Green weighs most: bright green is background, bright blue drawing.
        {"luminance", std::string("P6 2 1 255\n\x00\xFF\x00\x00\x00\xFF", 17), ".#\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        TraceBitmap bitmap;
        std::string error;
        // A refused picture leaves nothing to compare, so the test stops here and prints the
        // reader's own message.
        ASSERT_TRUE(ReadPnm(in, bitmap, error)) << c.what << ": " << error;
        EXPECT_EQ(Picture(bitmap), c.picture) << c.what;
    }
}

TEST(ReadPnm, DamagedPicturesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The size message also covers a maximum value above 65535, which is why a 1x1 picture is
    // reported that way. 65536 x 65536 is 2^32 pixels, a product that would wrap to 0 in 32 bits.
    // The raw case cut short needs 16 bytes and has three.
    const Case cases[] = {
        {"empty", "", "not a PNM picture"},
        {"other format", "P7\nWIDTH 2\n", "not a PNM picture"},
        {"no size", "P5\n", "damaged PNM header"},
        {"huge number", "P5 99999999999 1 255\n", "damaged PNM header"},
        {"zero width", "P5 0 1 255\n", "picture size not supported: 0x1"},
        {"too many pixels", "P4 65536 65536\n", "picture size not supported: 65536x65536"},
        {"maxval", "P5 1 1 70000\n", "picture size not supported: 1x1"},
        {"cut short", "P5 4 4 255\nabc", "PNM picture cut short"},
        {"plain cut short", "P2 2 2 255\n1 2 3", "PNM picture cut short"},
        {"plain bitmap junk", "P1 2 1\n1 x", "PNM picture cut short"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        TraceBitmap bitmap;
        std::string error;
        // A failed expectation does not stop the loop, so one run reports every case that goes
        // wrong.
        EXPECT_FALSE(ReadPnm(in, bitmap, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(TraceToIllustrator, SquareAtTheImagesResolution) {
    // A 4 x 4 drawing square at pixels 2..5 of an 8 x 8 picture: its outline runs from 2 to 6
    // in pixel units, y upwards.
    TraceBitmap bitmap(8, 8);
    // Rows count from the top while the output's y runs upward. With a height of 8, the edges 2
    // and 6 swap places, so the outline still spans 2 to 6.
    for (int32_t row = 2; row < 6; ++row) {
        for (int32_t column = 2; column < 6; ++column) {
            bitmap.SetDrawing(column, row);
        }
    }
    ImageResolution resolution;
    resolution.x = 144.0;  // a pixel is half a point across
    // Unequal resolutions show that each axis is scaled by its own: 8 pixels become 4 points
    // across and 8 points up, the bounding box expected below.
    resolution.y = 72.0;
    std::string text;
    std::string error;
    ASSERT_TRUE(TraceToIllustrator(bitmap, resolution, text, error)) << error;
    EXPECT_TRUE(
        text.starts_with("%!PS-Adobe-3.0 EPSF-3.0\n"
                         "%%Creator: Pendrax PS2Velto\n"
                         "%%BoundingBox: 0 0 4 8\n"
                         "%%EndComments\n"
                         "%%EndSetup\n"
                         "0 g\n"))
        << text;
    // The path is closed and filled before the trailer, with nothing drawn after it.
    EXPECT_TRUE(text.ends_with("h\nF\n%%Trailer\n")) << text;
    // Every coordinate in hundredths of a point within the square's outline.
    std::istringstream lines(text);
    std::string line;
    int subpaths = 0;
    while (std::getline(lines, line)) {
        if (line.ends_with(" m")) {
            ++subpaths;
        }
        if (line.ends_with(" m") || line.ends_with(" l") || line.ends_with(" c")) {
            std::istringstream numbers(line);
            double x = 0;
            double y = 0;
            // Reads coordinate pairs until the operator letter fails to parse as a number. A curve
            // line holds three pairs, so its control points are held to the outline as well.
            while (numbers >> x >> y) {
                // Pixel edges 2 and 6 lie at 1 and 3 points across, hence 100 to 300; upward they
                // lie at 2 and 6 points, hence 200 to 600.
                EXPECT_GE(x, 100) << line;
                EXPECT_LE(x, 300) << line;
                EXPECT_GE(y, 200) << line;
                EXPECT_LE(y, 600) << line;
            }
        }
    }
    // A solid square has one outline and no hole. This count also proves that the loop found a
    // path to check.
    EXPECT_EQ(subpaths, 1);
}

TEST(TraceToIllustrator, EmptyPictureHasNoPaths) {
    TraceBitmap bitmap(5, 5);
    std::string text;
    std::string error;
    // With nothing to trace the call still succeeds. The default resolution maps a pixel to a
    // point, so five pixels give a box of 5, and no path or fill operator follows the colour.
    ASSERT_TRUE(TraceToIllustrator(bitmap, ImageResolution{}, text, error));
    EXPECT_EQ(text,
              "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pendrax PS2Velto\n%%BoundingBox: 0 0 5 5\n"
              "%%EndComments\n%%EndSetup\n0 g\n%%Trailer\n");
}

}  // namespace
