// Telling the image formats apart, and the resolution each one's header gives.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "contour/ImageKind.h"
#include "contour/ImageResolution.h"

namespace {

TEST(ImageKind, ByFirstBytesAndMacPaintByExtension) {
    struct Case {
        const char* name;
        std::string bytes;
        ImageKind kind;
        const char* converter;
    };
    const Case cases[] = {
        {"a.bmp", "BM\x36\x00", ImageKind::kBmp, "bmptopnm"},
        {"a.jpg", "\xFF\xD8\xFF\xE0", ImageKind::kJpeg, "jpegtopnm"},
        {"a.tif", std::string("II*\0", 4), ImageKind::kTiff, "tifftopnm"},
        {"a.tif", std::string("MM\0*", 4), ImageKind::kTiff, "tifftopnm"},
        {"a.pcx", "\x0A\x05\x01\x08", ImageKind::kPcx, "pcxtoppm"},
        {"A.MAC", std::string(4, '\0'), ImageKind::kMacPaint, "macptopbm"},
        // The content wins over the extension.
        {"bitmap.mac", "BM\x00\x00", ImageKind::kBmp, "bmptopnm"},
        {"a.jpg", "BM", ImageKind::kBmp, "bmptopnm"},
        {"a.bmp", "\x89PNG", ImageKind::kUnknown, nullptr},
        {"a.pcx", "\x0A\x09\x01\x08", ImageKind::kUnknown, nullptr},
        {"a.bmp", "", ImageKind::kUnknown, nullptr},
        {"a.mac.txt", "text", ImageKind::kUnknown, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectImageKind(c.name, c.bytes), c.kind) << c.name;
        const char* converter = PnmConverterFor(c.kind);
        EXPECT_EQ(converter == nullptr ? std::string("none") : converter,
                  c.converter == nullptr ? std::string("none") : c.converter)
            << c.name;
    }
}

std::string le(uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text.push_back(static_cast<char>(value >> (8 * i)));
    }
    return text;
}

std::string be(uint32_t value, int bytes) {
    std::string text;
    for (int i = bytes - 1; i >= 0; --i) {
        text.push_back(static_cast<char>(value >> (8 * i)));
    }
    return text;
}

std::string bmpHeader(uint32_t infoSize, int32_t xPerMetre, int32_t yPerMetre) {
    return "BM" + le(0, 4) + le(0, 4) + le(54, 4) + le(infoSize, 4) + le(10, 4) + le(10, 4) +
           le(1, 2) + le(24, 2) + le(0, 4) + le(0, 4) + le(static_cast<uint32_t>(xPerMetre), 4) +
           le(static_cast<uint32_t>(yPerMetre), 4) + std::string(8, '\0');
}

std::string jfif(uint32_t units, uint32_t x, uint32_t y) {
    return std::string("\xFF\xD8") + "\xFF\xE0" + be(16, 2) + std::string("JFIF\0", 5) +
           be(0x0102, 2) + be(units, 1) + be(x, 2) + be(y, 2) + be(0, 2) + "\xFF\xDA";
}

// A little- or big-endian TIFF whose first directory holds the resolution tags.
std::string tiff(bool bigEndian, uint32_t x, uint32_t y, uint32_t unit) {
    auto n = [bigEndian](uint32_t value, int bytes) {
        return bigEndian ? be(value, bytes) : le(value, bytes);
    };
    std::string text = (bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4)) + n(8, 4);
    // Directory at 8: three entries of 12 bytes, then the next-directory offset; the
    // rationals behind it at 50 and 58.
    text += n(3, 2);
    text += n(282, 2) + n(5, 2) + n(1, 4) + n(50, 4);
    text += n(283, 2) + n(5, 2) + n(1, 4) + n(58, 4);
    text += n(296, 2) + n(3, 2) + n(1, 4) + n(unit, 2) + n(0, 2);
    text += n(0, 4);
    text += n(x, 4) + n(1, 4) + n(y * 2, 4) + n(2, 4);
    return text;
}

std::string pcx(uint32_t x, uint32_t y) {
    return std::string("\x0A\x05\x01\x08", 4) + std::string(8, '\0') + le(x, 2) + le(y, 2) +
           std::string(112, '\0');
}

TEST(ImageResolution, FromEachHeader) {
    struct Case {
        const char* what;
        ImageKind kind;
        std::string bytes;
        double x;
        double y;
    };
    const Case cases[] = {
        {"bmp 300 dpi", ImageKind::kBmp, bmpHeader(40, 11811, 11811), 299.9994, 299.9994},
        {"bmp unequal", ImageKind::kBmp, bmpHeader(124, 3937, 7874), 99.9998, 199.9996},
        {"bmp none", ImageKind::kBmp, bmpHeader(40, 0, 0), 72, 72},
        {"bmp negative", ImageKind::kBmp, bmpHeader(40, -100, 3937), 72, 72},
        {"bmp os2 header", ImageKind::kBmp, bmpHeader(12, 11811, 11811), 72, 72},
        {"bmp cut short", ImageKind::kBmp, bmpHeader(40, 11811, 11811).substr(0, 40), 72, 72},
        {"jfif dpi", ImageKind::kJpeg, jfif(1, 300, 150), 300, 150},
        {"jfif per cm", ImageKind::kJpeg, jfif(2, 100, 100), 254, 254},
        {"jfif aspect only", ImageKind::kJpeg, jfif(0, 1, 1), 72, 72},
        {"jpeg without jfif", ImageKind::kJpeg, "\xFF\xD8\xFF\xDA", 72, 72},
        {"tiff little-endian", ImageKind::kTiff, tiff(false, 400, 300, 2), 400, 300},
        {"tiff big-endian", ImageKind::kTiff, tiff(true, 400, 300, 2), 400, 300},
        {"tiff per cm", ImageKind::kTiff, tiff(false, 100, 100, 3), 254, 254},
        {"tiff no unit", ImageKind::kTiff, tiff(false, 400, 300, 1), 72, 72},
        {"tiff cut short", ImageKind::kTiff, tiff(false, 400, 300, 2).substr(0, 30), 72, 72},
        {"pcx", ImageKind::kPcx, pcx(150, 150), 150, 150},
        {"pcx none", ImageKind::kPcx, pcx(0, 0), 72, 72},
        {"pcx beyond reason", ImageKind::kPcx, pcx(65535, 65535) + "", 65535, 65535},
        {"macpaint", ImageKind::kMacPaint, std::string(640, '\0'), 72, 72},
    };
    for (const Case& c : cases) {
        std::istringstream file(c.bytes);
        ImageResolution resolution = ReadImageResolution(c.kind, file);
        EXPECT_NEAR(resolution.x, c.x, 0.001) << c.what;
        EXPECT_NEAR(resolution.y, c.y, 0.001) << c.what;
    }
}

}  // namespace
