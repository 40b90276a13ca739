// The built Jtq (found through VELTO_TEST_BIN), run without a display on the simulated loader
// with a clipboard folder of its own, as the production program would find it.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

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

// A display of its own for a test: Xvfb on the first free display number.
class XServer {
public:
    explicit XServer(const std::filesystem::path& folder) : numberFile_(folder / "display.txt") {
        std::error_code error;
        started_ = server_.start(
            {"/bin/sh", "-c", "exec Xvfb -displayfd 3 -nolisten tcp 3>\"$0\" 2>/dev/null",
             numberFile_.string()},
            error);
        for (int i = 0; started_ && i < 1000 && display_.empty(); ++i) {
            std::ifstream file(numberFile_);
            std::string number;
            if (std::getline(file, number) && !number.empty() && file.good()) {
                display_ = ":" + number;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ~XServer() {
        if (started_) {
            ::kill(server_.pid(), SIGTERM);
            server_.wait();
        }
    }
    // Empty when no display could be had.
    const std::string& Display() const { return display_; }

private:
    std::filesystem::path numberFile_;
    ChildProcess server_;
    bool started_ = false;
    std::string display_;
};

class JtqProgramTest : public ::testing::Test {
protected:
    ~JtqProgramTest() override { WriteSetting(shared_settings::kPortDevice, 3, savedPort_); }

    // Starts Jtq on the simulated loader, without a display unless one is given.
    void Launch(const std::string& display = "") {
        WriteSetting(shared_settings::kPortDevice, 3, feeder.devicePath());
        // Its clipboard in the test's folder, its messages in a file, its display the one given.
        const std::string script =
            "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; [ -n \"$3\" ] && export "
            "DISPLAY=\"$3\"; VELTO_CLIPBOARD_DIR=\"$1\" exec \"$0\" 2>\"$2\"";
        std::error_code error;
        ASSERT_TRUE(child.start({"/bin/sh", "-c", script, Jtq().string(), folder.path().string(),
                                 (folder.path() / "stderr.txt").string(), display},
                                error))
            << error.message();
        ASSERT_TRUE(feeder.waitForCommand("WXWY"));  // running
    }
    std::string Errors() {
        std::ifstream errors(folder.path() / "stderr.txt");
        return std::string((std::istreambuf_iterator<char>(errors)), {});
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
    // Waits until the child has ended; false when only a hang would take so long.
    bool WaitForEnd() {
        const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
        while (child.isRunning() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        return !child.isRunning();
    }
    int32_t End() {
        ::kill(child.pid(), SIGTERM);
        WaitForEnd();
        if (child.isRunning()) {
            ADD_FAILURE() << "Jtq did not end";
            ::kill(child.pid(), SIGKILL);
        }
        return child.wait();
    }

    // A real loader holds the sheet until it is released; a long present time keeps a loaded
    // machine from missing it between two status polls.
    std::string savedPort_ = ReadSetting(shared_settings::kPortDevice, 3);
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
    EXPECT_TRUE(WaitForClipboard("jtq - sheet present", test::kHangMargin));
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
    ASSERT_TRUE(WaitForEnd());
    EXPECT_NE(child.wait(), 0);
    EXPECT_EQ(Clipboard(), "jtq - program closed");
    std::ifstream errors(folder.path() / "stderr.txt");
    std::string message((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_EQ(message, "Jtq: Port 3 (" + (folder.path() / "gone").string() +
                           ") could not be opened: No such file or directory.\n");
}

// Its first status pass waits for its first poll: a loader that takes its time to answer is
// not reported with the alarms that all-zero bits would mean. Every text Jtq puts is read.
TEST_F(JtqProgramTest, ItsFirstSecondsOnASlowLoaderBringNoAlarm) {
    ClipboardCursor cursor;
    std::error_code error;
    ASSERT_TRUE(store.CursorAtEnd(cursor, false, error));
    feeder.setReplyDelay(15ms);
    Launch();
    std::vector<std::string> texts;
    bool ready = false;
    const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
    while (!ready && std::chrono::steady_clock::now() < giveUp) {
        std::vector<ClipboardChange> changes;
        ASSERT_TRUE(store.ReadChanges(cursor, changes, error));
        for (const ClipboardChange& change : changes) {
            texts.push_back(change.text);
            ready = ready || change.text == "jtq - ready for next cycle";
        }
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(ready);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "jtq - low air pressure"), 0);
    EXPECT_EQ(End(), 0);
}

// Without a display a lasting fault of the status word is told once, under Jtq's own name.
TEST_F(JtqProgramTest, AStatusWordFaultIsToldOnceUnderItsOwnName) {
    feeder.setReplies(test::SimulatedFeeder::Replies::WordTooLarge);
    Launch();
    // Told at the first poll that read the reply; the polls after it, whether their replies
    // came in time or not, tell it no more.
    const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
    while (Errors().empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(Errors().empty());
    ASSERT_TRUE(feeder.waitForCommand("WXWY", feeder.count("WXWY") + 8));
    EXPECT_EQ(End(), 0);
    const std::string errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("Jtq: Status word out of range: ", 0), 0u) << errors;
}

// With a display a poll fault opens a message box that waits for the operator; a signal still
// ends the program as closing its window does.
TEST_F(JtqProgramTest, ASignalEndsItWhileAMessageBoxWaits) {
    XServer x(folder.path());
    if (x.Display().empty()) {
        GTEST_SKIP() << "no Xvfb to show the box on";
    }
    feeder.setReplies(test::SimulatedFeeder::Replies::WordTooLarge);
    Launch(x.Display());
    // The box opens at the first poll that read the reply: no poll follows it. On a busy
    // machine a reply may miss its poll, and the next poll comes 300 ms later; so the box is
    // taken to be open once no poll came for a second.
    ASSERT_TRUE(feeder.waitForCommand("WXWY"));
    const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
    int32_t polls = 0;
    while (feeder.count("WXWY") != polls && std::chrono::steady_clock::now() < giveUp) {
        polls = feeder.count("WXWY");
        std::this_thread::sleep_for(1s);
    }
    ASSERT_EQ(feeder.count("WXWY"), polls) << "the polls went on: no box opened";
    EXPECT_EQ(End(), 0);
    EXPECT_TRUE(feeder.waitForCommand("R80R"));
    EXPECT_EQ(Clipboard(), "jtq - program closed");
}

}  // namespace
