#include "production/core/WaitForPlotter.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/Constants.h"
#include "production/core/GSerialPort.h"
#include "production/core/ProgressCancelPanel.h"
#include "resources/common/CommonIds.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/HangMargin.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::SimulatedTable;

// The link on the table with the run's progress window, whose lower line says "Sending ".
class WaitForPlotterTest : public test::EngineTest {
protected:
    WaitForPlotterTest() {
        plotters.SelectLanguage(test::kHpgl);
        link.SetStallLimit(300ms);
    }
    void SetUp() override {
        ASSERT_TRUE(link.Open(1, 19200, 'N', 8, 1, &panel));
        ASSERT_TRUE(dialog.Create());
        dialog.SetLineText(2, "Sending ");
    }

    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GSerialPort link{false, &plotters};
    CProgressDlg dialog;
    ProgressCancelPanel panel{&dialog, GetProgramDirectory()};
};

TEST_F(WaitForPlotterTest, AnswersWithTheLineAndRestoresTheProgressLine) {
    table.setPositionReply("12,34,1");
    table.setReplyDelay(50ms);
    std::string seenWhileWaiting;
    host.atNextPump([&] { seenWhileWaiting = dialog.GetLineText(2); });
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, nullptr), 1);
    EXPECT_EQ(seenWhileWaiting, "Waiting for plotter on \"" + table.devicePath() + "\"");
    EXPECT_EQ(dialog.GetLineText(2), "Sending ");
    EXPECT_EQ(table.received(), "OA;\r\n");

    // Another query; the answer comes back in its place.
    std::string text = "XX 200,9";
    table.setEdgeSensorReply("1 ,2 ,3 ,4 ,0");
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, &text), 1);
    EXPECT_EQ(text, "1 ,2 ,3 ,4 ,0");
}

// A table that sends garbage: a long line is cut to the answer's length; without a line end
// the wait ends when nothing more is taken, as when nothing comes at all.
TEST_F(WaitForPlotterTest, GarbageAndSilenceEndTheWait) {
    // Longer than an answer keeps, shorter than the receive queue.
    table.setPositionReply(std::string(400, '7'));
    std::string text = "OA";
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, &text), 1);
    EXPECT_EQ(text, std::string(kMaxAnswerLength, '7'));

    for (SimulatedTable::Replies replies :
         {SimulatedTable::Replies::NoLineEnd, SimulatedTable::Replies::Never}) {
        table.setReplies(replies);
        link.SetStallLimit(300ms);
        ASSERT_TRUE(link.Open(1, 19200, 'N', 8, 1, &panel));
        const auto start = Clock::now();
        EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, nullptr), 0);
        EXPECT_GE(Clock::now() - start, 300ms);
        EXPECT_LT(Clock::now() - start, 300ms + test::kHangMargin);
        // A table that answers nothing takes nothing more either: the next wait ends at once,
        // where a live line would wait out a limit far longer than the margin.
        EXPECT_TRUE(link.IsLinkDead());
        link.SetStallLimit(std::chrono::minutes(2));
        const auto again = Clock::now();
        EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, nullptr), 0);
        EXPECT_LT(Clock::now() - again, test::kHangMargin);
    }
    EXPECT_EQ(dialog.GetLineText(2), "Sending ");
}

TEST_F(WaitForPlotterTest, ADeadLineEndsTheWaitAtOnce) {
    link.SetStallLimit(std::chrono::minutes(2));  // far longer than the margin below
    table.setReplies(SimulatedTable::Replies::Never);
    table.dropLineAfter(5);  // the query
    const auto start = Clock::now();
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, nullptr), 0);
    EXPECT_LT(Clock::now() - start, test::kHangMargin);
}

// Cancel in the progress window: the question with or without Cancel Job; Continue waits on,
// the others end the wait (as answered while SHIFT is held down).
TEST_F(WaitForPlotterTest, TheOperatorDecidesAfterCancel) {
    using namespace dravon_ids;
    link.SetStallLimit(30s);
    struct Case {
        bool hideCancelJob;
        int32_t button;
        bool shift;
        int32_t result;
    };
    const Case cases[] = {
        {false, kCtlCancelJob, false, 2},
        {true, kCtlCancelProduction, false, 3},
        {false, kCtlCancelProduction, true, 1},
        {false, kCtlCancelContinue, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        table.setReplies(c.button == kCtlCancelContinue ? SimulatedTable::Replies::Answer
                                                        : SimulatedTable::Replies::Never);
        table.setReplyDelay(c.button == kCtlCancelContinue ? 500ms : 0ms);
        host.SetShiftDown(c.shift);
        host.atNextPump([this] { host.modeless(CProgressDlg::IDD).press(IDCANCEL); });
        host.answerNextDialog(kDlgCancel, [&c](ui::DialogDriver& question) {
            EXPECT_EQ(question.isVisible(kCtlCancelJob), !c.hideCancelJob);
            question.press(c.button);
        });
        EXPECT_EQ(WaitForPlotter(link, &panel, c.hideCancelJob, nullptr, nullptr), c.result);
        EXPECT_EQ(dialog.GetLineText(2), "Sending ");
    }
}

TEST_F(WaitForPlotterTest, NothingToWaitFor) {
    std::string empty;
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, &empty), 1);
    GSerialPort::SetWriteToFile(true);
    EXPECT_EQ(WaitForPlotter(link, &panel, true, nullptr, nullptr), 1);
    GSerialPort::SetWriteToFile(false);
    GSerialPort fake(true, &plotters);
    EXPECT_EQ(WaitForPlotter(fake, nullptr, true, nullptr, nullptr), 1);
    EXPECT_EQ(table.received(), "");
}

}  // namespace
