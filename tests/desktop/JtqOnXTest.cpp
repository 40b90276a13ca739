// The built feeder controller on a real X server with the simulated loader: its alarm box shows
// red on the screen, and Esc does not end it (only closing its window does) while a production
// may be waiting for the loader.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XServerTest.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00c000;
// The alarm box is 200 x 14 dialog units: far more red than any lamp.
constexpr int64_t kAlarmPixels = 2000;

class JtqOnX : public test::XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        savedPort_ = ReadSetting(shared_settings::kPortDevice, 3);
        WriteSetting(shared_settings::kPortDevice, 3, feeder.devicePath());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            WriteSetting(shared_settings::kPortDevice, 3, savedPort_);
        }
        XServerTest::TearDown();
    }

    test::SimulatedFeeder feeder;
    test::TempFolder clipboard;

private:
    std::string savedPort_;
};

TEST_F(JtqOnX, TheAlarmBoxShowsRedAndEscapeLeavesTheControllerRunning) {
    std::unique_ptr<test::XProgram> jtq =
        RunBuilt("Jtq", {}, {{"VELTO_CLIPBOARD_DIR", clipboard.path().string()}});
    const std::optional<test::XWindowId> window = x->WaitForWindow("Jtq Rev. 1.02");
    ASSERT_TRUE(window) << ProgramLog();
    // At rest: the green lamp, no alarm.
    ASSERT_TRUE(x->WaitForPicture(
        *window, [](const test::ScreenPicture& p) { return p.Count(kGreen) > 20; }));
    EXPECT_LT(x->GrabWindow(*window)->Count(kRed), kAlarmPixels);

    // The loader falls silent: "No communication" on red.
    feeder.setReplies(test::SimulatedFeeder::Replies::Silent);
    EXPECT_TRUE(x->WaitForPicture(
        *window, [](const test::ScreenPicture& p) { return p.Count(kRed) >= kAlarmPixels; }));
    x->SaveScreenshot("jtq-alarm");

    // Esc in its window: it goes on, and sees the loader come back.
    x->Activate(*window);
    x->TapKey(XK_Escape);
    feeder.setReplies(test::SimulatedFeeder::Replies::Answer);
    EXPECT_TRUE(x->WaitForPicture(
        *window, [](const test::ScreenPicture& p) { return p.Count(kRed) < kAlarmPixels; }));
    EXPECT_TRUE(jtq->running());
    EXPECT_EQ(feeder.count("R80R"), 0);

    // Its close box ends it, with the closing steps.
    x->CloseWindow(*window);
    EXPECT_EQ(jtq->WaitForExit(60s), 0) << ProgramLog();
    EXPECT_EQ(feeder.count("R80R"), 1);
}

}  // namespace
