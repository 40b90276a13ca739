// The camera locator on frames drawn in memory: the mark search on 160 x 120 frames (the
// examples of dark marks, grey 50, on a light sheet, grey 200, that the finder was designed
// on), the annotated copy, the fitting of frames into windows, opening, live video and TIFF.
#include "production/core/camera/Pixci.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/CameraError.h"
#include "platform/camera/SimulatedGrabber.h"
#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/RecordingDC.h"
#include "resources/production/ProductionIds.h"
#include "tests/support/FakeFrameGrabber.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using test::DrawBlock;
using test::DrawDisc;

constexpr int32_t kW = 160;
constexpr int32_t kH = 120;

// The environment's "PIXCI" for one test.
class PixciValue {
public:
    explicit PixciValue(const char* value) {
        if (value != nullptr) {
            setenv("PIXCI", value, 1);
        } else {
            unsetenv("PIXCI");
        }
    }
    ~PixciValue() { unsetenv("PIXCI"); }
};

class PixciTest : public test::HeadlessUiTest {
protected:
    PixciTest() : test::HeadlessUiTest({.program = test::Program::Production, .testDialogs = {}}) {}

    // An open camera that serves frame at every snap.
    std::unique_ptr<Pixci> CameraOn(const CameraFrame& frame) {
        auto grabber = std::make_unique<test::FakeFrameGrabber>(frame.width, frame.height,
                                                                [frame] { return frame; });
        fake = grabber.get();
        auto camera = std::make_unique<Pixci>(std::move(grabber));
        EXPECT_TRUE(camera->Open());
        return camera;
    }

    test::FakeFrameGrabber* fake = nullptr;
    PixciValue unset{nullptr};
};

struct MarkCase {
    const char* name;
    std::function<void(CameraFrame&)> draw;
    FindMarkResult result;
    int32_t dx = 0, dy = 0, width = -1, height = -1;  // checked when found
};

TEST_F(PixciTest, FindsSquareMarksAroundTheCentreAndRejectsEverythingElse) {
    const FindMarkResult kFound = FindMarkResult::kFound;
    const FindMarkResult kNot = FindMarkResult::kNotFound;
    const std::vector<MarkCase> cases = {
        // The measured edges lie inside the outline, where the gradient first exceeds the
        // threshold.
        {"square 41 centred", [](CameraFrame& f) { DrawBlock(f, 60, 40, 41, 41); }, kFound, 0, 0,
         21, 21},
        {"disc r30 right 10, down 8", [](CameraFrame& f) { DrawDisc(f, 90, 68, 30); }, kFound, 10,
         8, -1, -1},
        // The centre window straddles the edge: its spread lifts the threshold above every
        // gradient, and both scans run into the walls.
        {"disc r20 off-centre", [](CameraFrame& f) { DrawDisc(f, 93, 53, 20); }, kNot},
        // Measured 21 x 33: (3 x 33) / 21 = 4 > 3.
        {"rectangle 41 x 53", [](CameraFrame& f) { DrawBlock(f, 60, 34, 41, 53); }, kNot},
        {"disc r6", [](CameraFrame& f) { DrawDisc(f, 80, 60, 6); }, kNot},
        // Measured extents of exactly 8 can be found.
        {"square 28 measures 8", [](CameraFrame& f) { DrawBlock(f, 66, 46, 28, 28); }, kFound, 0, 0,
         8, 8},
        // A mark that reaches the border: the scan runs into the wall.
        {"reaches the left border", [](CameraFrame& f) { DrawBlock(f, 0, 20, 110, 80); }, kNot},
        {"reaches the top border", [](CameraFrame& f) { DrawBlock(f, 40, 0, 80, 90); }, kNot},
        // Black and white meeting in the centre window: a spread of 254 wraps the threshold
        // to 3.
        {"spread above 250",
         [](CameraFrame& f) {
             f.pixels.assign(f.pixels.size(), 255);
             DrawBlock(f, 80, 40, 41, 41, 0);
         },
         kNot},
        {"blank sheet", [](CameraFrame&) {}, kNot},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraFrame frame = test::BlankFrame(kW, kH);
        c.draw(frame);
        auto camera = CameraOn(frame);
        int32_t dx = -99;
        int32_t dy = -99;
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_EQ(camera->FindMark(dx, dy, &width, &height, false, 0), c.result);
        if (c.result == kFound) {
            EXPECT_EQ(dx, c.dx);
            EXPECT_EQ(dy, c.dy);
            if (c.width >= 0) {
                EXPECT_EQ(width, c.width);
                EXPECT_EQ(height, c.height);
            }
        } else {
            // Extents only when found; the offset is written either way.
            EXPECT_EQ(width, -1);
            EXPECT_NE(dx, -99);
        }
    }
}

TEST_F(PixciTest, MeasuresTheSpreadAndTheEdgeStrengthsWithZeroForASideWithoutAnEdge) {
    CameraFrame frame = test::BlankFrame(kW, kH);
    DrawBlock(frame, 60, 40, 41, 41);
    auto camera = CameraOn(frame);
    int32_t dx = 0;
    int32_t dy = 0;
    ASSERT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, false, 0), FindMarkResult::kFound);
    EXPECT_EQ(camera->GetContrast(), 0);
    for (uint8_t strength : camera->GetEdgeStrengths()) {
        EXPECT_GT(strength, 5);
        EXPECT_LT(strength, 255);
    }

    // A spread of exactly 250 makes the threshold 255: nothing exceeds it, not even the walls,
    // so no side has an edge (-1 and the size) and none has a strength. The annotated box lies
    // outside the image and is clipped.
    CameraFrame halves = test::BlankFrame(kW, kH, 251);
    DrawBlock(halves, 0, 0, 80, kH, 0);
    camera = CameraOn(halves);
    EXPECT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, true, 1), FindMarkResult::kNotFound);
    EXPECT_EQ(camera->GetContrast(), 250);
    EXPECT_EQ(camera->GetEdgeStrengths(), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(dx, (-1 + kW - kW) / 2);
    EXPECT_EQ(fake->annotated.size(), static_cast<size_t>(kW * kH * 3));
}

TEST_F(PixciTest, TheAnnotatedCopyShowsTheBoxTheCrossAndTheCentreRing) {
    CameraFrame frame = test::BlankFrame(kW, kH);
    DrawBlock(frame, 60, 40, 41, 41);
    auto camera = CameraOn(frame);
    const auto pixel = [&](int32_t x, int32_t y) {
        const size_t at = (static_cast<size_t>(y) * kW + x) * 3;
        const std::vector<uint8_t>& bgr = fake->annotated;
        return std::vector<int32_t>{bgr[at], bgr[at + 1], bgr[at + 2]};
    };
    const std::vector<int32_t> green{0, 255, 0};
    const std::vector<int32_t> red{0, 0, 255};
    const std::vector<int32_t> blue{255, 0, 0};
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_EQ(camera->FindMark(dx, dy, &width, &height, true, 1), FindMarkResult::kFound);
    ASSERT_EQ(fake->annotated, camera->GetAnnotated());
    // Edges at 70 and 91 (21 apart), centre 80; the cross reaches 7 each way.
    const int32_t left = 80 - 10;
    EXPECT_EQ(pixel(left, 60), green);
    EXPECT_EQ(pixel(left + width, 50), green);
    EXPECT_EQ(pixel(80 + 3, 60 + 6), blue);  // the ring at (w/2, h/2), 45 from its centre
    EXPECT_EQ(pixel(80, 60 - 7), green);     // the cross over it
    EXPECT_EQ(pixel(80, 60 + 7), green);
    EXPECT_EQ(pixel(5, 5), (std::vector<int32_t>{200, 200, 200}));

    // Not found: red; mode 0 paints nothing over the grey copy.
    camera = CameraOn(test::BlankFrame(kW, kH));
    EXPECT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, true, 1), FindMarkResult::kNotFound);
    EXPECT_EQ(pixel(80 + 3, 60 + 6), blue);
    EXPECT_EQ(pixel(4, 60), red);  // the box at the walls
    camera = CameraOn(test::BlankFrame(kW, kH));
    EXPECT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, true, 0), FindMarkResult::kNotFound);
    EXPECT_EQ(pixel(80 + 3, 60 + 6), (std::vector<int32_t>{200, 200, 200}));
}

TEST_F(PixciTest, NoFrameGivesAnImageErrorAndLiveVideoLeavesTheGrabberAlone) {
    CameraFrame frame = test::BlankFrame(kW, kH);
    DrawBlock(frame, 60, 40, 41, 41);
    auto camera = CameraOn(frame);
    int32_t dx = 0;
    int32_t dy = 0;

    ASSERT_TRUE(camera->BeginDirectVideo(nullptr, nullptr));
    EXPECT_TRUE(fake->liveOn);
    EXPECT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, false, 0), FindMarkResult::kImageError);
    EXPECT_EQ(fake->snaps, 0);
    EXPECT_FALSE(camera->SaveTiff(CameraBuffer::Live, "frame.tif"));
    EXPECT_TRUE(fake->saved.empty());
    EXPECT_TRUE(camera->EndDirectVideo());
    EXPECT_FALSE(fake->liveOn);
    EXPECT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, false, 0), FindMarkResult::kFound);

    // A frame of another size than announced is no frame.
    auto grabber = std::make_unique<test::FakeFrameGrabber>(
        kW, kH, [] { return test::BlankFrame(kW, kH - 1); });
    Pixci shortFrames(std::move(grabber));
    ASSERT_TRUE(shortFrames.Open());
    EXPECT_EQ(shortFrames.FindMark(dx, dy, nullptr, nullptr, false, 0),
              FindMarkResult::kImageError);
    // A closed camera has none either.
    EXPECT_TRUE(shortFrames.Close());
    EXPECT_EQ(shortFrames.FindMark(dx, dy, nullptr, nullptr, false, 0),
              FindMarkResult::kImageError);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(PixciTest, OpensTheFormatOfTheEnvironmentAndShowsWhyItCouldNot) {
    const auto camera = [this] {
        auto grabber = std::make_unique<test::FakeFrameGrabber>(
            kW, kH, [] { return test::BlankFrame(kW, kH); });
        fake = grabber.get();
        return std::make_unique<Pixci>(std::move(grabber));
    };
    struct OpenCase {
        const char* value;
        std::error_code error;
        const char* expectedValue;
        std::string message;  // empty: opened
    };
    const std::vector<OpenCase> cases = {
        {nullptr, {}, "NTSC", ""},
        {"", {}, "NTSC", ""},
        {"PAL", {}, "PAL", ""},
        {"/opt/formats/camera.fmt", {}, "/opt/formats/camera.fmt", ""},
        {"/opt/formats/missing.fmt", std::make_error_code(std::errc::no_such_file_or_directory),
         "/opt/formats/missing.fmt", "File \"/opt/formats/missing.fmt\" could not be opened"},
        // What the grabbers themselves report for a format file they cannot read.
        {"/opt/formats/locked.fmt", CameraError::FormatFileUnopenable, "/opt/formats/locked.fmt",
         "File \"/opt/formats/locked.fmt\" could not be opened"},
        // The grabber's cause in the operator's language, then the grabber's own words.
        {"/opt/formats/damaged.fmt", CameraError::BadFormatFile, "/opt/formats/damaged.fmt",
         "Error 3 while opening driver\nthe format file is damaged\nunknown video format"},
        {"SECAM", std::make_error_code(std::errc::invalid_argument), "SECAM",
         "Error " + std::to_string(EINVAL) + " while opening driver\nunknown video format"},
        {"NTSC", std::make_error_code(std::errc::device_or_resource_busy), "NTSC",
         "Error " + std::to_string(EBUSY) + " while opening driver\nunknown video format"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        PixciValue value(c.value);
        auto locator = camera();
        fake->openError = c.error;
        fake->openText = "unknown video format";
        const size_t before = host.messageBoxes().size();
        EXPECT_EQ(locator->Open(), c.message.empty());
        EXPECT_EQ(locator->IsOpen(), c.message.empty());
        EXPECT_EQ(fake->openedWith, c.expectedValue);
        if (!c.message.empty()) {
            ASSERT_EQ(host.messageBoxes().size(), before + 1);
            EXPECT_EQ(host.messageBoxes().back().caption, "Camera interface");
            EXPECT_EQ(host.messageBoxes().back().text, c.message);
        }
    }
    // A real grabber given a format file that is not there.
    {
        const test::TempFolder folder;
        const std::string missing = (folder.path() / "missing.fmt").string();
        PixciValue value(missing.c_str());
        Pixci simulated(std::make_unique<SimulatedGrabber>((folder.path() / "camera").string()));
        EXPECT_FALSE(simulated.Open());
        EXPECT_EQ(host.messageBoxes().back().text, "File \"" + missing + "\" could not be opened");
    }
    // No grabber at all: the driver message, and the camera stays closed.
    Pixci none(nullptr);
    EXPECT_FALSE(none.Open());
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(host.messageBoxes().back().text.rfind("Error ", 0), 0U);
}

// The causes of the grabbers are the program's own texts: each is shown in the operator's
// language, with the grabber's words (which name the device or the file) after it.
TEST_F(PixciTest, TheGrabbersCausesAreShownInTheOperatorsLanguage) {
    struct German {
        German() { SetResourceLanguage(ui::kLcidGerman); }
        ~German() { SetResourceLanguage(ui::kLcidEnglish); }
    } german;
    const struct {
        CameraError cause;
        const char* shown;
    } cases[] = {
        {CameraError::UnknownVideoFormat, "unbekanntes Videoformat"},
        {CameraError::BadFormatFile, "die Formatdatei ist beschädigt"},
        {CameraError::DeviceUnsuitable, "das Gerät kann keine Bilder in diesem Format liefern"},
        {CameraError::NoFrame, "kein Bild von der Kamera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        PixciValue value("NTSC");
        auto grabber = std::make_unique<test::FakeFrameGrabber>(
            kW, kH, [] { return test::BlankFrame(kW, kH); });
        grabber->openError = c.cause;
        grabber->openText = "/dev/video0";
        Pixci locator(std::move(grabber));
        EXPECT_FALSE(locator.Open());
        // The window texts hold Latin-1.
        EXPECT_EQ(host.messageBoxes().back().text,
                  Utf8ToLatin1("Fehler " + std::to_string(static_cast<int>(c.cause)) +
                               " beim Öffnen des Treibers\n" + c.shown + "\n/dev/video0"));
    }
    Pixci none(nullptr);
    EXPECT_FALSE(none.Open());
    const std::string shown = host.messageBoxes().back().text;
    EXPECT_EQ(shown.substr(shown.find('\n') + 1), "keine Kamera an diesem Rechner");

    auto camera = CameraOn(test::BlankFrame(kW, kH));
    fake->saveError = CameraError::TiffNotWritten;
    fake->saveText.clear();
    EXPECT_FALSE(camera->SaveTiff(CameraBuffer::Live, "marks.tif"));
    EXPECT_EQ(host.messageBoxes().back().text,
              "Error in tiffsave: das Bild kann nicht als TIFF geschrieben werden");
}

TEST_F(PixciTest, LiveVideoThatCannotStartIsShownAndRecordsNoWindow) {
    auto camera = CameraOn(test::BlankFrame(kW, kH));
    fake->liveWorks = false;
    EXPECT_FALSE(camera->BeginDirectVideo(nullptr, nullptr));
    EXPECT_FALSE(camera->IsDirectVideoOn());
    ASSERT_EQ(host.messageBoxes().size(), 1U);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Can't put live video in current video format on current S/VGA");
    Pixci closed(nullptr);
    EXPECT_FALSE(closed.BeginDirectVideo(nullptr, nullptr));
    EXPECT_EQ(host.messageBoxes().back().text, "Can't connect to DirectX");
}

TEST_F(PixciTest, SavesFramesAndShowsTheCauseWhenItCannot) {
    auto camera = CameraOn(test::BlankFrame(kW, kH));
    EXPECT_TRUE(camera->SaveTiff(CameraBuffer::Annotated, "marks.tif"));
    ASSERT_EQ(fake->saved.size(), 1U);
    EXPECT_EQ(fake->saved[0].first, CameraBuffer::Annotated);
    fake->saveError = std::make_error_code(std::errc::no_space_on_device);
    fake->saveText = "No space left on device";
    EXPECT_FALSE(camera->SaveTiff(CameraBuffer::Live, "full.tif"));
    ASSERT_EQ(host.messageBoxes().size(), 1U);
    EXPECT_EQ(host.messageBoxes()[0].caption, "Camera interface");
    EXPECT_EQ(host.messageBoxes()[0].text, "Error in tiffsave: No space left on device");
}

TEST(FitImageRectTest, NeverEnlargesKeepsTheAspectAndCentres) {
    struct Case {
        int32_t width, height;
        CRect target, expected;
    };
    const std::vector<Case> cases = {
        {640, 480, CRect(0, 0, 320, 240), CRect(0, 0, 320, 240)},
        // Never enlarged: the frame keeps its size, centred.
        {640, 480, CRect(0, 0, 800, 600), CRect(80, 60, 720, 540)},
        // Narrow: the width decides, the height follows (480 x 320 / 640).
        {640, 480, CRect(10, 20, 330, 420), CRect(10, 100, 330, 340)},
        // Flat: the height decides; 640 x 100 / 480 = 133.3 rounds to 133.
        {640, 480, CRect(0, 0, 400, 100), CRect(133, 0, 266, 100)},
        // 160 x 120 into an odd rectangle: 120 x 99 / 160 = 74.25, rounded 74.
        {160, 120, CRect(5, 5, 104, 200), CRect(5, 65, 104, 139)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitImageRect(c.width, c.height, c.target), c.expected)
            << c.target.left << "," << c.target.top << "," << c.target.right << ","
            << c.target.bottom;
    }
    // Live video is fitted and may be enlarged.
    EXPECT_EQ(FitVideoRect(640, 480, 1280, 480), CRect(320, 0, 960, 480));
    EXPECT_EQ(FitVideoRect(640, 480, 320, 480), CRect(0, 120, 320, 360));
    EXPECT_EQ(FitVideoRect(160, 120, 320, 240), CRect(0, 0, 320, 240));
}

TEST_F(PixciTest, RendersTheSnappedAndTheAnnotatedFrameIntoTheRectangle) {
    CameraFrame frame = test::BlankFrame(kW, kH);
    DrawBlock(frame, 60, 40, 41, 41);
    auto camera = CameraOn(frame);
    ui::RecordingDC dc;
    // Nothing annotated yet.
    EXPECT_FALSE(camera->RenderTo(CameraBuffer::Annotated, dc, 0, 0, 320, 240));
    int32_t dx = 0;
    int32_t dy = 0;
    ASSERT_EQ(camera->FindMark(dx, dy, nullptr, nullptr, true, 1), FindMarkResult::kFound);
    EXPECT_TRUE(camera->RenderTo(CameraBuffer::Annotated, dc, 0, 0, 320, 240));
    EXPECT_TRUE(camera->RenderTo(CameraBuffer::Live, dc, 10, 20, 90, 200));
    const std::vector<ui::DcRecord> drawn = dc.recordsOf(ui::DcOp::StretchBitmap);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].rect, CRect(80, 60, 240, 180));
    EXPECT_EQ(drawn[0].bitmapSize, CSize(kW, kH));
    EXPECT_EQ(drawn[1].rect, CRect(10, 80, 90, 140));
}

}  // namespace
