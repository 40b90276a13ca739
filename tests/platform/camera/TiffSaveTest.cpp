// Saving a frame buffer as TIFF: buffer 1 as 8-bit grey and buffer 2 as RGB read back as they
// were, and a save that fails leaves the name as it was and no temporary file.
#include <tiffio.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/CameraError.h"
#include "platform/camera/SimulatedGrabber.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SimulatedCamera.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test::SimulatedCamera;
using test::SimulatedSheet;

// The field widths matter: TIFFGetField writes through untyped pointers, 32 bits for the sizes and
// 16 for the other tags read here. The zeros make the comparisons fail when a file could not be
// read.
struct TiffImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 0;
    uint16_t bits = 0;
    uint16_t photometric = 0;
    std::vector<uint8_t> pixels;
};

TiffImage ReadTiff(const fs::path& path) {
    TiffImage image;
    // The deleter closes the file on either return and is not called for a null pointer.
    std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(path.c_str(), "r"), TIFFClose);
    if (!tiff) {
        // ADD_FAILURE records the failure and goes on, since the fatal checks cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "libtiff cannot open " << path;
        return image;
    }
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &image.width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &image.height);
    TIFFGetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &image.samples);
    TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &image.bits);
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &image.photometric);
    // A row takes 640 bytes in grey and 3 * 640 = 1920 in RGB, so one loop reads both kinds.
    const size_t rowBytes = static_cast<size_t>(TIFFScanlineSize(tiff.get()));
    image.pixels.resize(rowBytes * image.height);
    for (uint32_t y = 0; y < image.height; ++y) {
        EXPECT_EQ(TIFFReadScanline(tiff.get(), image.pixels.data() + rowBytes * y, y, 0), 1);
    }
    return image;
}

// Counting the entries finds a leftover temporary file without knowing its name.
size_t EntriesIn(const fs::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

class TiffSaveTest : public ::testing::Test {
protected:
    // The camera has to listen before the grabber opens the same socket path. One snap is taken
    // here, so each test starts with a frame in buffer 1. The checks are not fatal ones, as those
    // cannot be used in a constructor.
    TiffSaveTest() {
        sheet_.discs.push_back({0, 0, 300});
        // Noise makes neighbouring pixels differ, so a shifted or repeated row in the saved file
        // would show.
        sheet_.noise = 20;
        camera_ = std::make_unique<SimulatedCamera>((folder_.path() / "camera").string(), sheet_,
                                                    nullptr);
        grabber_ = std::make_unique<SimulatedGrabber>((folder_.path() / "camera").string());
        std::error_code error;
        std::string text;
        EXPECT_TRUE(grabber_->Open("NTSC", error, text)) << text;
        EXPECT_TRUE(grabber_->Snap(error)) << error.message();
    }

    test::TempFolder folder_;
    // Kept apart from the camera's socket, so that the entries counted are those the saves made.
    test::TempFolder output_;
    SimulatedSheet sheet_;
    std::unique_ptr<SimulatedCamera> camera_;
    std::unique_ptr<SimulatedGrabber> grabber_;
};

TEST_F(TiffSaveTest, BufferOneIsGreyAndBufferTwoIsRgb) {
    // Buffer 2: each row a colour ramp in blue, green, red order.
    std::vector<uint8_t> expectedRgb;
    // The three colours differ at most pixels, so swapped channels show: x = 1, y = 2 is written
    // as 1, 2, 3 and expected back as 3, 2, 1. The casts wrap at 256, so x = 300 gives blue 44.
    for (int32_t y = 0; y < 480; ++y) {
        std::vector<uint8_t> row;
        for (int32_t x = 0; x < 640; ++x) {
            const auto blue = static_cast<uint8_t>(x);
            const auto green = static_cast<uint8_t>(y);
            const auto red = static_cast<uint8_t>(x + y);
            row.insert(row.end(), {blue, green, red});
            expectedRgb.insert(expectedRgb.end(), {red, green, blue});
        }
        ASSERT_TRUE(grabber_->WriteRowBgr(y, row));
    }
    // Rows run from 0 to 479 and take exactly 1920 bytes. The refused rows are all zero, so one
    // that got into row 0 after all would spoil the comparison with the ramp below.
    EXPECT_FALSE(grabber_->WriteRowBgr(480, std::vector<uint8_t>(3 * 640)));
    EXPECT_FALSE(grabber_->WriteRowBgr(-1, std::vector<uint8_t>(3 * 640)));
    EXPECT_FALSE(grabber_->WriteRowBgr(0, std::vector<uint8_t>(3 * 640 - 1)));

    std::error_code error;
    std::string text;
    const fs::path grey = output_.path() / "frame.tif";
    const fs::path colour = output_.path() / "annotated.tif";
    ASSERT_TRUE(grabber_->SaveTiff(CameraBuffer::Live, grey, error, text)) << text;
    ASSERT_TRUE(grabber_->SaveTiff(CameraBuffer::Annotated, colour, error, text)) << text;

    const TiffImage greyImage = ReadTiff(grey);
    EXPECT_EQ(greyImage.width, 640u);
    EXPECT_EQ(greyImage.height, 480u);
    EXPECT_EQ(greyImage.samples, 1);
    EXPECT_EQ(greyImage.bits, 8);
    EXPECT_EQ(greyImage.photometric, PHOTOMETRIC_MINISBLACK);
    // The last argument picks the noise: the fixture's snap was the camera's first, frame 0.
    // Without a head callback the view is centred on (0, 0).
    EXPECT_EQ(greyImage.pixels, SimulatedCamera::Render(sheet_, 0, 0, 640, 480, 0));

    const TiffImage colourImage = ReadTiff(colour);
    EXPECT_EQ(colourImage.samples, 3);
    EXPECT_EQ(colourImage.bits, 8);
    EXPECT_EQ(colourImage.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(colourImage.pixels, expectedRgb);
    EXPECT_EQ(EntriesIn(output_.path()), 2u);
}

TEST_F(TiffSaveTest, AFailedSaveLeavesTheNameAsItWas) {
    std::error_code error;
    std::string text;
    // Into a folder that does not exist: nothing is made.
    const fs::path nowhere = output_.path() / "missing" / "frame.tif";
    EXPECT_FALSE(grabber_->SaveTiff(CameraBuffer::Live, nowhere, error, text));
    EXPECT_TRUE(error);
    EXPECT_NE(text.find(nowhere.string()), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(output_.path() / "missing"));

    // On a full disk: the old file stays whole and no temporary file is left.
    const fs::path kept = output_.write("frame.tif", "an older capture");
    {
        // The limit stands in for the full disk: the grey frame alone is 640 * 480 = 307200 bytes,
        // so writing breaks off part way. The block ends the limit before anything else is
        // written.
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(grabber_->SaveTiff(CameraBuffer::Live, kept, error, text));
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(test::readFile(kept), "an older capture");
    // The one entry is the older capture, so the partly written file is gone.
    EXPECT_EQ(EntriesIn(output_.path()), 1u);

    // A closed grabber has no frame to save.
    grabber_->Close();
    // A name not used before, so that its absence proves that the failed save made no file.
    const fs::path none = output_.path() / "none.tif";
    EXPECT_FALSE(grabber_->SaveTiff(CameraBuffer::Live, none, error, text));
    EXPECT_EQ(error, CameraError::TiffNotWritten);
    EXPECT_FALSE(fs::exists(none));
}

}  // namespace
