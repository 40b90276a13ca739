// The production run with the feeder link: a wait for the feeder that is given up or stopped
// ends the run at once, orders no sheet and sends the table nothing more for the next table.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "platform/clipboard/ClipboardStore.h"
#include "production/core/StopSignals.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/HangMargin.h"

namespace {

using namespace std::chrono_literals;

class PlotterFeederTest : public test::EngineTest {
protected:
    PlotterFeederTest() {
        const char* clipboard = std::getenv("VELTO_CLIPBOARD_DIR");
        if (clipboard != nullptr) {
            savedClipboardDir_ = clipboard;
        }
        setenv("VELTO_CLIPBOARD_DIR", (folder.path() / "clipboard").c_str(), 1);
        savedLink_ = ReadSetting(shared_settings::kFeederLink);
        savedMode_ = ReadRegistryInt(0, "KestalFeeder", "Production");
        WriteSetting(shared_settings::kFeederLink, 1);
        WriteRegistryInt(3, "KestalFeeder", "Production");
    }
    ~PlotterFeederTest() override {
        WriteSetting(shared_settings::kFeederLink, savedLink_);
        WriteRegistryInt(savedMode_, "KestalFeeder", "Production");
        if (savedClipboardDir_) {
            setenv("VELTO_CLIPBOARD_DIR", savedClipboardDir_->c_str(), 1);
        } else {
            unsetenv("VELTO_CLIPBOARD_DIR");
        }
        ClearStopRequest();
    }

    // A feeder that answers the init request and takes load requests as told, at every pump.
    // alarm: said in place of ready, when there is one.
    void FeederAnswers(bool ready, bool acknowledgesLoad, const char* alarm = nullptr) {
        std::error_code error;
        feeder_.CursorAtEnd(cursor_, false, error);
        answer_ = [this, ready, acknowledgesLoad, alarm] {
            std::vector<ClipboardChange> changes;
            std::error_code ignored;
            feeder_.ReadChanges(cursor_, changes, ignored);
            if (!answering_) {
                return;
            }
            for (const ClipboardChange& change : changes) {
                if (change.text == "Jtq - Init" && ready) {
                    feeder_.PutText("jtq - ready for next cycle", ignored);
                }
                if (change.text == "Jtq - Init" && alarm != nullptr) {
                    feeder_.PutText(alarm, ignored);
                }
                if (change.text == "Jtq - Load Sheet" && acknowledgesLoad) {
                    feeder_.PutText("jtq - load sheet received", ignored);
                }
            }
            host.atNextPump(answer_);
        };
        host.atNextPump(answer_);
    }
    // Runs the action once the run waits for the feeder in the wait named (its window shows
    // what it waits for).
    void WhenWaiting(const std::string& wait, std::function<void()> action) {
        whenWaiting_ = [this, wait, action] {
            bool waiting = false;
            try {
                ui::DialogDriver window = host.modeless(dravon_ids::kDlgClipBoard);
                waiting = window.dialog().IsWindowVisible() &&
                          window.text(dravon_ids::kCtlClipBoardState).rfind(wait, 0) == 0;
            } catch (const std::logic_error&) {
            }
            if (waiting) {
                action();
            } else {
                host.atNextPump(whenWaiting_);
            }
        };
        host.atNextPump(whenWaiting_);
    }
    std::string Clipboard() {
        std::string text;
        std::error_code error;
        feeder_.GetText(text, error);
        return text;
    }

    ClipboardStore feeder_{folder.path() / "clipboard"};
    ClipboardCursor cursor_;
    std::function<void()> answer_;
    bool answering_ = true;
    std::function<void()> whenWaiting_;

private:
    std::optional<std::string> savedClipboardDir_;
    int32_t savedLink_ = 0;
    int32_t savedMode_ = 0;
};

struct WaitCase {
    const char* name;
    bool feederReady;      // no: the run waits before its load request
    bool stoppedBySignal;  // no: given up at the wait limit
    const char* alarm;     // what the feeder says instead of ready, if anything
    const char* error;     // how the run ends
    int32_t exitCode;
};

constexpr const char* kNoAnswerForReady =
    "The sheet feeder did not answer for 3 seconds (waiting for \"jtq - ready for next "
    "cycle\"): the run ends and the job file is kept";
constexpr const char* kNoAnswerForSheet =
    "The sheet feeder did not answer for 3 seconds (waiting for \"jtq - sheet present\"): "
    "the run ends and the job file is kept";
constexpr const char* kAlarmBeforeReady =
    "The sheet feeder reported \"low air pressure\" and did not go on for 3 seconds (waiting "
    "for \"jtq - ready for next cycle\"): the run ends and the job file is kept";

class FeederWaitEnds : public PlotterFeederTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(FeederWaitEnds, OrdersNoSheetAndEndsTheRunBeforeTheNextTable) {
    const WaitCase& one = GetParam();
    // The feeder is ready (or not) but never takes the load request (its Manual tab is shown).
    FeederAnswers(one.feederReady, false, one.alarm);
    if (one.stoppedBySignal) {
        stallLimit = 60s;  // only the signal can end the wait before that
        WhenWaiting(one.feederReady ? "ReleaseSheet" : "StartLoad", [] { RequestStop(SIGTERM); });
    } else {
        // Also the table's limit: long enough that a loaded machine's table never meets it.
        stallLimit = 3s;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path job = test::ThreeTablesJob(folder, "FF", "PU 0,0;");
    EXPECT_FALSE(Run(job.string()));
    // Stopped in the wait, not given up at its limit (a margin only a hang of the wait exceeds).
    EXPECT_LT(std::chrono::steady_clock::now() - start, test::kHangMargin);
    // Nobody cancelled a run that gave up: it names the feeder's silence or alarm, with its
    // own exit status; either way the job stays for a rerun.
    EXPECT_EQ(Error(), one.error);
    EXPECT_EQ(engine->GetExitCode(), one.exitCode);
    EXPECT_TRUE(std::filesystem::exists(job));
    // No request stands for the feeder to find later, by this run or by a later Jtq.
    EXPECT_EQ(Clipboard(), "");
    answering_ = false;
    ui::PumpWaitingMessages();  // the feeder's last turn
    // The table reads on a thread of its own, which a loaded machine may hold back: the run's
    // last commands can still be on the line.
    EXPECT_TRUE(table.waitForText("PU 0,0;\r\n"));
    const std::string received = table.received();
    // The first table's square at most, and nothing that belongs to the next table: no feed,
    // no "FF".
    EXPECT_EQ(test::CountOf(received, "PU 1000,1000;"), one.feederReady ? 1 : 0) << received;
    EXPECT_EQ(received.find("FL"), std::string::npos) << received;
    EXPECT_EQ(received.find("FF"), std::string::npos) << received;
    // The knife is up and the closing text went out, as after Cancel Production.
    const size_t lastDown = received.rfind("PD");
    EXPECT_NE(received.find("PU;\r\n", lastDown == std::string::npos ? 0 : lastDown),
              std::string::npos)
        << received;
    EXPECT_TRUE(received.ends_with("PU 0,0;\r\n")) << received;
}

INSTANTIATE_TEST_SUITE_P(
    EachWait, FeederWaitEnds,
    testing::Values(
        WaitCase{"StartLoadGivenUp", false, false, nullptr, kNoAnswerForReady, 7},
        WaitCase{"StartLoadAfterAnAlarm", false, false, "jtq - low air pressure", kAlarmBeforeReady,
                 8},
        WaitCase{"StartLoadStopped", false, true, nullptr, "Canceled by user", 128 + SIGTERM},
        WaitCase{"ReleaseGivenUp", true, false, nullptr, kNoAnswerForSheet, 7},
        WaitCase{"ReleaseStopped", true, true, nullptr, "Canceled by user", 128 + SIGTERM}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
