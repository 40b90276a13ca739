#include "production/core/feeder/JtqInterface.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "common/core/RegistrySettings.h"
#include "platform/files/FileDescriptor.h"
#include "platform/ui/CWnd.h"
#include "resources/production/ProductionIds.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace dravon_ids;
using namespace std::chrono_literals;

class JtqInterfaceTest : public test::HeadlessUiTest {
protected:
    JtqInterfaceTest() { useProgram(test::Program::Production); }
    ~JtqInterfaceTest() override { WriteRegistryInt(savedMode_, "KestalFeeder", "Production"); }

    std::unique_ptr<JtqInterface> Build(int32_t mode) {
        WriteRegistryInt(mode, "KestalFeeder", "Production");
        return std::make_unique<JtqInterface>(nullptr, folder_.path(), [this] { return now_; });
    }
    std::string Clipboard() {
        std::string text;
        std::error_code error;
        EXPECT_TRUE(feeder_.GetText(text, error));
        return text;
    }
    // The feeder puts a status; the link hears of it at the next pump.
    void FeederSays(const std::string& text) {
        std::error_code error;
        ASSERT_TRUE(feeder_.PutText(text, error));
    }
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            ui::PumpWaitingMessages();
        }
    }
    // During the next wait: the clock moves on, then the feeder answers.
    void FeederAnswersDuringWait(int64_t at, const std::string& text) {
        host.atNextPump([this, at, text] {
            now_ = at;
            FeederSays(text);
        });
    }

    test::TempFolder folder_;
    ClipboardStore feeder_{folder_.path()};
    int64_t now_ = 1'000'000;
    int32_t savedMode_ = ReadRegistryInt(0, "KestalFeeder", "Production");
};

TEST_F(JtqInterfaceTest, RequestsOnlyModeNeverWaitsNorSendsInit) {
    auto link = Build(1);
    EXPECT_EQ(link->GetMode(), 1);
    EXPECT_EQ(Clipboard(), "");
    EXPECT_EQ(link->GetState(), JtqInterface::kNoHandshake);
    FeederSays("jtq - ready for next cycle");  // never read in this mode
    Pump();
    EXPECT_EQ(link->GetState(), JtqInterface::kNoHandshake);
    for (int table = 0; table < 2; ++table) {
        link->StartLoad();
        EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
        EXPECT_EQ(link->GetState(), JtqInterface::kLoadRequested);
        const int32_t pumps = host.pumpCount();
        link->ReleaseSheet();
        EXPECT_EQ(host.pumpCount(), pumps);  // no wait
        EXPECT_EQ(link->GetState(), JtqInterface::kWaitingForReady);
        FeederSays("");
    }
    EXPECT_FALSE(link->TimerRunning());
}

TEST_F(JtqInterfaceTest, LearningModeDelaysTheLoadFromTheSecondTable) {
    auto link = Build(0);  // 0 is the learning mode
    EXPECT_EQ(link->GetMode(), 3);
    EXPECT_EQ(Clipboard(), "Jtq - Init");
    EXPECT_EQ(link->GetState(), JtqInterface::kWaitingForReady);
    FeederSays("jtq - ready for next cycle");
    Pump();
    EXPECT_EQ(link->GetState(), JtqInterface::kReady);

    // First table: nothing learned, the load goes out at once; the sheet takes 3 s.
    link->StartLoad();
    EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
    now_ += 3000;
    FeederSays("jtq - sheet present");
    Pump();
    EXPECT_EQ(link->GetState(), JtqInterface::kSheetPresent);
    EXPECT_EQ(link->GetLoadDuration(), 3000u);
    now_ += 7000;  // the table is done 10 s after the start of its last piece
    link->ReleaseSheet();
    EXPECT_EQ(link->GetLearnedDelay(), 7000u);
    EXPECT_EQ(link->GetState(), JtqInterface::kWaitingForReady);

    // Second table: the load request waits for the learned delay.
    FeederSays("jtq - ready for next cycle");
    Pump();
    link->StartLoad();
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
    ASSERT_TRUE(link->TimerRunning());
    EXPECT_EQ(host.timerInterval(*link, ClipBoard::kTimerId), 7000u);
    host.fireTimer(*link, ClipBoard::kTimerId);
    EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
    EXPECT_FALSE(host.timerActive(*link, ClipBoard::kTimerId));  // it fires once
}

TEST_F(JtqInterfaceTest, ATableCutFasterThanTheFeederLoadsLearnsNoDelay) {
    auto link = Build(3);
    FeederSays("jtq - ready for next cycle");
    Pump();
    link->StartLoad();
    // The table is done after 2 s; the sheet arrives at 5 s, while the release waits.
    now_ += 2000;
    FeederAnswersDuringWait(now_ + 3000, "jtq - sheet present");
    link->ReleaseSheet();
    EXPECT_EQ(link->GetLoadDuration(), 5000u);
    EXPECT_EQ(link->GetLearnedDelay(), 0u);
    FeederSays("jtq - ready for next cycle");
    Pump();
    link->StartLoad();
    EXPECT_FALSE(link->TimerRunning());
    EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
}

TEST_F(JtqInterfaceTest, ContinueSuppliesTheAwaitedAnswer) {
    auto link = Build(2);
    ui::DialogDriver window = host.modeless(kDlgClipBoard);
    EXPECT_FALSE(window.dialog().IsWindowVisible());
    // State 1: Continue stands for the feeder's "ready"; the wait shows what it waits for.
    std::string shown;
    host.atNextPump([&] {
        shown = window.text(kCtlClipBoardState);
        EXPECT_TRUE(window.dialog().IsWindowVisible());
        window.press(kCtlClipBoardContinue);
    });
    link->StartLoad();
    EXPECT_EQ(shown, "StartLoad - Waiting for Jtq\n(expected: \"jtq - ready for next cycle\")");
    EXPECT_FALSE(window.dialog().IsWindowVisible());
    EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
    EXPECT_EQ(link->GetState(), JtqInterface::kLoadRequested);
    // State 3: Continue stands for "sheet present".
    host.atNextPump([&] { window.press(kCtlClipBoardContinue); });
    link->ReleaseSheet();
    EXPECT_EQ(window.text(kCtlClipBoardMessage), "sheet present");
    EXPECT_EQ(link->GetState(), JtqInterface::kWaitingForReady);
    // State 2: Continue does nothing.
    FeederSays("jtq - ready for next cycle");
    Pump();
    window.press(kCtlClipBoardContinue);
    Pump();
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
    EXPECT_EQ(link->GetState(), JtqInterface::kReady);
}

TEST_F(JtqInterfaceTest, TextsPutCloseTogetherAreEachFollowedInOrder) {
    auto link = Build(3);
    FeederSays("jtq - ready for next cycle");
    Pump();
    link->StartLoad();
    // The sheet arrives and an alarm begins in the same status pass: both texts are put before
    // the link hears of either.
    now_ += 2000;
    FeederSays("jtq - sheet present");
    std::this_thread::sleep_for(1ms);
    FeederSays("jtq - low air pressure");
    Pump();
    EXPECT_EQ(link->GetState(), JtqInterface::kSheetPresent);
    EXPECT_EQ(link->GetLoadDuration(), 2000u);
    ui::DialogDriver window = host.modeless(kDlgClipBoard);
    EXPECT_EQ(window.text(kCtlClipBoardMessage), "low air pressure");
    link->ReleaseSheet();
    EXPECT_FALSE(link->GaveUp());

    // A burst of twenty: the status among the alarms still counts, and in its place in order.
    for (int i = 0; i < 20; ++i) {
        FeederSays(i == 9 ? "jtq - ready for next cycle" : "jtq - out of product");
    }
    Pump();
    EXPECT_EQ(link->GetState(), JtqInterface::kReady);
    EXPECT_EQ(window.text(kCtlClipBoardMessage), "out of product");
}

// A named pipe, a folder or a link in place of the journal stops the link: the message names
// the file and is given once, not at every read.
TEST_F(JtqInterfaceTest, AJournalThatIsNoFileIsNamedOnce) {
    const std::filesystem::path journal = folder_.path() / "clipboard.journal";
    std::filesystem::create_directories(journal);
    auto link = Build(3);
    Pump();
    link->OnMessage();
    link->OnMessage();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "\"" + journal.string() +
                  "\" is not a regular file: the link to the sheet feeder cannot use the "
                  "clipboard");
}

// A reader that lags more puts behind than the journal keeps is told how many it lost; the
// statuses it still reads count.
TEST_F(JtqInterfaceTest, TextsLostToALaggingReaderAreSaid) {
    auto link = Build(3);
    Pump();
    // Seventy puts before the link reads again: the journal keeps the last 64.
    link->SetViewerCallback(nullptr, nullptr);
    for (int i = 0; i < 70; ++i) {
        FeederSays(i == 69 ? "jtq - ready for next cycle" : "jtq - out of product");
    }
    link->OnMessage();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "6 texts on the clipboard were replaced before they could be read: a message of "
              "the sheet feeder may be missing");
    EXPECT_EQ(link->GetState(), JtqInterface::kReady);
}

// Another program holds the clipboard (a flood of puts) when the link puts its init request:
// nothing is said, the request goes out once the clipboard is free, and the run goes on.
TEST_F(JtqInterfaceTest, ABusyClipboardDelaysTheRequestAndEndsNothing) {
    const std::filesystem::path lockPath = folder_.path() / "clipboard.lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(lock.IsOpen());
    ASSERT_EQ(::flock(lock.Get(), LOCK_EX), 0);
    auto link = Build(3);
    EXPECT_TRUE(host.messageBoxes().empty());
    lock.Reset();
    // The feeder answers the init request when it sees it.
    std::function<void()> answer = [&] {
        if (Clipboard() == "Jtq - Init") {
            FeederSays("jtq - ready for next cycle");
        } else {
            host.atNextPump(answer);
        }
    };
    host.atNextPump(answer);
    link->SetWaitLimit(60s);  // only a hang of the wait reaches it
    link->StartLoad();
    EXPECT_FALSE(link->GaveUp());
    EXPECT_EQ(Clipboard(), "Jtq - Load Sheet");
    EXPECT_TRUE(host.messageBoxes().empty());
}

struct GiveUpCase {
    const char* name;
    bool learnFirst;  // a learned delay: the load request waits on the timer
    bool ready;       // the feeder said it is ready, so the run waits for the sheet
    bool stopped;     // the stop check ends the wait, not the limit
};

class JtqInterfaceGivesUp : public JtqInterfaceTest,
                            public testing::WithParamInterface<GiveUpCase> {};

TEST_P(JtqInterfaceGivesUp, LeavesNoRequestAndArmsNoTimer) {
    const GiveUpCase& one = GetParam();
    auto link = Build(3);
    if (one.learnFirst) {
        FeederSays("jtq - ready for next cycle");
        Pump();
        link->StartLoad();
        now_ += 1000;
        FeederSays("jtq - sheet present");
        Pump();
        now_ += 4000;
        link->ReleaseSheet();
        ASSERT_EQ(link->GetLearnedDelay(), 4000u);
    }
    if (one.ready) {
        FeederSays("jtq - ready for next cycle");
        Pump();
    }
    link->SetWaitLimit(one.stopped ? 60s : 300ms);
    bool stop = false;
    link->SetStopCheck([&stop] { return stop; });
    if (one.stopped) {
        host.atNextPump([&stop] { stop = true; });
    }
    link->StartLoad();
    link->ReleaseSheet();
    EXPECT_TRUE(link->GaveUp());
    EXPECT_FALSE(link->TimerRunning());
    EXPECT_FALSE(host.timerActive(*link, ClipBoard::kTimerId));
    // Nothing for a feeder to load: the request is taken back, or was never put.
    const std::string left = Clipboard();
    EXPECT_NE(left, "Jtq - Load Sheet");
    EXPECT_NE(left, "Jtq - Init");
    // The link asks for nothing more.
    link->StartLoad();
    EXPECT_EQ(Clipboard(), left);
}

INSTANTIATE_TEST_SUITE_P(
    EachWait, JtqInterfaceGivesUp,
    testing::Values(GiveUpCase{"ReadyNeverCame", false, false, false},
                    GiveUpCase{"ReadyNeverCameStopped", false, false, true},
                    GiveUpCase{"SheetNeverCame", false, true, false},
                    GiveUpCase{"SheetNeverCameStopped", false, true, true},
                    GiveUpCase{"LoadStillOnTheTimer", true, true, false},
                    GiveUpCase{"LoadStillOnTheTimerStopped", true, true, true}),
    [](const testing::TestParamInfo<GiveUpCase>& info) { return std::string(info.param.name); });

TEST(JtqStatusText, TheProductionSideReadsStatusesLeniently) {
    struct Case {
        const char* text;
        std::optional<std::string> status;
    };
    const Case cases[] = {
        {"jtq - sheet present", "sheet present"},
        {"  JTQ-SHEET PRESENT \r\n", "SHEET PRESENT"},
        {"Jtq   -   ready for next cycle", "ready for next cycle"},
        {"jtqready for next cycle", "ready for next cycle"},
        {"jtq -", "-"},  // a lone dash stays
        {"jtq", ""},
        {"xjtq - sheet present", std::nullopt},
        {"Jtq - Load Sheet", "Load Sheet"},  // its own requests come back, only shown
        {"jt", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(JtqInterface::StatusOfText(one.text), one.status) << one.text;
    }
}

}  // namespace
