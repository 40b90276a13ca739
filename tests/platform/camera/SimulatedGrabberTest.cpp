// The simulated camera's grabber: frames of the sheet under the head, and a snap that fails
// cleanly, within its time limit, whatever the camera answers.
#include "platform/camera/SimulatedGrabber.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/CameraError.h"
#include "platform/camera/V4l2Grabber.h"
#include "tests/support/HangMargin.h"
#include "tests/support/SimulatedCamera.h"
#include "tests/support/TempFolder.h"

namespace {

using test::SimulatedCamera;
using test::SimulatedSheet;
using test::SimulatedTable;

// A camera over a sheet with one disc of radius 200 at (1000, 1000), its head where the test
// puts it.
class SimulatedGrabberTest : public ::testing::Test {
protected:
    // The camera asks for the head's place through the callback, so a test moves the view by
    // storing to headX_ or headY_ before the next snap. The callback holds this, which ties the
    // camera's life to the fixture's.
    SimulatedGrabberTest() {
        sheet_.discs.push_back({1000, 1000, 200});
        camera_ = std::make_unique<SimulatedCamera>(
            (folder_.path() / "camera").string(), sheet_,
            [this] {
                return SimulatedTable::HeadPoint{headX_.load(), headY_.load()};
            },
            kCameraX, kCameraY);
    }

    // The buffer is sized from the grabber's present format because ReadGrey refuses one of
    // another size; after a change of format the helper has to be called again.
    std::vector<uint8_t> Grey(const FrameGrabber& grabber) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(grabber.ImageWidth()) *
                                    static_cast<size_t>(grabber.ImageHeight()));
        EXPECT_TRUE(grabber.ReadGrey(pixels));
        return pixels;
    }

    // The camera looks at the head's place minus this offset: 1300 - 300 = 1000 and 800 - (-200) =
    // 1000, the disc's centre.
    static constexpr double kCameraX = 300;
    static constexpr double kCameraY = -200;
    test::TempFolder folder_;
    SimulatedSheet sheet_;
    // Atomic because the camera reads the head's place while the test's own thread waits inside
    // Snap.
    std::atomic<int64_t> headX_{1300};
    std::atomic<int64_t> headY_{800};
    // Declared last so that it is destroyed first, while the head's place its callback reads and
    // the folder of its socket still exist.
    std::unique_ptr<SimulatedCamera> camera_;
};

TEST_F(SimulatedGrabberTest, SnapsTheSheetUnderTheCameraInTheFormatsSize) {
    std::unique_ptr<FrameGrabber> grabber = CreateFrameGrabber(camera_->DeviceValue());
    ASSERT_NE(dynamic_cast<SimulatedGrabber*>(grabber.get()), nullptr);
    std::error_code error;
    std::string text;
    ASSERT_TRUE(grabber->Open("NTSC", error, text)) << text;
    EXPECT_TRUE(grabber->IsOpen());
    ASSERT_EQ(grabber->ImageWidth(), 640);
    ASSERT_EQ(grabber->ImageHeight(), 480);
    // Before any snap frame buffer 1 is black.
    EXPECT_EQ(Grey(*grabber), std::vector<uint8_t>(640 * 480, 0));

    // The head at (1300, 800), the disc plus the camera offset, puts the camera's centre on it.
    ASSERT_TRUE(grabber->Snap(error)) << error.message();
    std::vector<uint8_t> seen = Grey(*grabber);
    // The same sheet drawn directly at the expected table point has to match byte for byte, which
    // works because this sheet has no noise.
    EXPECT_EQ(seen, SimulatedCamera::Render(sheet_, 1000, 1000, 640, 480, 0));
    // Pixels lie row by row, so row 240, column 320 is at 240 * 640 + 320 = 153920.
    EXPECT_EQ(seen[240 * 640 + 320], 50);  // the centre is ink
    EXPECT_EQ(seen[0], 200);               // a corner is paper

    // Moved away by 3000 table units (the frame spans some 2460), the camera sees paper only.
    headX_ = 4300;
    ASSERT_TRUE(grabber->Snap(error));
    EXPECT_EQ(Grey(*grabber), std::vector<uint8_t>(640 * 480, 200));

    // Opening again without a Close has to switch the format, and with it the size of the frame.
    ASSERT_TRUE(grabber->Open("PAL", error, text)) << text;
    ASSERT_TRUE(grabber->Snap(error));
    EXPECT_EQ(grabber->ImageWidth(), 768);
    EXPECT_EQ(Grey(*grabber).size(), 768u * 576u);
    // Two snaps in NTSC and one in PAL; the change of format does not start the count again.
    EXPECT_EQ(camera_->SnapsAnswered(), 3);

    // A caller's buffer of another size gets nothing.
    std::vector<uint8_t> small(100);
    EXPECT_FALSE(grabber->ReadGrey(small));
    grabber->Close();
    EXPECT_FALSE(grabber->IsOpen());
    EXPECT_FALSE(grabber->Snap(error));
    EXPECT_EQ(error, CameraError::NotOpen);
}

TEST_F(SimulatedGrabberTest, AnyBadReplyFailsTheSnapAndTheNextSnapStartsAfresh) {
    struct Case {
        SimulatedCamera::Replies replies;
        CameraError error;
    };
    // Replies that arrive but are wrong give BadFrame; silence gives NoFrame, and that is the case
    // which uses up the time limit.
    const Case cases[] = {
        {SimulatedCamera::Replies::Garbage, CameraError::BadFrame},
        {SimulatedCamera::Replies::ShortFrame, CameraError::BadFrame},
        {SimulatedCamera::Replies::WrongSize, CameraError::BadFrame},
        {SimulatedCamera::Replies::Never, CameraError::NoFrame},
    };
    // The grabber itself takes the bare socket path, so the four characters of "sim:" are cut off;
    // CreateFrameGrabber does without this because it takes the whole device value.
    SimulatedGrabber grabber(camera_->DeviceValue().substr(4));
    std::error_code error;
    std::string text;
    ASSERT_TRUE(grabber.Open("NTSC", error, text)) << text;
    ASSERT_TRUE(grabber.Snap(error));
    // The reference for the whole loop: the head stays put and the sheet has no noise, so each
    // later good frame has to equal this one.
    const std::vector<uint8_t> good = Grey(grabber);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.replies));
        camera_->SetReplies(c.replies);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(grabber.Snap(error));
        EXPECT_EQ(error, c.error) << error.message();
        // The margin allows for a slow machine; a snap that waited on a silent camera for good
        // would never get here.
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  SimulatedGrabber::kFrameTimeLimit + test::kHangMargin);
        EXPECT_EQ(Grey(grabber), good);  // frame buffer 1 keeps the last good frame

        // The caller's error still holds the failure: a good snap clears it.
        camera_->SetReplies(SimulatedCamera::Replies::Frame);
        EXPECT_TRUE(grabber.Snap(error)) << error.message();
        EXPECT_FALSE(error);
        EXPECT_TRUE(grabber.Snap(error)) << error.message();  // on the same connection
        EXPECT_EQ(Grey(grabber), good);
    }
}

// Two ways to fail, each leaving the grabber closed: a socket path where nothing listens, and a
// format name that is unknown although the camera is there. In the second case the camera must not
// have been asked for a frame.
TEST_F(SimulatedGrabberTest, OpeningFailsWithoutACameraOrFormat) {
    std::error_code error;
    std::string text;
    SimulatedGrabber nobody((folder_.path() / "nobody").string());
    EXPECT_FALSE(nobody.Open("NTSC", error, text));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_NE(text.find("nobody"), std::string::npos) << text;
    EXPECT_FALSE(nobody.IsOpen());

    SimulatedGrabber grabber(camera_->DeviceValue().substr(4));
    EXPECT_FALSE(grabber.Open("SECAM", error, text));
    EXPECT_EQ(error, CameraError::UnknownVideoFormat);
    EXPECT_FALSE(grabber.IsOpen());
    EXPECT_EQ(camera_->SnapsAnswered(), 0);
}

TEST_F(SimulatedGrabberTest, LiveFramesStopWhenStopLiveReturns) {
    SimulatedGrabber grabber(camera_->DeviceValue().substr(4));
    std::error_code error;
    std::string text;
    ASSERT_TRUE(grabber.Open("NTSC", error, text)) << text;
    // The callback writes these from outside the test's thread, hence atomics. They are declared
    // after the grabber and so destroyed before it, which means that live frames have to be
    // stopped before the test ends.
    std::atomic<int> frames{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> lateFrame{false};
    ASSERT_TRUE(grabber.StartLive(
        [&](const CameraFrame& frame) {
            EXPECT_EQ(frame.width, 640);
            EXPECT_EQ(frame.pixels.size(), 640u * 480u);
            lateFrame = lateFrame || stopped;
            ++frames;
        },
        error));
    // Waits for three frames instead of a fixed time; when the ten seconds run out first, the
    // check of seen below reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    grabber.StopLive();
    // Set after StopLive has returned, so a callback that finds it true came too late and records
    // that in lateFrame.
    stopped = true;
    const int seen = frames;
    // Three more intervals give a frame that still comes the time to show itself, in the count or
    // in lateFrame.
    std::this_thread::sleep_for(SimulatedGrabber::kLiveInterval * 3);
    EXPECT_GE(seen, 3);
    EXPECT_EQ(frames, seen);
    EXPECT_FALSE(lateFrame);
    // Snapping goes on while live.
    EXPECT_TRUE(grabber.Snap(error)) << error.message();
}

TEST(CreateFrameGrabber, AnyOtherValueIsAVideoDevice) {
    // The last value begins like a simulated one but lacks the colon after "sim", so the factory
    // has to match the whole prefix.
    for (const char* value : {"/dev/video0", "", "simulated:/tmp/x"}) {
        EXPECT_NE(dynamic_cast<V4l2Grabber*>(CreateFrameGrabber(value).get()), nullptr) << value;
    }
}

}  // namespace
