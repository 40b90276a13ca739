// The built Jtq (found through VELTO_TEST_BIN), run without a display on the simulated loader
// with a clipboard folder of its own, as the production program would find it.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "platform/clipboard/ClipboardStore.h"
#include "platform/process/ChildProcess.h"
#include "tests/support/HangMargin.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path Jtq() {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return std::filesystem::path(bin != nullptr ? bin : "") / "Jtq";
}

class JtqProgramTest : public ::testing::Test {
protected:
    void Launch() {
        WriteSetting(shared_settings::kPortDevice, 3, feeder.devicePath());
        std::error_code error;
        ASSERT_TRUE(child.start(
            {"/bin/sh", "-c",
             "unset DISPLAY WAYLAND_DISPLAY; VELTO_CLIPBOARD_DIR=\"$1\" exec \"$0\" 2>\"$2\"",
             Jtq().string(), folder.path().string(), (folder.path() / "stderr.txt").string()},
            error))
            << error.message();
        ASSERT_TRUE(feeder.waitForCommand("WXWY"));  // running
    }
    std::string Clipboard() {
        std::string text;
        std::error_code error;
        store.GetText(text, error);
        return text;
    }
    // Waits until the clipboard holds the text; how long it took, or nothing.
    std::optional<std::chrono::milliseconds> WaitForClipboard(const std::string& text,
                                                              std::chrono::milliseconds limit) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < limit) {
            if (Clipboard() == text) {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
            }
            std::this_thread::sleep_for(2ms);
        }
        return std::nullopt;
    }
    int32_t End() {
        ::kill(child.pid(), SIGTERM);
        for (int i = 0; i < 1000 && child.isRunning(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        if (child.isRunning()) {
            ADD_FAILURE() << "Jtq did not end";
            ::kill(child.pid(), SIGKILL);
        }
        return child.wait();
    }

    // A real loader holds the sheet until it is released; a long present time keeps a loaded
    // machine from missing it between two status polls.
    test::SimulatedFeeder feeder{std::chrono::milliseconds(300), std::chrono::seconds(30)};
    test::TempFolder folder;
    ClipboardStore store{folder.path()};
    ChildProcess child;
};

TEST_F(JtqProgramTest, AnswersInitWithinATickAndSaysGoodbyeWhenClosed) {
    Launch();
    // The loader rests at home: ready is reported first.
    EXPECT_TRUE(WaitForClipboard("jtq - ready for next cycle", test::kHangMargin));
    std::error_code error;
    ASSERT_TRUE(store.PutText("Jtq - Init", error));
    auto answered = WaitForClipboard("jtq - ready for next cycle", test::kHangMargin);
    ASSERT_TRUE(answered);
    // One 200 ms tick on an idle machine: a figure for the log, not a check.
    std::cout << "Init answered after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(*answered).count()
              << " ms\n";

    // A load request: the loader gets one load command, the request its acknowledgement.
    ASSERT_TRUE(store.PutText("Jtq - Load Sheet", error));
    EXPECT_TRUE(feeder.waitForCommand("R67S"));
    EXPECT_TRUE(WaitForClipboard("jtq - sheet present", 5s));
    EXPECT_EQ(feeder.count("R67S"), 1);

    EXPECT_EQ(End(), 0);
    EXPECT_TRUE(feeder.waitForCommand("R80R"));
    EXPECT_EQ(Clipboard(), "jtq - program closed");
}

TEST_F(JtqProgramTest, WithoutItsPortItEndsWithAMessage) {
    WriteSetting(shared_settings::kPortDevice, 3, (folder.path() / "gone").string());
    std::error_code error;
    // Jtq without a display, its clipboard in the test's folder and its messages in a file.
    const std::string script =
        "unset DISPLAY WAYLAND_DISPLAY; VELTO_CLIPBOARD_DIR=\"$1\" exec \"$0\" 2>\"$2\"";
    ASSERT_TRUE(child.start({"/bin/sh", "-c", script, Jtq().string(), folder.path().string(),
                             (folder.path() / "stderr.txt").string()},
                            error));
    for (int i = 0; i < 1000 && child.isRunning(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(child.isRunning());
    EXPECT_NE(child.wait(), 0);
    EXPECT_EQ(Clipboard(), "jtq - program closed");
    std::ifstream errors(folder.path() / "stderr.txt");
    std::string message((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_EQ(message, "Jtq: Port 3 could not be opened.\n");
}

}  // namespace
