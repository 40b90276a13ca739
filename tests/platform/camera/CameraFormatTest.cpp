// The video format a value names: a known name, or a format file whose damage is told.
#include "platform/camera/CameraFormat.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/camera/CameraError.h"
#include "tests/support/TempFolder.h"

namespace {

// Each value goes through ResolveCameraFormat with a format that already holds something, so the
// table checks the result and also what happens to the caller's format on both outcomes.
TEST(CameraFormat, NamesOpenByNameAndOthersFail) {
    struct Case {
        const char* value;
        bool opens;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"", true, 640, 480},      // no value: NTSC
        {"NTSC", true, 640, 480},  // the default
        {"PAL", true, 768, 576},   //
        {"SECAM", false, 0, 0},    // not a format we know
        {"ntsc ", false, 0, 0},    // names are taken as they are
        {"RS-170", false, 0, 0},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CameraFormat format;
        // The mark "kept" tells the two outcomes apart: a known name has to replace the whole
        // format, which empties the device, while a refused one has to leave the caller's format
        // as it was.
        format.device = "kept";
        std::error_code error;
        std::string text;
        EXPECT_EQ(ResolveCameraFormat(c.value, format, error, text), c.opens);
        if (c.opens) {
            EXPECT_FALSE(error);
            EXPECT_EQ(format.width, c.width);
            EXPECT_EQ(format.height, c.height);
            EXPECT_EQ(format.device, "");
        } else {
            EXPECT_EQ(error, CameraError::UnknownVideoFormat);
            EXPECT_NE(text.find("unknown video format"), std::string::npos) << text;
            EXPECT_EQ(format.device, "kept");
        }
    }
}

TEST(CameraFormat, FileLinesAreReadOrTheirDamageNamed) {
    struct Case {
        const char* bytes;
        int32_t width;      // read, or 0 when refused
        const char* cause;  // part of the text when refused
    };
    // The cases meet at the edges: 8192 is the largest side taken and 8193 is refused, as are 0
    // and negative numbers. The second case puts a comment, blanks around the name and value,
    // mixed case, a CR and a last line without a line end into one file that still reads. Lines
    // count from 1, comments and blank ones included, and a missing name is told without a line
    // number.
    const Case cases[] = {
        {"Width=1024\nHeight=768\n", 1024, ""},
        {"# comment\n\n ; another\n  HEIGHT = 768 \r\nwidth=1000", 1000, ""},
        {"Width=8192\nHeight=8192\n", 8192, ""},
        {"Width=8193\nHeight=768\n", 0, "line 1: Width must be a whole number"},
        {"Width=1024\nHeight=0\n", 0, "line 2: Height must be"},
        {"Width=-5\nHeight=10\n", 0, "line 1"},
        {"Width=12x\nHeight=10\n", 0, "line 1"},
        {"Width=99999999999999\nHeight=10\n", 0, "line 1"},
        {"Width=\nHeight=10\n", 0, "line 1"},
        {"Width=1024\n", 0, "no Height line"},
        {"Height=768\nDevice=/dev/video2\n", 0, "no Width line"},
        {"", 0, "no Width line"},
        {"Width=1024\nHeight=768\nFrames=2\n", 0, "line 3: unknown name \"Frames\""},
        {"Width 1024\n", 0, "line 1: not a \"Name=value\" line"},
        {"Width=10\nHeight=10\n\x01", 0, "not a text file"},
        {"Width=10\nHeight=10\n\x7f", 0, "not a text file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CameraFormat format;
        std::string text;
        // A width of 0 in the table stands for a refusal, as no accepted file can have it.
        EXPECT_EQ(ParseCameraFormatFile(c.bytes, format, text), c.width != 0);
        if (c.width != 0) {
            EXPECT_EQ(format.width, c.width);
        } else {
            EXPECT_NE(text.find(c.cause), std::string::npos) << text;
            EXPECT_EQ(format.width, 640);  // left as it was
        }
    }
}

TEST(CameraFormat, BinaryBytesAreRefusedWhereverTheyLie) {
    CameraFormat format;
    std::string text;
    // The length is given because a string made from the bare literal would end at the zero byte.
    // "Width=640\n" is 10 bytes, "Height=480\n" 11 and the zero byte 1, 22 in all; with 21 the
    // text would be a good format and the test would prove nothing.
    const std::string bytes("Width=640\nHeight=480\n\0", 22);
    EXPECT_FALSE(ParseCameraFormatFile(bytes, format, text));
    EXPECT_EQ(text, "not a text file");
}

TEST(CameraFormat, AValueWithADotNamesAFormatFile) {
    CameraFormat format;
    std::error_code error;
    std::string text;
    // A fatal check, since the fields below mean nothing when the file was not read.
    ASSERT_TRUE(
        ResolveCameraFormat(test::dataFile("camera/wide.fmt").string(), format, error, text))
        << text;
    EXPECT_EQ(format.device, "/dev/video1");
    EXPECT_EQ(format.width, 800);
    EXPECT_EQ(format.height, 600);
}

TEST(CameraFormat, FormatFileFailuresNameTheFileAndTellUnopenableFromDamaged) {
    test::TempFolder folder;
    // The first two lines are a good format and the rest is one long comment, 70017 bytes in all,
    // so nothing but the size can be the reason for the refusal.
    const std::filesystem::path tooLong =
        folder.write("long.fmt", "Width=1\nHeight=1\n" + std::string(70000, '#'));
    std::filesystem::create_directory(folder.path() / "folder.fmt");
    struct Case {
        std::filesystem::path path;
        CameraError error;
        const char* cause;
    };
    // The empty cause of the folder case is found in any text, so there the error code and the
    // path alone are checked.
    const Case cases[] = {
        {folder.path() / "missing.fmt", CameraError::FormatFileUnopenable, "No such file"},
        {folder.path() / "folder.fmt", CameraError::FormatFileUnopenable, ""},
        {tooLong, CameraError::FormatFileUnopenable, "too large"},
        {test::dataFile("camera/binary.fmt"), CameraError::BadFormatFile, "not a text file"},
        {test::dataFile("camera/huge.fmt"), CameraError::BadFormatFile, "Width must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CameraFormat format;
        std::error_code error;
        std::string text;
        EXPECT_FALSE(ResolveCameraFormat(c.path.string(), format, error, text));
        EXPECT_EQ(error, c.error);
        EXPECT_NE(text.find(c.path.string() + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        // The width of a fresh CameraFormat is still there, although long.fmt starts with a
        // readable "Width=1".
        EXPECT_EQ(format.width, 640);
    }
}

}  // namespace
