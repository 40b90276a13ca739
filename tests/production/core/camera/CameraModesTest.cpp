// The camera modes on the simulated table, with a camera that shows the sheet under the head:
// dark discs at table positions (the marks the table drew and the printed ones), seen from the
// head position less the camera offset, one pixel per hundredth of a millimetre.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "platform/ui/Constants.h"
#include "production/core/Plotter.h"
#include "production/core/camera/FrameGrabberSource.h"
#include "production/core/camera/RegTestDialog.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/production/core/camera/CheckCircle.h"
#include "tests/support/FakeFrameGrabber.h"

namespace {

using namespace dravon_ids;

// Where the camera looks from the tool, in hundredths of a millimetre.
constexpr int64_t kCameraX = 1234;
constexpr int64_t kCameraY = -567;
constexpr double kPixelsPerUnit = 1.0;
constexpr double kMarkRadius = 100.0;

class CameraModesTest : public test::EngineTest {
protected:
    CameraModesTest() {
        WriteSetting(shared_settings::kLocator, 2);
        previous = SetFrameGrabberFactory([this] {
            return std::make_unique<test::FakeFrameGrabber>(640, 480, [this] { return View(); });
        });
    }
    ~CameraModesTest() override { SetFrameGrabberFactory(previous); }

    // What the camera sees now: the printed marks and the centres of the circles drawn so far.
    ::CameraFrame View() {
        std::vector<std::pair<double, double>> marks = printed;
        for (const std::string& arc : test::Only(Sent(), "AA ")) {
            int32_t x = 0;
            int32_t y = 0;
            if (std::sscanf(arc.c_str(), "AA %d,%d,", &x, &y) == 2) {
                marks.emplace_back(x, y);
            }
        }
        const test::SimulatedTable::HeadPoint head = table.HeadPosition();
        const double viewX = static_cast<double>(head.x - kCameraX);
        const double viewY = static_cast<double>(head.y - kCameraY);
        ::CameraFrame frame = test::BlankFrame(640, 480);
        for (const auto& [x, y] : marks) {
            const double px = 320 + kPixelsPerUnit * (x - viewX);
            const double py = 240 - kPixelsPerUnit * (y - viewY);
            if (std::abs(px - 320) < 400 && std::abs(py - 240) < 300) {
                test::DrawDisc(frame, px, py, kMarkRadius);
            }
        }
        test::AddNoise(frame, 4, 7);
        return frame;
    }

    // The operator moves the head to (x, y), near where the camera is over the mark, and
    // presses OK.
    static std::function<void(ui::DialogDriver&)> CentreNear(int32_t x, int32_t y) {
        return [x, y](ui::DialogDriver& d) {
            auto& dialog = static_cast<RegmarkDialog&>(d.dialog());
            dialog.m_x = x;
            dialog.m_y = y;
            dialog.m_plotCallback->MovePlotterAndWait(GIntPoint(x, y), true, false);
            d.press(IDOK);
        };
    }

    std::vector<std::string> Sent() const { return test::CommandsOf(table.received()); }
    std::vector<std::string> SentAfterRun() const {
        return test::CommandsOf(table.ReceivedWhenQuiet());
    }

    FrameGrabberFactory previous;
    std::vector<std::pair<double, double>> printed;
};

const auto kOk = [](ui::DialogDriver& d) { d.press(IDOK); };

TEST_F(CameraModesTest, CalibrateDrawsTheMarkAndStoresTheCameraOffset) {
    host.answerNextDialog(kDlgRegmark, kOk);  // the place for the mark: (10000, 10000)
    host.answerNextMessageBox(IDOK);          // weed if necessary
    host.answerNextDialog(kDlgRegmark, CentreNear(10000 + kCameraX + 15, 10000 + kCameraY - 9));
    ASSERT_TRUE(Run("/CALIBRATE")) << Error() << table.received();

    // Radius 317 from 3175 micrometres; its arcs start 224 from the centre on both axes.
    const std::vector<std::string> sent = SentAfterRun();
    EXPECT_EQ(test::Only(sent, "AA "),
              (std::vector<std::string>{"AA 10000,10000,180.0000", "AA 10000,10000,180.0000"}));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PU 10224,10224"), sent.end());
    ASSERT_EQ(host.messageBoxes().size(), 1U);
    EXPECT_EQ(host.messageBoxes()[0].caption, "Camera calibration");
    EXPECT_EQ(host.messageBoxes()[0].text, "Weed if necessary");
    // Within one hundredth of a millimetre, stored in micrometres.
    EXPECT_NEAR(ReadSetting(shared_settings::kCameraX), kCameraX * 10, 10);
    EXPECT_NEAR(ReadSetting(shared_settings::kCameraY), kCameraY * 10, 10);
    EXPECT_EQ(ReadSetting(shared_settings::kCameraX) % 10, 0);
    // The pixel scale was learned once: one approach from +(10000, 10000) per try of the
    // learning, all around the place the operator chose.
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), 1U);
    EXPECT_EQ(sent.back(), "PB 2,0");
}

TEST_F(CameraModesTest, CheckDrawsTheCheckCircleWhereTheStoredOffsetPutsTheMark) {
    WriteSetting(shared_settings::kCameraX, kCameraX * 10);
    WriteSetting(shared_settings::kCameraY, kCameraY * 10);
    printed = {{10012, 9991}};
    ASSERT_TRUE(Run("/CHECKCALIBRATION")) << Error();
    // The camera found the mark at once; the circle of radius 423 (w = 299) goes round it.
    const std::vector<std::string> sent = SentAfterRun();
    test::ExpectCheckCircleRound(sent, 10012, 9991, 1);
    for (const ui::DialogRecord& shown : host.dialogs()) {
        EXPECT_NE(shown.templateId, kDlgRegmark);
    }
}

// The pointer reports a mark under it wherever it stands: the check asks the operator to
// centre it and draws the circle where he did, less the stored offset; nobody to ask cancels.
TEST_F(CameraModesTest, CheckWithThePointerAsksTheOperatorToCentreIt) {
    WriteSetting(shared_settings::kLocator, 1);
    WriteSetting(shared_settings::kCameraX, 2000);
    WriteSetting(shared_settings::kCameraY, -1000);
    host.answerNextDialog(kDlgRegmark, CentreNear(10450, 9830));
    ASSERT_TRUE(Run("/CHECKCALIBRATION")) << Error();
    test::ExpectCheckCircleRound(SentAfterRun(), 10250, 9930, 0);
    EXPECT_EQ(std::count_if(
                  host.dialogs().begin(), host.dialogs().end(),
                  [](const ui::DialogRecord& shown) { return shown.templateId == kDlgRegmark; }),
              1);

    EXPECT_FALSE(Run("/CHECKCALIBRATION"));
    EXPECT_EQ(Error(), "Canceled by user");
}

TEST_F(CameraModesTest, WithNobodyToAnswerTheModesEndCancelledAndKeepTheOffset) {
    WriteSetting(shared_settings::kCameraX, 4560);
    WriteSetting(shared_settings::kCameraY, -70);
    // Calibrate: the first mark dialog is left without OK.
    host.answerNextDialog(kDlgRegmark, [](ui::DialogDriver& d) { d.press(kCtlRegmarkPrevious); });
    EXPECT_FALSE(Run("/CALIBRATE"));
    EXPECT_EQ(Error(), "Canceled by user");
    // Check with no mark in view: the dialog is cancelled with Esc.
    host.answerNextDialog(kDlgRegmark, [](ui::DialogDriver& d) { d.pressEscape(); });
    EXPECT_FALSE(Run("/CHECKCALIBRATION"));
    EXPECT_EQ(Error(), "Canceled by user");
    EXPECT_EQ(ReadSetting(shared_settings::kCameraX), 4560);
    EXPECT_EQ(ReadSetting(shared_settings::kCameraY), -70);
    EXPECT_EQ(engine->GetExitCode(), 1);
    // Vacuum and anti-ramping were switched off on the way out.
    const std::vector<std::string> sent = SentAfterRun();
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), test::Only(sent, "PB 2,0").size());
    EXPECT_EQ(test::Only(sent, "XX 1001,1").size(), test::Only(sent, "XX 1001,0").size());
}

TEST_F(CameraModesTest, ACameraThatDoesNotOpenIsReportedAndKeepsTheOffset) {
    WriteSetting(shared_settings::kCameraX, 4560);
    SetFrameGrabberFactory([] {
        auto grabber = std::make_unique<test::FakeFrameGrabber>(
            640, 480, [] { return test::BlankFrame(640, 480); });
        grabber->openError = std::make_error_code(std::errc::no_such_device);
        grabber->openText = "No such device";
        return grabber;
    });
    for (const char* mode : {"/CALIBRATE", "/CHECKCALIBRATION", "/TEST"}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(Run(mode));
        EXPECT_EQ(Error(), "Could not initialize video system");
    }
    ASSERT_EQ(host.messageBoxes().size(), 3U);
    EXPECT_EQ(host.messageBoxes()[0].caption, "Camera interface");
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Error " + std::to_string(ENODEV) + " while opening driver\nNo such device");
    EXPECT_EQ(ReadSetting(shared_settings::kCameraX), 4560);
}

TEST_F(CameraModesTest, WithoutALocatorCalibrateStoresZeroAndTheOthersDoNothing) {
    WriteSetting(shared_settings::kLocator, 0);
    WriteSetting(shared_settings::kCameraX, 4560);
    WriteSetting(shared_settings::kCameraY, 90);
    EXPECT_TRUE(Run("/CHECKCALIBRATION"));
    EXPECT_TRUE(Run("/TEST"));
    EXPECT_EQ(ReadSetting(shared_settings::kCameraX), 4560);
    EXPECT_TRUE(Run("/CALIBRATE"));
    EXPECT_EQ(ReadSetting(shared_settings::kCameraX), 0);
    EXPECT_EQ(ReadSetting(shared_settings::kCameraY), 0);
    EXPECT_EQ(table.received(), "");
    // The pointer has no camera image: the test does nothing with it either.
    WriteSetting(shared_settings::kLocator, 1);
    EXPECT_TRUE(Run("/TEST"));
    EXPECT_EQ(table.received(), "");
}

TEST_F(CameraModesTest, TheTestShowsTheAnalysedImageAndMovesTheHeadWithTheArrows) {
    WriteSetting(shared_settings::kCameraX, kCameraX * 10);
    WriteSetting(shared_settings::kCameraY, kCameraY * 10);
    printed = {{10000, 10000}};
    host.answerNextDialog(kDlgRegTest, [this](ui::DialogDriver& d) {
        EXPECT_TRUE(host.timerActive(d.dialog(), RegTestDialog::kRefreshTimer));
        EXPECT_EQ(host.timerInterval(d.dialog(), RegTestDialog::kRefreshTimer), 250U);
        // The frame is the camera's size: 640 x 480 pixels.
        EXPECT_NEAR(d.ControlPixelRect(kCtlRegTestVideo).Width(), 640, 1);
        EXPECT_NEAR(d.ControlPixelRect(kCtlRegTestVideo).Height(), 480, 1);
        host.fireTimer(d.dialog(), RegTestDialog::kRefreshTimer);
        // Every edge exceeds the threshold, the spread inside the mark plus 5.
        const int32_t variation = std::stoi(d.text(kCtlRegTestVariation));
        EXPECT_LT(variation, 5);
        EXPECT_GT(std::stoi(d.text(kCtlRegTestContrast)), variation + 5);
        std::vector<ui::DcRecord> drawn;
        for (const ui::DcRecord& record : d.DrawItem(kCtlRegTestVideo)) {
            if (record.op == ui::DcOp::StretchBitmap) {
                drawn.push_back(record);
            }
        }
        ASSERT_EQ(drawn.size(), 1U);
        EXPECT_EQ(drawn[0].bitmapSize, CSize(640, 480));
        EXPECT_TRUE(d.PressKey(VK_LEFT));
        EXPECT_TRUE(d.press(IDOK));
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_TRUE(Run("/TEST")) << Error();
    const std::vector<std::string> sent = SentAfterRun();
    const std::string home =
        "PU " + std::to_string(10000 + kCameraX) + "," + std::to_string(10000 + kCameraY);
    const std::string left =
        "PU " + std::to_string(10000 + kCameraX - 200) + "," + std::to_string(10000 + kCameraY);
    EXPECT_NE(std::find(sent.begin(), sent.end(), home), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), left), sent.end());
    EXPECT_EQ(sent.back(), "PB 2,0");

    // Esc ends the test as cancelled.
    host.answerNextDialog(kDlgRegTest, [](ui::DialogDriver& d) { d.pressEscape(); });
    EXPECT_FALSE(Run("/TEST"));
    EXPECT_EQ(Error(), "Canceled by user");
}

}  // namespace
