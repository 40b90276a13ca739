// The Video4Linux2 grabber: refusals on any machine, and a real snap where a camera exists.
#include "platform/camera/V4l2Grabber.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/CameraError.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(V4l2Grabber, RefusesWhatIsNoCameraAndStaysClosed) {
    test::TempFolder folder;
    // This file names a device path inside the temp folder that is never created, so the last case
    // can tell which device was tried: the error must mention "gone", not the /dev/null given to
    // the constructor.
    const std::string formatFile =
        folder
            .write("other.fmt",
                   "Device=" + (folder.path() / "gone").string() + "\nWidth=320\nHeight=240\n")
            .string();
    struct Case {
        const char* what;
        std::string device;
        std::string format;
        // An empty code means that the case accepts any error. For /dev/null the test demands a
        // failure and the device's name in the text, but no particular code.
        std::error_code error;
        std::string named;  // part of the text
    };
    const Case cases[] = {
        {"no device", (folder.path() / "video9").string(), "NTSC",
         std::make_error_code(std::errc::no_such_file_or_directory), "video9"},
        {"not a video device", "/dev/null", "NTSC", {}, "/dev/null"},
        {"unknown format, device not tried", "/dev/null", "SECAM", CameraError::UnknownVideoFormat,
         "unknown video format"},
        {"the format file's device", "/dev/null", formatFile,
         std::make_error_code(std::errc::no_such_file_or_directory), "gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V4l2Grabber grabber(c.device);
        std::error_code error;
        std::string text;
        // A refused Open must fill both the code and the text. They are checked before Snap reuses
        // the same error variable and replaces the code with NotOpen.
        EXPECT_FALSE(grabber.Open(c.format, error, text));
        EXPECT_TRUE(error);
        if (c.error) {
            EXPECT_EQ(error, c.error) << error.message();
        }
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_FALSE(grabber.IsOpen());
        EXPECT_FALSE(grabber.Snap(error));
        EXPECT_EQ(error, CameraError::NotOpen);
    }
}

TEST(V4l2Grabber, SnapsAGreyFrameFromARealCamera) {
    if (!std::filesystem::exists("/dev/video0")) {
        GTEST_SKIP() << "no Video4Linux2 device at /dev/video0 on this machine: the real camera "
                        "is not tested";
    }
    V4l2Grabber grabber("/dev/video0");
    std::error_code error;
    std::string text;
    // The node can exist and still not open as a camera, so a failed Open skips the test with its
    // reason instead of failing it.
    if (!grabber.Open("NTSC", error, text)) {
        GTEST_SKIP() << "/dev/video0 cannot be opened as a camera here: " << text;
    }
    ASSERT_GT(grabber.ImageWidth(), 0);
    ASSERT_GT(grabber.ImageHeight(), 0);
    // Three snaps in a row check that the grabber can take another frame without being reopened.
    for (int snap = 0; snap < 3; ++snap) {
        ASSERT_TRUE(grabber.Snap(error)) << error.message();
    }
    // A grey frame takes one byte per pixel, so 320 by 240 would need 76800 bytes. Both factors
    // are widened before the multiplication, which keeps the product out of int range limits.
    std::vector<uint8_t> pixels(static_cast<size_t>(grabber.ImageWidth()) *
                                static_cast<size_t>(grabber.ImageHeight()));
    EXPECT_TRUE(grabber.ReadGrey(pixels));
    grabber.Close();
    EXPECT_FALSE(grabber.IsOpen());
}

}  // namespace
