#include "feeder/core/JtqMainDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "feeder/core/CommDlg.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/feeder/FeederIds.h"
#include "resources/feeder/FeederResources.h"
#include "tests/support/HangMargin.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace jtq_ids;
using namespace std::chrono_literals;

// Status lines of the loader (44 columns: five words, scale + 6, cycle time, totals).
constexpr const char* kAtHome = "  20   0   0   3   0     8    12     5     0";
constexpr const char* kAtPlotter = "  59   0   0   3   0     8    12     5     0";
constexpr const char* kLowAirAndEndOfCart = "   4   4   0   3   0     8    12     5     0";
constexpr const char* kEndOfCartAndPlotter = "  20  12   0   3   0     8    12     5     0";

// The waits kept short; a poll ends when the loader's line is complete, so its reply wait is
// as long as only a hang lasts and a loaded test machine cannot miss a reply.
constexpr JtqTiming kAnsweredTiming{
    .replyWait = test::kHangMargin, .noCommunicationWait = 20ms, .settingsWait = 0ms};

class JtqMainDlgTest : public ::testing::Test {
protected:
    explicit JtqMainDlgTest(JtqTiming timing = kAnsweredTiming) : window{folder.path(), timing} {
        resources::InstallFeederResources();
        WriteSetting(shared_settings::kPortDevice, 3, feeder.devicePath());
    }
    ~JtqMainDlgTest() override { WriteSetting(shared_settings::kPortDevice, 3, savedPort_); }

    // Starts the window on the simulated loader; the waits kept short.
    void Start() {
        ASSERT_TRUE(window.Start());
        ASSERT_EQ(window.Comm(), nullptr);
    }
    // One poll (Timer3) and one status pass (Timer1), as the timers would run them.
    void PollAndPass() {
        host.fireTimer(window, JtqMainDlg::kTimer3);
        host.fireTimer(window, JtqMainDlg::kTimer1);
    }
    std::string Clipboard() {
        std::string text;
        std::error_code error;
        EXPECT_TRUE(production.GetText(text, error));
        return text;
    }
    void ProductionPuts(const std::string& text) {
        std::error_code error;
        ASSERT_TRUE(production.PutText(text, error));
    }
    std::string Text(int32_t id) { return ui::DialogDriver(window).text(id); }
    bool Press(int32_t id) { return ui::DialogDriver(window).press(id); }

    std::string savedPort_ = ReadSetting(shared_settings::kPortDevice, 3);
    ui::HeadlessHost host;
    test::SimulatedFeeder feeder;
    test::TempFolder folder;
    ClipboardStore production{folder.path()};
    JtqMainDlg window;
};

// Polls that get no answer: each waits the loader's own reply wait.
class JtqUnansweredPollTest : public JtqMainDlgTest {
protected:
    JtqUnansweredPollTest()
        : JtqMainDlgTest(JtqTiming{.noCommunicationWait = 20ms, .settingsWait = 0ms}) {}
};

TEST_F(JtqMainDlgTest, StartsOnTheMainTabWithThePollAndTheStatusPass) {
    Start();
    EXPECT_EQ(window.PortNumber(), 3);
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer1));
    EXPECT_FALSE(window.TimerOn(JtqMainDlg::kTimer2));
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer3));
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer4));
    EXPECT_EQ(host.timerInterval(window, JtqMainDlg::kTimer3), 300u);
    ui::DialogDriver driver(window);
    EXPECT_EQ(driver.caption(), "Jtq Rev. 1.02");
    EXPECT_EQ(driver.currentItem(kCtlTabs), 0);
    EXPECT_TRUE(driver.isVisible(kCtlCycleStatus));
    EXPECT_FALSE(driver.isVisible(kCtlHomeCycle));
    EXPECT_FALSE(driver.isVisible(kCtlAlarm));
    EXPECT_EQ(Text(kCtlIndexesEntry), "2");
    EXPECT_EQ(driver.checked(kCtlAirSeparation), 1);
    EXPECT_EQ(driver.checked(kCtlContinuousLoad), 0);
    EXPECT_EQ(window.Picture().frameLeft, 1320);
    EXPECT_EQ(window.Picture().frameTop, 1800);

    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    EXPECT_TRUE(feeder.waitForCommand("WXWY"));
    EXPECT_EQ(Text(kCtlRawReply), kAtHome);
    EXPECT_EQ(Text(kCtlCycleStatus), "READY FOR NEXT CYCLE");
    EXPECT_EQ(Text(kCtlMainMode), "AUTO");
    EXPECT_EQ(Text(kCtlCycleTime), " 12 s");
    EXPECT_EQ(Text(kCtlTotalCycles), " 0 5");
    EXPECT_EQ(Text(kCtlIndexesShown), "2");
    EXPECT_EQ(Text(kCtlScaleShown), "2");  // 8 less 6
    EXPECT_EQ(window.LampColor(kCtlMainLampGreen), RGB(0, 192, 0));
    EXPECT_EQ(window.LampColor(kCtlMainLampRed), RGB(255, 255, 255));
    EXPECT_EQ(window.Picture().frameTop, 850);  // the home sensor's place
    EXPECT_EQ(window.Picture().frameColor, RGB(0, 192, 0));
}

// A poll ends when the loader's line is complete: a line later than the loader's own 50 ms but
// within the reply wait is read, and the rest of that wait is not waited.
TEST_F(JtqMainDlgTest, APollEndsWithTheLoadersLineHoweverLateItCame) {
    Start();
    feeder.setStatusLine(std::string(kAtHome));
    feeder.setReplyDelay(200ms);
    const auto start = std::chrono::steady_clock::now();
    PollAndPass();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(window.NoCommunication());
    EXPECT_EQ(Text(kCtlRawReply), kAtHome);
    EXPECT_EQ(Text(kCtlCycleStatus), "READY FOR NEXT CYCLE");
    EXPECT_LT(took, kAnsweredTiming.replyWait);
}

TEST_F(JtqMainDlgTest, ReadyAndSheetPresentAreReportedAlternatelyAndOnce) {
    Start();
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
    ProductionPuts("other");
    PollAndPass();
    EXPECT_EQ(Clipboard(), "other");  // reported once only
    feeder.setStatusLine(std::string(kAtPlotter));
    PollAndPass();
    EXPECT_EQ(Clipboard(), "jtq - sheet present");
    EXPECT_EQ(Text(kCtlCycleStatus), "READY TO RELEASE THE SHEET");
    EXPECT_TRUE(window.Picture().sheetVisible);
    EXPECT_EQ(window.Picture().frameLeft, 3440);
    EXPECT_EQ(window.Picture().frameTop, 1100);  // plotter position with the plunger
    ProductionPuts("other");
    PollAndPass();
    EXPECT_EQ(Clipboard(), "other");
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
}

TEST_F(JtqMainDlgTest, AReportNeverHidesARequestNoTickHasReadYet) {
    Start();
    ClipboardCursor cursor;
    std::error_code error;
    ASSERT_TRUE(production.CursorAtEnd(cursor, false, error));
    // The production program asks for a sheet and, a moment later, for another (it does not
    // wait in mode 1), just before a status pass reports ready: each request loads one sheet,
    // and the production program reads every report in order.
    ProductionPuts("Jtq - Load Sheet");
    ProductionPuts("Jtq - Load Sheet");
    ProductionPuts("Jtq - Init");
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    PollAndPass();
    EXPECT_TRUE(feeder.waitForCommand("R67S", 2));
    PollAndPass();
    host.fireTimer(window, JtqMainDlg::kTimer4);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(feeder.count("R67S"), 2);
    std::vector<ClipboardChange> changes;
    ASSERT_TRUE(production.ReadChanges(cursor, changes, error));
    std::vector<std::string> texts;
    for (const ClipboardChange& change : changes) {
        if (!change.ours) {
            texts.push_back(change.text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"jtq - ready for next cycle",  // the init
                                               "jtq - load sheet received",
                                               "jtq - ready for next cycle",  // the status
                                               "jtq - load sheet received"}));
}

TEST_F(JtqMainDlgTest, ARequestTakenBackIsNotCarriedOut) {
    Start();
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    // Read by a tick, then taken off the clipboard by the production program before the pass.
    ProductionPuts("Jtq - Load Sheet");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_TRUE(window.LoadRequested());
    std::error_code error;
    ASSERT_TRUE(production.Empty(error));
    PollAndPass();
    EXPECT_FALSE(window.LoadRequested());
    EXPECT_EQ(feeder.count("R67S"), 0);
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(JtqMainDlgTest, NoStatusIsReportedBeforeTheFirstPoll) {
    Start();
    // Before its first poll every bit reads 0: the air pressure too.
    host.fireTimer(window, JtqMainDlg::kTimer1);
    host.fireTimer(window, JtqMainDlg::kTimer1);
    EXPECT_FALSE(window.AlarmActive());
    EXPECT_EQ(Clipboard(), "");
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    EXPECT_FALSE(window.AlarmActive());
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
}

TEST_F(JtqMainDlgTest, TheFirstAlarmIsReportedOnceAndTheNextOnlyAfterAQuietPass) {
    Start();
    feeder.setStatusLine(std::string(kLowAirAndEndOfCart));
    PollAndPass();
    EXPECT_EQ(Clipboard(), "jtq - low air pressure");
    EXPECT_EQ(Text(kCtlAlarm), "Low Air Pressure");
    EXPECT_EQ(Text(kCtlCycleStatus), "Low Air Pressure");
    EXPECT_TRUE(ui::DialogDriver(window).isVisible(kCtlAlarm));
    EXPECT_EQ(window.AlarmColor(), RGB(255, 0, 0));
    // The box is painted red, with the alarm's text on it.
    const std::vector<ui::DcRecord> painted = ui::DialogDriver(window).DrawItem(kCtlAlarm);
    const auto fill = std::find_if(painted.begin(), painted.end(), [](const ui::DcRecord& r) {
        return r.op == ui::DcOp::FillSolidRect;
    });
    const auto text = std::find_if(painted.begin(), painted.end(), [](const ui::DcRecord& r) {
        return r.op == ui::DcOp::DrawText;
    });
    ASSERT_NE(fill, painted.end());
    ASSERT_NE(text, painted.end());
    EXPECT_EQ(fill->color, RGB(255, 0, 0));
    EXPECT_EQ(text->text, "Low Air Pressure");
    // The air comes back: the end of the cart is the alarm now, but nothing new is put.
    ProductionPuts("other");
    feeder.setStatusLine(std::string(kEndOfCartAndPlotter));
    PollAndPass();
    EXPECT_EQ(Text(kCtlAlarm), "End Of Limit - Load Table");
    EXPECT_EQ(Clipboard(), "other");
    // A pass without alarm, then the alarm again: reported again.
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();
    EXPECT_FALSE(window.AlarmActive());
    EXPECT_FALSE(ui::DialogDriver(window).isVisible(kCtlAlarm));
    feeder.setStatusLine(std::string(kEndOfCartAndPlotter));
    PollAndPass();
    EXPECT_EQ(Clipboard(), "jtq - end of limit - load table");
}

TEST_F(JtqUnansweredPollTest, LostCommunicationIsReportedAtEveryPassAndHidesLowAir) {
    Start();
    for (auto replies :
         {test::SimulatedFeeder::Replies::Silent, test::SimulatedFeeder::Replies::Garbage}) {
        feeder.setReplies(replies);
        for (int pass = 0; pass < 2; ++pass) {
            ProductionPuts("other");
            PollAndPass();
            EXPECT_TRUE(window.NoCommunication());
            EXPECT_EQ(Clipboard(), "jtq - no communication");
            EXPECT_EQ(Text(kCtlAlarm), "No communication");
        }
    }
    // A late reply misses its poll and cannot shift the columns of a later one: each poll
    // that reads a status reads one whole line, the late one or its own. (With the loader's
    // 50 ms a loaded machine may miss a reply too: the polls go on until one reads its own.)
    feeder.setReplies(test::SimulatedFeeder::Replies::Answer);
    feeder.setStatusLine(std::string(kAtPlotter));
    feeder.HoldReplies(true);
    PollAndPass();
    EXPECT_TRUE(window.NoCommunication());
    feeder.HoldReplies(false);
    feeder.setStatusLine(std::string(kAtHome));
    const auto giveUp = std::chrono::steady_clock::now() + test::kHangMargin;
    while (Text(kCtlRawReply) != kAtHome && std::chrono::steady_clock::now() < giveUp) {
        PollAndPass();
        const std::string reply = Text(kCtlRawReply);
        EXPECT_TRUE(reply.empty() || reply == kAtPlotter || reply == kAtHome) << reply;
    }
    EXPECT_FALSE(window.NoCommunication());
    EXPECT_EQ(Text(kCtlRawReply), kAtHome);
}

TEST_F(JtqMainDlgTest, AStatusWordOfTwelveBitsIsAPollErrorToldOncePerFault) {
    Start();
    feeder.setReplies(test::SimulatedFeeder::Replies::WordTooLarge);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("Status word out of range"), std::string::npos);
    EXPECT_EQ(window.Bits()[0][0], 1);  // the words before it hold their new bits
    EXPECT_EQ(window.Bits()[2], (std::array<uint8_t, 11>{}));
    // Without a display nobody closes the box: the fault that lasts is not told again...
    host.fireTimer(window, JtqMainDlg::kTimer3);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    // ...nor after a poll that got no status: it says nothing of the fault...
    feeder.setReplies(test::SimulatedFeeder::Replies::Garbage);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    EXPECT_TRUE(window.NoCommunication());
    feeder.setReplies(test::SimulatedFeeder::Replies::WordTooLarge);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    // ...until it comes again after a good poll.
    feeder.setReplies(test::SimulatedFeeder::Replies::Answer);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    feeder.setReplies(test::SimulatedFeeder::Replies::WordTooLarge);
    host.fireTimer(window, JtqMainDlg::kTimer3);
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(JtqMainDlgTest, ClipboardRequestsAreObeyedExactly) {
    Start();
    ProductionPuts("Jtq - Init");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
    for (const char* notRequests : {"jtq - load sheet received", "jtq - load sheet",
                                    "JTQ - LOAD SHEET", " Jtq - Load Sheet"}) {
        ProductionPuts(notRequests);
        host.fireTimer(window, JtqMainDlg::kTimer4);
        EXPECT_FALSE(window.LoadRequested()) << notRequests;
    }
    ProductionPuts("Hide Jtq");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_EQ(Clipboard(), "");
    ProductionPuts("Show Jtq");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_TRUE(window.IsWindowVisible());
}

// A named pipe in place of the clipboard's journal used to hold Jtq in its open for good: now
// its reads and reports are refused at once, the file is named once, and Jtq obeys again when
// the pipe is gone.
TEST_F(JtqMainDlgTest, AClipboardFileThatIsAPipeIsToldOnceAndNeverWaitedFor) {
    Start();
    const std::filesystem::path journal = folder.path() / "clipboard.journal";
    std::filesystem::remove(journal);
    {
        test::NamedPipe pipe(journal);
        host.fireTimer(window, JtqMainDlg::kTimer4);
        feeder.setStatusLine(std::string(kAtHome));
        PollAndPass();  // its ready report cannot be put either
        host.fireTimer(window, JtqMainDlg::kTimer4);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "\"" + ui::DisplayPath(journal) +
                      "\" is not a regular file: the clipboard cannot be read");
        EXPECT_FALSE(pipe.ReaderWaited());
        std::filesystem::remove(journal);
    }
    ProductionPuts("Jtq - Init");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_EQ(Clipboard(), "jtq - ready for next cycle");
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(JtqMainDlgTest, ALoadRequestWaitsForTheMainTab) {
    Start();
    feeder.setStatusLine(std::string(kAtHome));
    PollAndPass();  // ready reported
    ProductionPuts("Jtq - Load Sheet");
    ui::DialogDriver(window).select(kCtlTabs, JtqMainDlg::kManualTab);
    host.fireTimer(window, JtqMainDlg::kTimer4);
    host.fireTimer(window, JtqMainDlg::kTimer3);  // the Manual tab: no status pass
    EXPECT_FALSE(window.TimerOn(JtqMainDlg::kTimer1));
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer2));
    EXPECT_TRUE(ui::DialogDriver(window).isVisible(kCtlHomeCycle));
    EXPECT_FALSE(ui::DialogDriver(window).isVisible(kCtlCycleStatus));
    EXPECT_EQ(feeder.count("R67S"), 0);
    ui::DialogDriver(window).select(kCtlTabs, JtqMainDlg::kMainTab);
    host.fireTimer(window, JtqMainDlg::kTimer4);
    PollAndPass();
    EXPECT_TRUE(feeder.waitForCommand("R67S"));
    EXPECT_EQ(Clipboard(), "jtq - load sheet received");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    host.fireTimer(window, JtqMainDlg::kTimer1);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(feeder.count("R67S"), 1);  // carried out once
}

TEST_F(JtqMainDlgTest, EveryButtonSendsItsLine) {
    Start();
    struct Case {
        int32_t tab;
        int32_t button;
        const char* line;
    };
    const Case cases[] = {
        {0, kCtlMainStart, "R65S"},           {0, kCtlMainStop, "R66S"},
        {0, kCtlMainCycleInitiation, "R65S"}, {0, kCtlMainStop2, "R66S"},
        {1, kCtlHomeCycle, "R60S"},           {1, kCtlLoadCycle, "R61S"},
        {1, kCtlUnloadCycle, "R62S"},         {1, kCtlPickUpCycle, "R63S"},
        {1, kCtlDropOffCycle, "R64S"},        {1, kCtlManualMode, "R80S"},
        {1, kCtlManualMode, "R80R"},          {1, kCtlFirstOutputOn, "R70S"},
        {1, kCtlFirstOutputOff + 5, "R75R"},  {1, kCtlAutoCycle, "R65S"},
        {1, kCtlManualStop2, "R66S"},
    };
    std::vector<std::string> expected;
    for (const Case& one : cases) {
        ui::DialogDriver(window).select(kCtlTabs, one.tab);
        EXPECT_TRUE(Press(one.button)) << one.line;
        expected.push_back(one.line);
    }
    ASSERT_TRUE(feeder.waitForCommand("R66S", 3));
    EXPECT_EQ(feeder.commands(), expected);
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer3));
    // Manual mode on and off again, then Auto Cycle: the caption says off.
    host.fireTimer(window, JtqMainDlg::kTimer3);  // the Manual tab's lamps start
    host.fireTimer(window, JtqMainDlg::kTimer2);
    EXPECT_EQ(Text(kCtlManualMode), "MANUAL MODE OFF");
    Press(kCtlManualMode);
    host.fireTimer(window, JtqMainDlg::kTimer2);
    EXPECT_EQ(Text(kCtlManualMode), "MANUAL MODE ON");
}

TEST_F(JtqMainDlgTest, SettingsOkChecksTheEntriesAndSendsThem) {
    Start();
    struct Case {
        const char* scale;
        const char* indexes;
        const char* message;  // nothing sent when set
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"0", "2", "Incorect Entry of Roll-Back Scale!", {}},
        {"10", "2", "Incorect Entry of Roll-Back Scale!", {}},
        {"abc", "2", "Incorect Entry of Roll-Back Scale!", {}},
        {"5\r", "2", "Incorect Entry of Roll-Back Scale!", {}},
        {"9", "", "Incorect Entry of Number of Indexes!", {}},
        {"9", "2\rR80S", "Incorect Entry of Number of Indexes!", {}},
        {"9", "2", nullptr, {"SV379 2", "R20R", "R23S"}},
        {"2.5", "x", nullptr, {"SV372.5 x", "R20R", "R23S"}},
    };
    for (const Case& one : cases) {
        ui::DialogDriver(window).select(kCtlTabs, JtqMainDlg::kSettingsTab);
        ui::DialogDriver driver(window);
        driver.setText(kCtlScaleEntry, one.scale);
        driver.setText(kCtlIndexesEntry, one.indexes);
        const size_t boxes = host.messageBoxes().size();
        const size_t before = feeder.commands().size();
        const int32_t lastLines = one.lines.empty() ? 0 : feeder.count(one.lines.back());
        Press(kCtlSettingsOk);
        if (one.message != nullptr) {
            ASSERT_EQ(host.messageBoxes().size(), boxes + 1) << one.scale;
            EXPECT_EQ(host.messageBoxes().back().text, one.message);
            EXPECT_EQ(driver.currentItem(kCtlTabs), JtqMainDlg::kSettingsTab);
            Press(kCtlSettingsCancel);
        } else {
            ASSERT_TRUE(feeder.waitForCommand(one.lines.back(), lastLines + 1));
            const std::vector<std::string> all = feeder.commands();
            EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), one.lines);
            EXPECT_EQ(Text(kCtlAcceptedScale), one.scale);
        }
        EXPECT_EQ(driver.currentItem(kCtlTabs), JtqMainDlg::kMainTab);
        EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer3));
        EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer1));
    }
    // Air separation off: relay 20 set, relay 23 reset.
    ui::DialogDriver(window).select(kCtlTabs, JtqMainDlg::kSettingsTab);
    Press(kCtlAirSeparation);
    Press(kCtlSettingsOk);
    ASSERT_TRUE(feeder.waitForCommand("R23R"));
    EXPECT_EQ(feeder.count("R20S"), 1);
}

// Esc leaves the controller running (a production may wait for the loader); the close box
// ends it with the closing steps.
TEST_F(JtqMainDlgTest, ClosingSendsManualModeOffAndSaysGoodbye) {
    Start();
    ui::DialogDriver driver(window);
    EXPECT_TRUE(driver.pressEscape());
    EXPECT_FALSE(window.HasEnded());
    EXPECT_TRUE(driver.PressCloseBox());
    EXPECT_TRUE(window.HasEnded());
    EXPECT_TRUE(feeder.waitForCommand("R80R"));
    EXPECT_EQ(Clipboard(), "jtq - program closed");
}

TEST_F(JtqMainDlgTest, CloseJtqEndsAtOnceWithoutTheClosingSteps) {
    Start();
    ProductionPuts("Close Jtq");
    host.fireTimer(window, JtqMainDlg::kTimer4);
    EXPECT_TRUE(window.HasEnded());
    EXPECT_EQ(Clipboard(), "jtq - program closed");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(feeder.count("R80R"), 0);
}

// What the operator enters in the port entry is told back, with the port's device and the cause
// when it does not open, until a port opens.
TEST_F(JtqMainDlgTest, APortThatCannotBeOpenedAsksForAnother) {
    const std::string missing = (folder.path() / "no-such-port").string();
    WriteSetting(shared_settings::kPortDevice, 3, missing);
    WriteSetting(shared_settings::kPortDevice, 4, missing);
    WriteSetting(shared_settings::kPortDevice, 5, feeder.devicePath());
    ASSERT_TRUE(window.Start());
    ASSERT_NE(window.Comm(), nullptr);
    EXPECT_FALSE(window.IsWindowVisible());
    ui::DialogDriver comm = host.modeless(kDlgComm);
    EXPECT_EQ(comm.text(kCtlCommPort), "3");
    comm.setText(kCtlCommPort, "4");
    comm.press(kCtlCommEnter);
    comm.setText(kCtlCommPort, "four");
    comm.press(kCtlCommEnter);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Port 4 (" + missing + ") could not be opened: No such file or directory.");
    EXPECT_EQ(host.messageBoxes()[1].text,
              "\"four\" is no port number: enter a number from 1 to 255.");
    EXPECT_TRUE(comm.dialog().IsWindowVisible());
    comm.setText(kCtlCommPort, "5");
    comm.press(kCtlCommEnter);
    EXPECT_FALSE(comm.dialog().IsWindowVisible());
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.TimerOn(JtqMainDlg::kTimer3));
    PollAndPass();
    EXPECT_TRUE(feeder.waitForCommand("WXWY"));
}

}  // namespace
