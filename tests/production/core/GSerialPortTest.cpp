#include "production/core/GSerialPort.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/production/core/DrainFifo.h"
#include "tests/production/core/FakeStatistic.h"

#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/CFileDialog.h"
#include "production/core/CancelPanel.h"
#include "production/core/Statistic.h"
#include "production/core/TableReply.h"
#include "production/core/feeder/JtqInterface.h"
#include "tests/support/HangMargin.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"

namespace {

using test::drain;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int32_t kHpgl = 1;  // language Ids of the shipped definitions
constexpr int32_t kGCode = 2;

// The folder named by VELTO_TEST_BIN wins; without that variable the definitions are looked for in
// ../bin, seen from the program's directory.
std::string shippedDefinitionFile() {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    std::filesystem::path folder =
        bin ? std::filesystem::path(bin) : std::filesystem::path(GetProgramDirectory()) / "../bin";
    return (folder / "PlotterMenu.xml").string();
}

using RecordingStatistic = test::FakeStatistic;

// The feeder link with its handshake replaced by a record of the calls.
class RecordingFeeder : public JtqInterface {
public:
    RecordingFeeder() : JtqInterface(nullptr) {}
    void ClearTiming() override { calls.push_back("ClearTiming"); }
    void StartLoad() override { calls.push_back("StartLoad"); }
    void ReleaseSheet() override { calls.push_back("ReleaseSheet"); }
    std::vector<std::string> calls;
};

// The progress window's part, played by the test: Cancel is found pressed at one check.
class ScriptedPanel : public CancelPanel {
public:
    bool IsAttended() const override { return attended; }
    // Reports a press at exactly one check, so a send that goes on after Continue is not
    // interrupted again. The count is raised before it is compared, so the first check is number 1
    // and a pressAtCheck of 0 never matches.
    bool CheckCancelButton() override { return ++checks == pressAtCheck; }
    CancelChoice AskCancel(bool hideCancelJob, Statistic* statistics) override {
        ++questions;
        askedWithoutCancelJob = hideCancelJob;
        askedStatistics = statistics;
        // Runs while the sender still waits for the answer, so a test can change the table's state
        // before the choice takes effect.
        if (whileAsking) {
            whileAsking();
        }
        return choice;
    }
    void NoConnection() override { ++noConnections; }

    bool attended = true;
    int32_t pressAtCheck = 1;  // 0: never pressed
    CancelChoice choice = CancelChoice::CancelProduction;
    std::function<void()> whileAsking;
    int32_t checks = 0;
    int32_t questions = 0;
    int32_t noConnections = 0;
    bool askedWithoutCancelJob = false;
    Statistic* askedStatistics = nullptr;
};

// More commands than the line holds while the table does not read: "PD n,0" each.
std::string manyCommands(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        // The running number makes each command different, so a lost, doubled or swapped one shows
        // when the bytes are compared.
        text += "PD " + std::to_string(i) + ",0;";
    }
    return text;
}

// The same as the table receives them; G-code commands get no ";".
std::string onTheWire(int32_t count, const std::string& ending = ";\r\n") {
    std::string bytes;
    for (int32_t i = 0; i < count; ++i) {
        // With the default ending a command takes 8 bytes plus its digits: "PD 7,0;" and the line
        // end are 9. For 50,000 commands that makes 638,890 bytes, for 20,000 it makes 248,890.
        bytes += "PD " + std::to_string(i) + ",0" + ending;
    }
    return bytes;
}

// What reaches the receive queue within wait after query went out (an empty query sends
// nothing): up to the first line end, or all that came when none did.
std::string replyWithin(GSerialPort& link, const std::string& query,
                        std::chrono::milliseconds wait = 10s) {
    EXPECT_EQ(link.SendCommands(query, true, nullptr), SendResult::Sent);
    std::string reply;
    auto deadline = Clock::now() + wait;
    // Getting a byte does not wait, so the queue is polled. Each drain takes all that is there:
    // bytes behind the line end that have already arrived come back too and are gone from the
    // queue. The link must be open and not a fake one, since otherwise fifo() is null.
    while (reply.find('\n') == std::string::npos && Clock::now() < deadline) {
        reply += drain(*link.fifo());
        std::this_thread::sleep_for(5ms);
    }
    return reply;
}

// Gives each test a table of its own on port 1 and the shipped definitions. Both are members, so
// they outlive the links that the test bodies create, which work with a pointer to plotters.
class GSerialPortTest : public test::HeadlessUiTest {
protected:
    GSerialPortTest() {
        useProgram(test::Program::Production);
        // Open() looks up the device of a port number in this setting, so it has to be in place
        // before a test opens its link.
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
    }
    ~GSerialPortTest() override {
        // Both switches are static and would otherwise stay on for the next test in the same
        // process.
        GSerialPort::SetWriteToFile(false);
        GSerialPort::SetWriteLog(false);
    }

    bool open(GSerialPort& link, CancelPanel* panel = nullptr) {
        return link.Open(1, 19200, 'N', 8, 1, panel);
    }

    // What went out for text, told apart from what follows by a marker command.
    std::string sentFor(GSerialPort& link, const std::string& text, Statistic* statistics) {
        const size_t before = table.received().size();
        EXPECT_EQ(link.SendCommands(text, true, statistics), SendResult::Sent);
        // A new number each time, because the table keeps all it has received and an earlier
        // marker would end the wait too soon.
        const std::string marker = "MARK" + std::to_string(++markers_);
        EXPECT_EQ(link.SendCommands(marker, true, nullptr), SendResult::Sent);
        // Sent says that the link has passed the bytes on, not that the table has read them. The
        // line keeps their order, so once the marker is there, everything before it is too.
        EXPECT_TRUE(table.waitForText(marker));
        std::string received = table.received();
        return received.substr(before, received.rfind(marker) - before);
    }

    test::SimulatedTable table;
    PlotterLanguage plotters{shippedDefinitionFile()};

private:
    int32_t markers_ = 0;
};

TEST_F(GSerialPortTest, CommandsAreSplitTranslatedAndEndedByTheLanguage) {
    struct Case {
        int32_t language;
        std::string text;
        std::string sent;
        std::vector<int32_t> pens;
    };
    // Semicolons and line ends both separate commands, blanks around them go, and empty commands
    // send nothing. The pens are the numbers read, not those sent: "SP;" notes pen 0 while the
    // table gets "SP 1". The heights of V-ZP leave as a tenth, 10000,2000 becoming 1000, 200; if
    // two numbers cannot be read, the text goes out unchanged except for the missing "V-".
    const std::vector<Case> cases = {
        {kHpgl, "SP3;PU;PD 10,20", "SP 3;\r\nPU;\r\nPD 10,20;\r\n", {3}},
        {kHpgl, "  PU ; \f PD 1,1 \r\n\r\nIN  \n", "PU;\r\nPD 1,1;\r\nIN;\r\n", {}},
        {kHpgl, " \r\n ; ;\n\t", "", {}},
        {kHpgl, "SP;", "SP 1;\r\n", {0}},  // no number: pen 0, below the range
        {kHpgl, "sp 2", "SP 2;\r\n", {2}},
        {kHpgl, "V-ZP 10000,2000;", "ZP 1000, 200;\r\n", {}},
        {kHpgl, "V-ZP;", "ZP;\r\n", {}},           // no numbers: sent without "V-"
        {kHpgl, "v-zp 1 ,2", "zp 1 ,2;\r\n", {}},  // "%d,%d" reads only one
        {kHpgl, "V-LS;PU", "PU;\r\n", {}},         // no feeder link: nothing
        {kHpgl, "V-XX 5;V-;PU", "PU;\r\n", {}},    // unknown pseudo-commands go
        {kGCode, "SP3;PU;PD 10,20", "G00 T3\r\n\r\nPU\r\nPD 10,20\r\n", {3}},
        {kGCode, "V-", "V-\r\n", {}},             // too short to be a pseudo-command
        {kGCode, "V-ZP 10000,2000", "\r\n", {}},  // G-code has no Z command
    };
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The link asks plotters at each send, so the language can change while the line stays
        // open.
        plotters.SelectLanguage(c.language);
        RecordingStatistic statistics;
        EXPECT_EQ(sentFor(link, c.text, &statistics), c.sent);
        EXPECT_EQ(statistics.pens, c.pens);
    }
    // The G-code Z command was empty, but the heights are kept for the moves.
    EXPECT_EQ(plotters.zUpHeight, 10000.0);
    EXPECT_EQ(plotters.zDownHeight, 2000.0);
    EXPECT_TRUE(link.Close());
}

TEST_F(GSerialPortTest, ALoadCommandLoadsOneSheetThroughTheFeeder) {
    plotters.SelectLanguage(kHpgl);
    GSerialPort link(false, &plotters);
    RecordingFeeder feeder;
    ASSERT_TRUE(open(link));
    link.SetFeederLink(&feeder);
    EXPECT_EQ(sentFor(link, "PU;v-ls;PD", nullptr), "PU;\r\nPD;\r\n");
    // One load is this whole sequence, with the timing cleared before and after it. The command
    // itself puts nothing on the line, and PD follows once the load is through.
    EXPECT_EQ(feeder.calls, (std::vector<std::string>{"ClearTiming", "StartLoad", "ReleaseSheet",
                                                      "ClearTiming"}));
}

// A load nobody answers: the wait gives up, and the rest of the text never reaches the table.
TEST_F(GSerialPortTest, ALoadTheFeederNeverAnswersEndsTheText) {
    plotters.SelectLanguage(kHpgl);
    struct ModeBack {
        // Read when the object is built and written back by the destructor, so the setting is
        // restored even when a failed ASSERT leaves the test early. The object has to exist before
        // the test writes its own mode.
        int32_t mode = ReadRegistryInt(0, "KestalFeeder", "Production");
        ~ModeBack() { WriteRegistryInt(mode, "KestalFeeder", "Production"); }
    } modeBack;
    WriteRegistryInt(2, "KestalFeeder", "Production");
    test::TempFolder clipboard;
    GSerialPort link(false, &plotters);
    JtqInterface feeder(nullptr, clipboard.path());
    // The clipboard folder is new and nobody writes an answer into it, so the load can end only by
    // this limit.
    feeder.SetWaitLimit(std::chrono::milliseconds(200));
    ASSERT_TRUE(open(link));
    link.SetFeederLink(&feeder);
    // Giving up counts as cancelling the whole production, not as a failed line: PU went out
    // before the load, and PD is dropped with the rest.
    EXPECT_EQ(link.SendCommands("PU;V-LS;PD", true, nullptr), SendResult::CancelProduction);
    EXPECT_TRUE(feeder.GaveUp());
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(table.received(), "PU;\r\n");
}

TEST_F(GSerialPortTest, AFakeLinkOpensNothingAndSendsNothing) {
    // Both switches are on to show that a fake link takes no notice of them: no save dialog
    // appears and no log is written.
    GSerialPort::SetWriteToFile(true);
    GSerialPort::SetWriteLog(true);
    GSerialPort link(true, &plotters);
    ASSERT_TRUE(open(link));
    RecordingStatistic statistics;
    EXPECT_EQ(link.SendCommands("SP 2;PU;V-ZP 1,2;OA", true, &statistics), SendResult::Sent);
    // The pen is noted although nothing is sent, so a fake run can still gather its statistics.
    EXPECT_EQ(statistics.pens, std::vector<int32_t>{2});
    EXPECT_EQ(link.fifo(), nullptr);
    EXPECT_TRUE(link.Close());
    EXPECT_TRUE(host.fileDialogs().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() /
                                         GSerialPort::kScriptLogName));
    // The table's line was never opened: another holder can have it.
    SerialPort other;
    std::error_code error;
    EXPECT_TRUE(other.Open(table.devicePath(), {}, nullptr, error)) << error.message();
    EXPECT_TRUE(table.received().empty());
}

TEST_F(GSerialPortTest, RepliesReachTheReceiveQueue) {
    plotters.SelectLanguage(kHpgl);
    table.setPositionReply("1200,340,1");
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    ASSERT_NE(link.fifo(), nullptr);
    EXPECT_EQ(replyWithin(link, "OA;"), "1200,340,1\r\n");
    EXPECT_TRUE(link.Close());
    // The queue goes with the connection, so its pointer must be fetched again after each opening
    // and not kept beyond Close().
    EXPECT_EQ(link.fifo(), nullptr);
}

TEST_F(GSerialPortTest, TheTableAnswersWellOrBadlyOrLateOrNever) {
    plotters.SelectLanguage(kHpgl);
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    const std::string edgeQuery = plotters.FormatCommand(PlotterCommand::EdgeSensor, 9);
    // Pins the text that the shipped definition yields for argument 9; if it changed, this line
    // would fail rather than the waits for a reply below.
    ASSERT_EQ(edgeQuery, "XX 200,9;");
    std::array<int32_t, 5> numbers{};

    table.setEdgeSensorReply("5000 ,6000 ,7 ,8 ,1");
    std::string reply = replyWithin(link, edgeQuery);
    EXPECT_EQ(reply, "5000 ,6000 ,7 ,8 ,1\r\n");
    EXPECT_TRUE(ParseEdgeSensorReply(reply, numbers));

    // Garbage: a line that is not five numbers, a reply without line end, none at all.
    table.setEdgeSensorReply("12 ,34");
    reply = replyWithin(link, edgeQuery);
    EXPECT_EQ(reply, "12 ,34\r\n");
    EXPECT_FALSE(ParseEdgeSensorReply(reply, numbers));
    table.setReplies(test::SimulatedTable::Replies::NoLineEnd);
    // Without a line end the loop in replyWithin runs out its full 300 ms and returns what has
    // come so far.
    EXPECT_EQ(replyWithin(link, "OA", 300ms), "0,0,0");
    table.setReplies(test::SimulatedTable::Replies::Never);
    EXPECT_EQ(replyWithin(link, "OA", 300ms), "");

    // Late: nothing at first, the line after the delay.
    table.setReplies(test::SimulatedTable::Replies::Answer);
    table.setReplyDelay(500ms);
    auto start = Clock::now();
    EXPECT_EQ(replyWithin(link, "OA", 100ms), "");
    // The empty query asks nothing new: it picks up the answer to the query before, which came too
    // late for the 100 ms. The clock was started before that query, so the two waits together
    // cannot be shorter than the delay.
    EXPECT_EQ(replyWithin(link, ""), "0,0,0\r\n");
    EXPECT_GE(Clock::now() - start, 500ms);
    // Two edge sensor lines, the one without line end and the late one; the query under Never adds
    // none.
    EXPECT_EQ(table.repliesSent(), 4);
}

TEST_F(GSerialPortTest, ASlowTableReadsAtItsOwnPace) {
    plotters.SelectLanguage(kGCode);
    table.setBytesPerSecond(4000);
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    // Exactly 10 x 8 + 90 x 9 + 100 x 10 = 1,890 bytes, since G-code commands end without ";". At
    // 4,000 bytes a second that takes about 470 ms, well above the 300 ms demanded below.
    const std::string all = onTheWire(200, "\r\n");  // about 2,000 bytes: half a second
    auto start = Clock::now();
    // The query is answered only once the table has read all that came before it.
    EXPECT_EQ(replyWithin(link, manyCommands(200) + "M250"), "0,0,0\r\n");
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(table.received(), all + "M250\r\n");
}

TEST_F(GSerialPortTest, AFullQueueDropsTheBytesThatDoNotFit) {
    plotters.SelectLanguage(kHpgl);
    table.setPositionReply("123456");
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    // 200 replies of 8 bytes while nobody takes any out: the first 512 bytes stay.
    std::string queries;
    for (int32_t i = 0; i < 200; ++i) {
        queries += "OA;";
    }
    ASSERT_EQ(link.SendCommands(queries, true, nullptr), SendResult::Sent);
    auto deadline = Clock::now() + 10s;
    // Counts what the table has written; the last bytes may still be on their way to the reader
    // when the count is reached.
    while (table.repliesSent() < 200 && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(table.repliesSent(), 200);
    std::this_thread::sleep_for(300ms);  // the reader has taken them from the line by now
    std::string expected;
    // 64 replies of 8 bytes fill the 512 exactly, so of the 1,600 bytes sent the last 1,088 are
    // dropped. The cut below would matter only for a queue size that is no multiple of 8.
    while (expected.size() < GSerialPort::kReceiveQueueSize) {
        expected += "123456\r\n";
    }
    EXPECT_EQ(drain(*link.fifo()), expected.substr(0, GSerialPort::kReceiveQueueSize));

    // What did not fit is gone: the next reply comes next.
    table.setPositionReply("7,7,7");
    EXPECT_EQ(replyWithin(link, "OA;"), "7,7,7\r\n");
}

TEST_F(GSerialPortTest, PortsThatCannotServeFailToOpen) {
    // The same link is used for each attempt: a failed Open() leaves it fit for another try, and
    // lastError() tells of the latest one.
    GSerialPort link(false, &plotters);
    // Port 2 is the device of "PortDevice2", here the default, which is no terminal here.
    WriteSetting(shared_settings::kPortDevice, 2, "/dev/velto-no-such-port");
    EXPECT_FALSE(link.Open(2, 19200, 'N', 8, 1, nullptr));
    EXPECT_EQ(link.lastError(), std::errc::no_such_file_or_directory);

    EXPECT_FALSE(link.Open(1, 14400, 'N', 8, 1, nullptr));  // no standard rate
    EXPECT_EQ(link.lastError(), std::errc::invalid_argument);
    EXPECT_FALSE(link.Open(1, 19200, 'X', 8, 1, nullptr));
    EXPECT_EQ(link.lastError(), std::errc::invalid_argument);

    SerialPort holder;
    std::error_code error;
    // An open port is held exclusively, so the second opening of the same device is refused until
    // the holder closes it.
    ASSERT_TRUE(holder.Open(table.devicePath(), {}, nullptr, error));
    EXPECT_FALSE(link.Open(1, 19200, 'N', 8, 1, nullptr));
    // Held by another program: the reason says "busy", not "try again".
    EXPECT_EQ(link.lastError(), std::errc::device_or_resource_busy);
    holder.Close();
    EXPECT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
    // Success also clears the reason left by the attempt before.
    EXPECT_FALSE(link.lastError());
}

TEST_F(GSerialPortTest, ADeadLineFailsEverySendAndNeverCountsItSent) {
    plotters.SelectLanguage(kHpgl);
    GSerialPort link(false, &plotters);
    ScriptedPanel panel;
    panel.pressAtCheck = 0;
    ASSERT_TRUE(open(link, &panel));
    // Shows that the line works first, so the failures below come from the drop alone.
    EXPECT_EQ(sentFor(link, "PU", nullptr), "PU;\r\n");
    table.dropLine();
    auto deadline = Clock::now() + 10s;
    // Nothing is sent between the drop and this wait, so the link has to notice the loss without
    // the help of a failing write.
    while (!link.IsLinkDead() && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(link.IsLinkDead());
    EXPECT_EQ(link.SendCommands("PU;PD 1,1", true, nullptr), SendResult::Failed);
    EXPECT_EQ(link.lastError(), std::errc::io_error);
    // The operator is asked about a table that does not read, where waiting may help; on a dead
    // line there is nothing to continue.
    EXPECT_EQ(panel.questions, 0);
}

TEST_F(GSerialPortTest, TheLineDroppedMidTextEndsTheSend) {
    plotters.SelectLanguage(kHpgl);
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    table.dropLineAfter(1000);
    EXPECT_EQ(link.SendCommands(manyCommands(50000), true, nullptr), SendResult::Failed);
    EXPECT_EQ(link.lastError(), std::errc::io_error);
    EXPECT_TRUE(link.IsLinkDead());
    // The first 100 commands take 10 x 9 + 90 x 10 = 990 bytes, so byte 1,000 is the carriage
    // return after "PD 100,0;". The text breaks off inside a command, and nothing is sent again
    // after it.
    EXPECT_EQ(table.received(), onTheWire(50000).substr(0, 1000));
}

TEST_F(GSerialPortTest, AStallNobodyCanEndGivesUpAfterTheLimit) {
    plotters.SelectLanguage(kHpgl);
    for (bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "unattended progress window" : "no progress window");
        // Each round needs a fresh table, because the link of the round before has left its line
        // full. The setting is pointed at it before the link opens.
        test::SimulatedTable stalled;
        stalled.stall();
        WriteSetting(shared_settings::kPortDevice, 1, stalled.devicePath());
        ScriptedPanel panel;
        panel.attended = false;
        panel.pressAtCheck = 0;
        GSerialPort link(false, &plotters);
        link.SetStallLimit(200ms);
        ASSERT_TRUE(open(link, withPanel ? &panel : nullptr));
        auto start = Clock::now();
        EXPECT_EQ(link.SendCommands(manyCommands(50000), true, nullptr), SendResult::Failed);
        EXPECT_LT(Clock::now() - start, 200ms + test::kHangMargin);
        EXPECT_EQ(link.lastError(), std::errc::timed_out);
        // One limit for the whole stall: afterwards the line counts as dead, and the next
        // send fails at once instead of waiting out a limit of its own.
        EXPECT_TRUE(link.IsLinkDead());
        link.SetStallLimit(std::chrono::minutes(2));  // a send that waited would outlast the margin
        start = Clock::now();
        EXPECT_EQ(link.SendCommands("PU;", true, nullptr), SendResult::Failed);
        EXPECT_LT(Clock::now() - start, test::kHangMargin);
        if (withPanel) {
            // An unattended window is still checked and told that the connection is missing, but
            // the question is not put, since nobody could answer it and the send would hang.
            EXPECT_GE(panel.checks, 1);
            EXPECT_GE(panel.noConnections, 1);
            EXPECT_EQ(panel.questions, 0);
        }
    }
}

TEST_F(GSerialPortTest, TheOperatorEndsAHangingWrite) {
    plotters.SelectLanguage(kHpgl);
    for (CancelChoice choice : {CancelChoice::CancelJob, CancelChoice::CancelProduction}) {
        test::SimulatedTable stalled;
        stalled.stall();
        WriteSetting(shared_settings::kPortDevice, 1, stalled.devicePath());
        ScriptedPanel panel;
        panel.choice = choice;
        RecordingStatistic statistics;
        GSerialPort link(false, &plotters);
        ASSERT_TRUE(open(link, &panel));
        const std::string text = manyCommands(50000);
        // The cast holds because both cancel choices have the same numbers in CancelChoice and
        // SendResult; renumbering one enum without the other breaks it.
        EXPECT_EQ(link.SendCommands(text, true, &statistics), static_cast<SendResult>(choice));
        EXPECT_EQ(panel.questions, 1);
        // The second argument of SendCommands() arrives here as hideCancelJob. It concerns the
        // question alone: whichever choice comes back is returned as it is.
        EXPECT_TRUE(panel.askedWithoutCancelJob);
        EXPECT_EQ(panel.askedStatistics, &statistics);
        // The rest of the text is not sent once the table reads again.
        stalled.resume();
        std::this_thread::sleep_for(100ms);
        const std::string received = stalled.received();
        const std::string all = onTheWire(50000);
        // What was already in the line may still arrive after resume(), so the amount is not
        // fixed. It must be a true beginning of the whole text, which rules out gaps and repeats
        // as well.
        EXPECT_LT(received.size(), all.size());
        EXPECT_EQ(received, all.substr(0, received.size()));
    }
}

TEST_F(GSerialPortTest, ContinueRetriesAndSendsEveryByteOnce) {
    plotters.SelectLanguage(kHpgl);
    table.stall();
    ScriptedPanel panel;
    panel.choice = CancelChoice::Continue;
    // The table starts reading while the question is open, so the retry after Continue finds room
    // in the line.
    panel.whileAsking = [&] { table.resume(); };
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link, &panel));
    EXPECT_EQ(link.SendCommands(manyCommands(50000), false, nullptr), SendResult::Sent);
    EXPECT_EQ(panel.questions, 1);
    EXPECT_FALSE(panel.askedWithoutCancelJob);
    const std::string all = onTheWire(50000);
    ASSERT_TRUE(table.waitForBytes(all.size()));
    // The stall leaves the text partly written. The retry has to go on at the first byte not yet
    // taken; starting the text or a command over would double bytes here.
    EXPECT_EQ(table.received(), all);
}

TEST_F(GSerialPortTest, TheScriptLogStartsWithTheScriptHeader) {
    GSerialPort::SetWriteLog(true);
    GSerialPort link(false, &plotters);
    link.Log("nothing is open yet\n");
    ASSERT_TRUE(open(link));
    link.Log("// Init\n");
    link.Log("PU %d,%d\n", 12, -3);
    EXPECT_TRUE(link.Close());
    link.Log("closed\n");
    // Read after Close(), when all is written. The texts logged before the opening and after the
    // closing are missing: without an open log, Log() drops them.
    EXPECT_EQ(test::readFile(std::filesystem::temp_directory_path() / GSerialPort::kScriptLogName),
              "Qax velto script\n\nSystemUnits mm\nSystemImportUnits mm\n\n// Init\nPU 12,-3\n");

    // Each opening starts the log anew.
    ASSERT_TRUE(open(link));
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(test::readFile(std::filesystem::temp_directory_path() / GSerialPort::kScriptLogName),
              "Qax velto script\n\nSystemUnits mm\nSystemImportUnits mm\n\n");
}

TEST_F(GSerialPortTest, TheOutputFileGetsExactlyThePortBytes) {
    GSerialPort::SetWriteToFile(true);
    plotters.SelectLanguage(kHpgl);
    test::TempFolder folder;
    WriteRegistryString("proposed.hpg", "HpglOut", "Production");
    // Chosen without an extension on purpose: the link adds ".hpg", as the path below shows.
    host.answerNextFileDialog((folder.path() / "job").string());
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(open(link));
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    const ui::FileDialogRequest& request = host.fileDialogs()[0].request;
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, "proposed.hpg");
    // Masked, so that further flags in the request do not matter.
    EXPECT_EQ(request.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    ASSERT_EQ(request.filters.size(), 1u);
    const std::filesystem::path chosen = folder.path() / "job.hpg";
    EXPECT_EQ(link.outputPath(), chosen);
    // The choice replaces the remembered name and is what the next dialog will propose.
    EXPECT_EQ(ReadRegistryString("", "HpglOut", "Production"), chosen.string());

    // Writing to a file still provides a receive queue, unlike a fake link, so code that polls for
    // replies finds one.
    ASSERT_NE(link.fifo(), nullptr);
    EXPECT_EQ(link.SendCommands("SP3;PU;PD 10,20;V-ZP 10000,2000", true, nullptr),
              SendResult::Sent);
    EXPECT_EQ(link.SendCommands(manyCommands(20000), true, nullptr), SendResult::Sent);
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(test::readFile(chosen),
              "SP 3;\r\nPU;\r\nPD 10,20;\r\nZP 1000, 200;\r\n" + onTheWire(20000));
    EXPECT_TRUE(table.received().empty()) << "no port in file mode";
}

TEST_F(GSerialPortTest, OutputFileProblemsFailTheRun) {
    GSerialPort::SetWriteToFile(true);
    test::TempFolder folder;
    {
        // The save dialog cancelled: no file, no error to show.
        GSerialPort link(false, &plotters);
        // No answer was prepared for the dialog, which counts as cancelled. Open() fails as it
        // does for an error, and the empty lastError() is what tells the two apart.
        EXPECT_FALSE(open(link));
        EXPECT_FALSE(link.lastError());
    }
    {
        const std::filesystem::path missing = folder.path() / "no-folder" / "out.hpg";
        host.answerNextFileDialog(missing.string());
        GSerialPort link(false, &plotters);
        EXPECT_FALSE(open(link));
        EXPECT_EQ(link.lastError(), std::errc::no_such_file_or_directory);
        // The path is kept although the opening failed, so a message can name the file.
        EXPECT_EQ(link.outputPath(), missing);
    }
    {
        // A full disk: what is still buffered fails at Close, a longer text at once.
        const std::filesystem::path full = folder.path() / "full.hpg";
        // Linux lets this device be opened but fails each write with "no space left", which gives
        // a full disk without filling one.
        std::filesystem::create_symlink("/dev/full", full);
        for (int32_t commands : {10, 20000}) {
            host.answerNextFileDialog(full.string());
            host.answerNextMessageBox(IDYES);  // replace the existing file
            GSerialPort link(false, &plotters);
            ASSERT_TRUE(open(link));
            SendResult result = link.SendCommands(manyCommands(commands), true, nullptr);
            bool closed = link.Close();
            if (commands == 10) {
                EXPECT_EQ(result, SendResult::Sent);
                // The short text was still in the buffer when the send reported Sent, so the loss
                // first shows here. A caller that ignores the result of Close() would take a
                // truncated file for a complete one.
                EXPECT_FALSE(closed);
            } else {
                EXPECT_EQ(result, SendResult::Failed);
            }
            // Holds for both lengths: closing after the failed send does not wipe out its reason.
            EXPECT_EQ(link.lastError(), std::errc::no_space_on_device);
        }
    }
}

}  // namespace
