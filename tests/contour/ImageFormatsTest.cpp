// Telling the image formats apart, and the resolution each one's header gives.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "contour/ImageKind.h"
#include "contour/ImageResolution.h"

using namespace std::string_literals;

namespace {

// Checks two steps that work on an image's leading bytes: choosing its kind and converter, and
// reading its resolution. Each test is a table of cases run through one loop, with the case's
// label printed on a failure. Small builders assemble headers field by field as byte strings, so a
// case states just the values that matter to it. The resolution test passes the kind in directly
// and therefore does not depend on detection.
TEST(ImageKind, ByFirstBytesAndMacPaintByExtension) {
    struct Case {
        const char* name;
        std::string bytes;
        ImageKind kind;
        const char* converter;
    };
    // The s suffix keeps embedded zero bytes: without it "MM\0*" would end after "MM" and no
    // longer carry the full TIFF signature.
    const Case cases[] = {
        {"a.bmp", "BM\x36\x00"s, ImageKind::kBmp, "bmptopnm"},
        {"a.jpg", "\xFF\xD8\xFF\xE0", ImageKind::kJpeg, "jpegtopnm"},
        {"a.tif", "II*\0"s, ImageKind::kTiff, "tifftopnm"},
        {"a.tif", "MM\0*"s, ImageKind::kTiff, "tifftopnm"},
        {"a.pcx", "\x0A\x05\x01\x08", ImageKind::kPcx, "pcxtoppm"},
        {"A.MAC", std::string(4, '\0'), ImageKind::kMacPaint, "macptopbm"},
        // The content wins over the extension.
        {"bitmap.mac", "BM\x00\x00"s, ImageKind::kBmp, "bmptopnm"},
        {"a.jpg", "BM", ImageKind::kBmp, "bmptopnm"},
        {"a.bmp", "\x89PNG", ImageKind::kUnknown, nullptr},
        {"a.pcx", "\x0A\x09\x01\x08", ImageKind::kUnknown, nullptr},
        {"a.bmp", "", ImageKind::kUnknown, nullptr},
        {"a.mac.txt", "text", ImageKind::kUnknown, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectImageKind(c.name, c.bytes), c.kind) << c.name;
        const char* converter = PnmConverterFor(c.kind);
        // A null converter means that no conversion exists. It is turned into "none" on both sides
        // because a std::string must not be built from a null pointer.
        EXPECT_EQ(converter == nullptr ? std::string("none") : converter,
                  c.converter == nullptr ? std::string("none") : c.converter)
            << c.name;
    }
}

std::string LittleEndian(uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        // The cast keeps the low eight bits of the shifted value, so 282 in two bytes becomes 1A
        // 01. Callers ask for at most four bytes, since shifting a 32-bit value by 32 or more is
        // undefined.
        text.push_back(static_cast<char>(value >> (8 * i)));
    }
    return text;
}

std::string BigEndian(uint32_t value, int bytes) {
    std::string text;
    for (int i = bytes - 1; i >= 0; --i) {
        text.push_back(static_cast<char>(value >> (8 * i)));
    }
    return text;
}

// The fields always fill 54 bytes, 14 for the file header and 40 for the info header. A different
// infoSize changes just the size field, not the layout. The resolutions stand at offsets 38 and
// 42, so cutting the text to 40 bytes ends it inside the horizontal one.
std::string BmpHeader(uint32_t infoSize, int32_t xPerMetre, int32_t yPerMetre) {
    return "BM" + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) +
           LittleEndian(infoSize, 4) + LittleEndian(10, 4) + LittleEndian(10, 4) +
           LittleEndian(1, 2) + LittleEndian(24, 2) + LittleEndian(0, 4) + LittleEndian(0, 4) +
           LittleEndian(static_cast<uint32_t>(xPerMetre), 4) +
           LittleEndian(static_cast<uint32_t>(yPerMetre), 4) + std::string(8, '\0');
}

std::string Jfif(uint32_t units, uint32_t x, uint32_t y) {
    // The length 16 counts itself and all that follows up to the next marker: 2 + 5 + 2 + 1 + 2 +
    // 2 + 2. The explicit 5 keeps the zero byte that ends the identifier.
    return std::string("\xFF\xD8") + "\xFF\xE0" + BigEndian(16, 2) + std::string("JFIF\0", 5) +
           BigEndian(0x0102, 2) + BigEndian(units, 1) + BigEndian(x, 2) + BigEndian(y, 2) +
           BigEndian(0, 2) + "\xFF\xDA";
}

// A little- or big-endian TIFF whose first directory holds the resolution tags.
std::string Tiff(bool bigEndian, uint32_t x, uint32_t y, uint32_t unit) {
    auto n = [bigEndian](uint32_t value, int bytes) {
        return bigEndian ? BigEndian(value, bytes) : LittleEndian(value, bytes);
    };
    std::string text = (bigEndian ? "MM\0*"s : "II*\0"s) + n(8, 4);
    // Directory at 8: three entries of 12 bytes, then the next-directory offset; the
    // rationals behind it at 50 and 58.
    text += n(3, 2);
    text += n(282, 2) + n(5, 2) + n(1, 4) + n(50, 4);
    text += n(283, 2) + n(5, 2) + n(1, 4) + n(58, 4);
    // The unit is a two-byte value in a four-byte field. It comes first and the padding after it,
    // in either byte order.
    text += n(296, 2) + n(3, 2) + n(1, 4) + n(unit, 2) + n(0, 2);
    text += n(0, 4);
    // The vertical value is stored as y * 2 over 2, so a reader that ignored the denominator would
    // return 600 instead of 300.
    text += n(x, 4) + n(1, 4) + n(y * 2, 4) + n(2, 4);
    return text;
}

std::string Pcx(uint32_t x, uint32_t y) {
    // The resolutions stand at offsets 12 and 14, and the zeros fill the header to 128 bytes.
    return std::string("\x0A\x05\x01\x08", 4) + std::string(8, '\0') + LittleEndian(x, 2) +
           LittleEndian(y, 2) + std::string(112, '\0');
}

TEST(ImageResolution, FromEachHeader) {
    struct Case {
        const char* what;
        ImageKind kind;
        std::string bytes;
        double x;
        double y;
    };
    // BMP counts pixels per metre, so 11811 * 0.0254 gives 299.9994; 100 per centimetre gives 254.
    // Where the header yields no usable resolution, 72 is expected on both axes: the negative BMP
    // case drops its valid vertical value too.
    const Case cases[] = {
        {"bmp 300 dpi", ImageKind::kBmp, BmpHeader(40, 11811, 11811), 299.9994, 299.9994},
        {"bmp unequal", ImageKind::kBmp, BmpHeader(124, 3937, 7874), 99.9998, 199.9996},
        {"bmp none", ImageKind::kBmp, BmpHeader(40, 0, 0), 72, 72},
        {"bmp negative", ImageKind::kBmp, BmpHeader(40, -100, 3937), 72, 72},
        {"bmp os2 header", ImageKind::kBmp, BmpHeader(12, 11811, 11811), 72, 72},
        {"bmp cut short", ImageKind::kBmp, BmpHeader(40, 11811, 11811).substr(0, 40), 72, 72},
        {"jfif dpi", ImageKind::kJpeg, Jfif(1, 300, 150), 300, 150},
        {"jfif per cm", ImageKind::kJpeg, Jfif(2, 100, 100), 254, 254},
        {"jfif aspect only", ImageKind::kJpeg, Jfif(0, 1, 1), 72, 72},
        {"jpeg without jfif", ImageKind::kJpeg, "\xFF\xD8\xFF\xDA", 72, 72},
        {"tiff little-endian", ImageKind::kTiff, Tiff(false, 400, 300, 2), 400, 300},
        {"tiff big-endian", ImageKind::kTiff, Tiff(true, 400, 300, 2), 400, 300},
        {"tiff per cm", ImageKind::kTiff, Tiff(false, 100, 100, 3), 254, 254},
        {"tiff no unit", ImageKind::kTiff, Tiff(false, 400, 300, 1), 72, 72},
        {"tiff cut short", ImageKind::kTiff, Tiff(false, 400, 300, 2).substr(0, 30), 72, 72},
        {"pcx", ImageKind::kPcx, Pcx(150, 150), 150, 150},
        {"pcx none", ImageKind::kPcx, Pcx(0, 0), 72, 72},
        {"pcx beyond reason", ImageKind::kPcx, Pcx(65535, 65535) + "", 65535, 65535},
        {"macpaint", ImageKind::kMacPaint, std::string(640, '\0'), 72, 72},
    };
    for (const Case& c : cases) {
        std::istringstream file(c.bytes);
        ImageResolution resolution = ReadImageResolution(c.kind, file);
        // The tolerance absorbs rounding in the unit conversions, yet is narrow enough to tell
        // 299.9994 from 300.1.
        EXPECT_NEAR(resolution.x, c.x, 0.001) << c.what;
        EXPECT_NEAR(resolution.y, c.y, 0.001) << c.what;
    }
}

}  // namespace
