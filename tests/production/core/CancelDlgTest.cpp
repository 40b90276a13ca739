#include "production/core/CancelDlg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "platform/ui/Constants.h"
#include "production/core/ProgressCancelPanel.h"
#include "resources/common/CommonIds.h"
#include "tests/production/core/FakeStatistic.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace dravon_ids;

class CancelDlgTest : public test::HeadlessUiTest {
protected:
    CancelDlgTest() { useProgram(test::Program::Production); }

    // The buttons the question shows, and what it ended with after action.
    int32_t Ask(CancelDlg& question, std::vector<bool>& visible,
                const std::function<void(ui::DialogDriver&)>& action) {
        host.answerNextDialog(kDlgCancel, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.caption(), "Cancel");
            visible = {d.isVisible(kCtlCancelContinue), d.isVisible(kCtlCancelJob),
                       d.isVisible(kCtlCancelProduction), d.isVisible(kCtlCancelMoveCounter)};
            action(d);
        });
        return question.DoModal();
    }

    test::FakeStatistic statistics;
};

TEST_F(CancelDlgTest, ShowsTheChoicesTheCallerOffers) {
    struct Case {
        bool hideCancelJob;
        Statistic* statistics;
        bool fake;
        std::vector<bool> visible;
    };
    const Case cases[] = {
        {false, nullptr, false, {true, true, true, false}},
        {true, nullptr, false, {true, false, true, false}},
        {false, &statistics, false, {true, true, true, true}},
        {false, &statistics, true, {true, true, true, false}},  // a fake run has no counters
    };
    for (const Case& c : cases) {
        statistics.fake = c.fake;
        CancelDlg question(c.statistics);
        question.m_hideCancelJob = c.hideCancelJob ? 1 : 0;
        std::vector<bool> visible;
        EXPECT_EQ(Ask(question, visible, [](ui::DialogDriver& d) { d.press(kCtlCancelContinue); }),
                  1);
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(CancelDlgTest, EndsWithTheChoice) {
    std::vector<bool> visible;
    for (int32_t button : {kCtlCancelContinue, kCtlCancelJob, kCtlCancelProduction}) {
        CancelDlg question(nullptr);
        EXPECT_EQ(Ask(question, visible, [button](ui::DialogDriver& d) { d.press(button); }),
                  button);
    }
    // Esc chooses Cancel Job only where it is offered.
    CancelDlg offered(nullptr);
    EXPECT_EQ(Ask(offered, visible, [](ui::DialogDriver& d) { d.pressEscape(); }), 2);
    CancelDlg hidden(nullptr);
    hidden.m_hideCancelJob = 1;
    EXPECT_EQ(Ask(hidden, visible, [](ui::DialogDriver& d) { d.pressEscape(); }), 1);
}

// The knife counters while the clocks run: what was gathered is saved first, the counters come
// back into the statistics afterwards, and the clock that ran goes on; the question stays open.
TEST_F(CancelDlgTest, TheKnifeCountersCanBeReviewed) {
    statistics.SetBusy(true);
    statistics.calls.clear();
    CancelDlg question(&statistics);
    host.answerNextDialog(kDlgCancel, [this](ui::DialogDriver& d) {
        host.answerNextDialog(common_ids::kDlgMoveCount,
                              [](ui::DialogDriver& counters) { counters.press(IDOK); });
        EXPECT_TRUE(d.press(kCtlCancelMoveCounter));
        EXPECT_TRUE(d.isOpen());
        d.press(kCtlCancelProduction);
    });
    EXPECT_EQ(question.DoModal(), 3);
    EXPECT_EQ(statistics.calls,
              (std::vector<std::string>{"Stop", "Save", "LoadMoveCounts", "SetBusy(1)"}));
}

// The progress window's question pauses the busy clock while it is open.
TEST_F(CancelDlgTest, ThePanelCountsTheQuestionAsIdleTime) {
    statistics.SetBusy(true);
    statistics.calls.clear();
    ProgressCancelPanel panel(nullptr, GetProgramDirectory());
    host.answerNextDialog(kDlgCancel, [](ui::DialogDriver& d) { d.press(kCtlCancelJob); });
    EXPECT_EQ(panel.AskCancel(false, &statistics), CancelChoice::CancelJob);
    EXPECT_EQ(statistics.calls, (std::vector<std::string>{"SetBusy(0)", "SetBusy(1)"}));
    // Nobody can press Cancel without a window.
    EXPECT_FALSE(panel.IsAttended());
    EXPECT_FALSE(panel.CheckCancelButton());
}

}  // namespace
