#include "production/core/Plotter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/plotter/ProductionLimits.h"
#include "platform/files/FileDescriptor.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Language.h"
#include "production/core/GSerialPort.h"
#include "resources/common/CommonIds.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/HangMargin.h"

namespace {

using namespace dravon_ids;
using test::JobWriter;

using test::CommandsOf;
using test::Only;

class PlotterTest : public test::EngineTest {
protected:
    // The settings the tests change go back to what they were, for the next test in the
    // program.
    ~PlotterTest() override {
        WriteSetting(shared_settings::kSheetMode, sheetMode_);
        WriteRegistryInt(fake_, "Fake", "MoveCount");
        WriteRegistryInt(portNo_, "PortNo", "");
        WriteRegistryInt(baudRate_, "BaudRate", "");
        WriteRegistryString(parity_, "Parity", "");
        WriteRegistryInt(dataBit_, "DataBit", "");
        WriteRegistryInt(stopBit_, "StopBit", "");
    }
    // Plays the job on the table; the commands the table got for it once the last text has
    // gone out.
    std::vector<std::string> Play(JobWriter& job) {
        job.End();
        const std::filesystem::path path = job.Write(folder);
        const size_t before = table.received().size();
        EXPECT_TRUE(Run(path.string())) << Error();
        return CommandsSince(before);
    }
    std::vector<std::string> CommandsSince(size_t before) {
        for (int i = 0; i < 1000; ++i) {
            if (table.received().find("END;\r\n", before) != std::string::npos) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return CommandsOf(table.received().substr(before));
    }
    // Presses the progress window's Cancel at the first message pump where ready() holds.
    void PressCancelWhen(std::function<bool()> ready) {
        host.atNextPump([this, ready] {
            bool open = true;
            try {
                host.modeless(CProgressDlg::IDD);
            } catch (const std::logic_error&) {
                open = false;
            }
            if (open && ready()) {
                host.modeless(CProgressDlg::IDD).press(IDCANCEL);
            } else {
                PressCancelWhen(ready);
            }
        });
    }

    // The square job with the table texts; its commands.
    std::vector<std::string> PlaySquare() {
        JobWriter job;
        AddTableTexts(job);
        test::AddSquareJob(job);
        return Play(job);
    }

    // Table texts that tell where they went: "BFT;", "END;" (after the last table), "BT;"
    // (before a table), "AT;" (after a table).
    static void AddTableTexts(JobWriter& job) {
        job.Text(spool_type::kTableText, spool_text::kBeforeFirstTable, "BFT");
        job.Text(spool_type::kTableText, spool_text::kAfterLastTable, "END");
        job.Text(spool_type::kTableText, spool_text::kBeforeTable, "BT");
        job.Text(spool_type::kTableText, spool_text::kAfterTable, "AT");
    }

private:
    int32_t sheetMode_ = ReadSetting(shared_settings::kSheetMode);
    int32_t fake_ = ReadRegistryInt(0, "Fake", "MoveCount");
    int32_t portNo_ = ReadRegistryInt(1, "PortNo", "");
    int32_t baudRate_ = ReadRegistryInt(19200, "BaudRate", "");
    std::string parity_ = ReadRegistryString("None", "Parity", "");
    int32_t dataBit_ = ReadRegistryInt(8, "DataBit", "");
    int32_t stopBit_ = ReadRegistryInt(1, "StopBit", "");
};

// Copies 4 on a grid of 2 x 2 with the columns first: one table, pieces in the order (0,0),
// (1,0), (0,1), (1,1), no table text in between.
TEST_F(PlotterTest, AGridWithColumnsFirstIsOneTable) {
    JobWriter job;
    job.Header(spool_header::kCopies, 4);
    job.Header(spool_header::kGrid, 2, 2);
    job.Header(spool_header::kStepXFirst, 50000, 60000);
    AddTableTexts(job);
    test::AddSquareJob(job);
    std::vector<std::string> commands = Play(job);
    EXPECT_EQ(Only(commands, "PU "), (std::vector<std::string>{"PU 1000,1000", "PU 6000,1000",
                                                               "PU 1000,7000", "PU 6000,7000"}));
    EXPECT_EQ(Only(commands, "BFT").size(), 1u);
    EXPECT_TRUE(Only(commands, "BT").empty());
    EXPECT_TRUE(Only(commands, "AT").empty());
    // The table's feed: two columns of 50 mm.
    EXPECT_EQ(commands[commands.size() - 3], "FL 10000");
    EXPECT_EQ(commands[commands.size() - 2], "FF");
    EXPECT_EQ(commands.back(), "END");
}

// Copies 4 on 2 columns and 1 row, rows first: pieces 1 and 3 begin a table; the texts between
// the tables and the feed of each table.
TEST_F(PlotterTest, RowsFirstStartsATableAfterEveryColumnRow) {
    JobWriter job;
    job.Header(spool_header::kCopies, 4);
    job.Header(spool_header::kGrid, 2, 1);
    job.Header(spool_header::kStepYFirst, 50000, 60000);
    AddTableTexts(job);
    test::AddSquareJob(job);
    std::vector<std::string> commands = Play(job);
    std::vector<std::string> sequence;
    for (const std::string& command : commands) {
        if (command.rfind("PU ", 0) == 0 || command == "BFT" || command == "BT" ||
            command == "AT" || command == "END" || command.rfind("FL", 0) == 0) {
            sequence.push_back(command);
        }
    }
    EXPECT_EQ(sequence,
              (std::vector<std::string>{"BFT", "PU 1000,1000", "PU 6000,1000", "FL 10000", "AT",
                                        "BT", "PU 1000,1000", "PU 6000,1000", "FL 10000", "END"}));
}

// A job longer than the table, with two feed positions: three sections of one piece, fed on
// between them, the sheet fed out after the last; one piece counted.
TEST_F(PlotterTest, ALongJobPlaysItsSectionsWithFeedsBetween) {
    JobWriter job;
    job.Out().Head(spool_type::kHeader, spool_header::kSheetPositions, 16);
    job.Out().Int32(5000);  // overlap
    job.Out().Int32(2);
    job.Out().Int32(700000);
    job.Out().Int32(1400000);
    job.Header(spool_header::kStepYFirst, 2000000, 0);
    job.Out().ByteRecord(spool_type::kHeader, spool_header::kFeedAfterLast, 1);
    AddTableTexts(job);
    test::AddSquareJob(job);
    std::vector<std::string> commands = Play(job);
    std::vector<std::string> sequence;
    for (const std::string& command : commands) {
        if (command.rfind("HC", 0) == 0 || command.rfind("PU ", 0) == 0 ||
            command.rfind("FL", 0) == 0 || command == "FF") {
            sequence.push_back(command);
        }
    }
    EXPECT_EQ(sequence,
              (std::vector<std::string>{
                  // Section 1: the window reaches the next position plus the overlap.
                  "HC 0,0,70500,127000", "PU 1000,1000", "HC 0,0,80000,127000", "FL 70000", "FF",
                  // Section 2: the square lies before it, so only the window changes.
                  "FL 70000", "FF",
                  // Section 3, then the sheet goes out: step x less the last position.
                  "FL 60000", "FF"}));
}

// No copies in the header (the editor's "Calculate"): one piece per grid cell, with the
// closing text and the last feed.
TEST_F(PlotterTest, NoCopiesPlaysEveryCellOfTheGrid) {
    for (int32_t copies : {0, -3}) {
        SCOPED_TRACE(copies);
        JobWriter job;
        job.Header(spool_header::kCopies, copies);
        job.Header(spool_header::kGrid, 3, 1);
        job.Header(spool_header::kStepXFirst, 30000, 0);
        AddTableTexts(job);
        test::AddSquareJob(job);
        std::vector<std::string> commands = Play(job);
        EXPECT_EQ(Only(commands, "PU "),
                  (std::vector<std::string>{"PU 1000,1000", "PU 4000,1000", "PU 7000,1000"}));
        EXPECT_EQ(Only(commands, "FL "), std::vector<std::string>{"FL 9000"});
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), "END");
    }
}

// Grid values of 0 or below count as 1.
TEST_F(PlotterTest, AGridOfNothingIsOnePiece) {
    JobWriter job;
    job.Header(spool_header::kCopies, 1);
    job.Header(spool_header::kGrid, 0, -2);
    job.Header(spool_header::kStepXFirst, 30000, 30000);
    AddTableTexts(job);
    test::AddSquareJob(job);
    std::vector<std::string> commands = Play(job);
    EXPECT_EQ(Only(commands, "PU ").size(), 1u);
    EXPECT_EQ(Only(commands, "FL "), std::vector<std::string>{"FL 3000"});
}

// A curve that lies wholly beyond the pass window sends nothing, not even a clip.
TEST_F(PlotterTest, ACurveBeyondThePassWindowSendsNothing) {
    JobWriter job;
    AddTableTexts(job);
    test::AddSquareJob(job, 900000, 10000);
    std::vector<std::string> commands = Play(job);
    // Only the clip of the whole table at the end of the pass, and no feed beyond nothing.
    EXPECT_EQ(commands,
              (std::vector<std::string>{"OA", "BFT", "HC 0,0,80000,127000", "FL 0", "FF", "END"}));
}

// The Cancel question between records: all its buttons but the knife counters (no statistics
// yet). Cancel Job ends the piece only; Cancel Production ends the run.
TEST_F(PlotterTest, CancelJobEndsThePieceAndCancelProductionTheRun) {
    struct Case {
        int32_t button;
        bool success;
        size_t pieces;
    };
    for (Case c : {Case{kCtlCancelJob, true, 1}, Case{kCtlCancelProduction, false, 0}}) {
        SCOPED_TRACE(c.button);
        JobWriter job;
        job.Header(spool_header::kCopies, 2);
        job.Header(spool_header::kGrid, 2, 1);
        job.Header(spool_header::kStepXFirst, 30000, 0);
        AddTableTexts(job);
        const uint64_t beforeBody = job.Out().Position();
        job.Control(spool_control::kBodyStart);
        const uint64_t afterBody = job.Out().Position();
        job.Layer("", "");
        job.Curve({{10000, 10000, kPointCorner}, {20000, 10000, kPointCorner}}, false);
        job.End();
        const uint64_t length = job.Bytes().size();
        // Cancel is found pressed right after the body start: the bar has passed it.
        const int32_t bodyPercent = static_cast<int32_t>(afterBody * 100 / length);
        ASSERT_GT(bodyPercent, static_cast<int32_t>(beforeBody * 100 / length));
        const std::filesystem::path path = job.Write(folder);
        PressCancelWhen([this, bodyPercent] {
            return host.modeless(CProgressDlg::IDD).position(common_ids::kCtlProgressBar) >=
                   bodyPercent;
        });
        host.answerNextDialog(kDlgCancel, [&](ui::DialogDriver& question) {
            EXPECT_TRUE(question.isVisible(kCtlCancelContinue));
            EXPECT_TRUE(question.isVisible(kCtlCancelJob));
            EXPECT_TRUE(question.isVisible(kCtlCancelProduction));
            EXPECT_TRUE(question.isVisible(kCtlCancelMoveCounter));
            question.press(c.button);
        });
        const size_t before = table.received().size();
        EXPECT_EQ(Run(path.string()), c.success);
        EXPECT_EQ(Error(), c.success ? "" : "Canceled by user");
        std::vector<std::string> commands = CommandsSince(before);
        EXPECT_EQ(Only(commands, "PU ").size(), c.pieces);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), "END");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// Layer comments wait for the table first (the window channel gets them).
TEST_F(PlotterTest, LayerCommentsWaitForTheTable) {
    JobWriter job;
    AddTableTexts(job);
    test::AddSquareJob(job);
    job.Text(spool_type::kControl, spool_control::kLayerBegin, "Kiss cut");
    job.Text(spool_type::kControl, spool_control::kLayerEnd, "Kiss cut");
    std::vector<std::string> commands = Play(job);
    EXPECT_EQ(Only(commands, "OA").size(), 3u);
}

// Job files the run refuses: before the link opens the file stays, afterwards it is deleted.
// Edge recognition (registration types 5 and 6) with the camera, on a plotter whose language
// has no command for the edge sensor (the G-code definition): the job is refused before
// anything moves, naming the plotter and the registration type, and kept.
TEST_F(PlotterTest, EdgeRecognitionOnAPlotterWithoutASensorCommandIsRefused) {
    const int32_t savedLocator = ReadSetting(shared_settings::kLocator);
    const std::string savedDevice = ReadSetting(shared_settings::kCameraDevice);
    WriteSetting(shared_settings::kLocator, 2);
    WriteSetting(shared_settings::kCameraDevice, (folder.path() / "no camera").string());
    WriteSetting(shared_settings::kPlotterLanguage, test::kGCode);
    for (const int32_t type : {5, 6}) {
        SCOPED_TRACE(type);
        JobWriter job;
        job.Header(spool_header::kRegistrationMode, type);
        test::AddSquareJob(job);
        job.End();
        const std::filesystem::path path = job.Write(folder);
        const size_t before = table.received().size();
        EXPECT_FALSE(Run(path.string()));
        EXPECT_EQ(Error(),
                  "The plotter \"G-code\" has no command for the edge sensor: "
                  "registration type " +
                      std::to_string(type) +
                      " (edge recognition) cannot be played on it. Nothing was cut; "
                      "the job file is kept");
        EXPECT_EQ(engine->GetExitCode(), 2);
        EXPECT_TRUE(std::filesystem::exists(path));
        // The table got its opening and the position query, no move.
        const std::string received = table.received().substr(before);
        EXPECT_EQ(received.find('X'), std::string::npos) << received;
    }
    WriteSetting(shared_settings::kLocator, savedLocator);
    WriteSetting(shared_settings::kCameraDevice, savedDevice);
}

TEST_F(PlotterTest, DamagedJobsGetTheirMessage) {
    struct Case {
        const char* fixture;
        const char* message;  // "%s" stands for the job path
        bool deleted;
    };
    const Case cases[] = {
        {"empty.spool", "File \"%s\" is not a correct spoolfile", false},
        {"short-magic.spool", "File \"%s\" is not a correct spoolfile", false},
        {"wrong-magic.spool", "File \"%s\" is not a correct spoolfile", false},
        {"no-end-record.spool", "Unexpected end of file in \"%s\"", true},
        {"cut-in-head.spool", "Unexpected end of file in \"%s\"", true},
        {"cut-in-fixed-payload.spool", "Unexpected end of file in \"%s\"", true},
        {"cut-in-points.spool", "Error reading \"%s\"", true},
        {"header-item-8.spool", "Error reading \"%s\"", true},
        {"control-item-14.spool", "Error reading \"%s\"", true},
        {"unknown-type.spool", "Error reading \"%s\"", true},
        {"unknown-end-item.spool", "Error reading \"%s\"", true},
        {"wrong-fixed-length.spool", "Error reading \"%s\"", true},
        {"mark-length-4.spool", "Error reading \"%s\"", true},
        {"body-start-with-payload.spool", "Error reading \"%s\"", true},
        {"points-not-multiple.spool", "Error reading \"%s\"", true},
        {"positions-length-mismatch.spool", "Error reading \"%s\"", true},
        {"positions-negative-count.spool", "Error reading \"%s\"", true},
        {"positions-too-short.spool", "Error reading \"%s\"", true},
        {"huge-point-count.spool", "Error reading \"%s\"", true},
        {"huge-position-count.spool", "Error reading \"%s\"", true},
        {"huge-text.spool", "Error reading \"%s\"", true},
        {"nan-matrix.spool", "Error reading \"%s\"", true},
        {"infinite-tolerance.spool", "Error reading \"%s\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::filesystem::path path = folder.write(
            c.fixture, test::readFile(test::dataFile(std::string("spool/") + c.fixture)));
        EXPECT_FALSE(Run(path.string()));
        std::string expected = c.message;
        expected.replace(expected.find("%s"), 2, path.string());
        EXPECT_EQ(Error(), expected);
        EXPECT_EQ(std::filesystem::exists(path), !c.deleted);
    }
    EXPECT_FALSE(Run((folder.path() / "missing.tmp").string()));
    EXPECT_EQ(Error(),
              "File \"" + (folder.path() / "missing.tmp").string() + "\" could not be opened");
    // A name beyond ASCII is shown as the window texts hold it (Latin-1), not as its bytes.
    const std::filesystem::path umlaut =
        folder.write("M\xc3\xa4rz.tmp", test::readFile(test::dataFile("spool/wrong-magic.spool")));
    EXPECT_FALSE(Run(umlaut.string()));
    EXPECT_EQ(Error(),
              "File \"" + folder.path().string() + "/M\xe4rz.tmp\" is not a correct spoolfile");
}

// A record before the body start that needs the pass's callback: the job is damaged.
TEST_F(PlotterTest, ACurveBeforeTheBodyStartIsAReadError) {
    JobWriter job;
    job.Curve({{0, 0, kPointCorner}, {100, 100, kPointCorner}}, false);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "Error reading \"" + path.string() + "\"");
}

TEST_F(PlotterTest, APortThatCannotBeOpenedKeepsTheJob) {
    JobWriter job;
    test::AddSquareJob(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    const std::string problem = "Problems opening port 1\nUse Dravon /Setup";
    // "/SETUP" cannot change the device: the message says what can.
    const std::string hint =
        "\nAnother device for port 1: set-port-device.sh 1 DEVICE in the program folder";

    // The message names the device and the system's reason.
    const std::string missing = (folder.path() / "ttyMissing").string();
    WriteSetting(shared_settings::kPortDevice, 1, missing);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), problem + "\n\"" + missing + "\": No such file or directory" + hint);
    EXPECT_EQ(engine->GetExitCode(), 3);

    // Held by another program.
    WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
    {
        FileDescriptor other(::open(table.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_EQ(flock(other.Get(), LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(Run(path.string()));
        EXPECT_EQ(Error(),
                  problem + "\n\"" + table.devicePath() + "\": Device or resource busy" + hint);
    }
    // A rate that is none of the standard ones (put back for the tests after this one).
    const int32_t rate = ReadRegistryInt(19200, "BaudRate", "");
    WriteRegistryInt(12345, "BaudRate", "");
    EXPECT_FALSE(Run(path.string()));
    WriteRegistryInt(rate, "BaudRate", "");
    EXPECT_EQ(Error(), problem + "\n\"" + table.devicePath() + "\": Invalid argument" + hint);

    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(host.messageBoxes().empty());  // the caller shows the text
}

// The line goes away while curves are sent: the run ends with no connection, the job deleted.
TEST_F(PlotterTest, ALineDroppedWhileCuttingIsNoConnection) {
    JobWriter job;
    job.Text(spool_type::kTableText, spool_text::kAfterLastTable, "END");
    test::AddSquareJob(job);
    test::AddZigzag(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    table.dropLineAfter(3000);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "No connection to plotter");
    EXPECT_EQ(table.received().size(), 3000u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The same dropped line without a closing text whose own failure would replace the error: the
// run reports the failed curve. No feed follows the unfinished table, and the job is deleted.
TEST_F(PlotterTest, ALineDroppedInACurveIsAnErrorSendingCurves) {
    JobWriter job;
    test::AddSquareJob(job);
    test::AddZigzag(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    table.dropLineAfter(3000);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "Error sending curves to plotter");
    EXPECT_TRUE(table.lineDropped());
    EXPECT_EQ(table.received().size(), 3000u);
    // The line went down inside the zigzag, after its first move.
    const std::vector<std::string> commands = CommandsOf(table.received());
    EXPECT_EQ(Only(commands, "PU "), (std::vector<std::string>{"PU 1000,1000", "PU 1000,3000"}));
    EXPECT_TRUE(Only(commands, "FL").empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A table that never answers: with nobody to press Cancel the wait ends after the stall limit.
TEST_F(PlotterTest, ASilentTableIsNoConnectionAfterTheStallLimit) {
    table.setReplies(test::SimulatedTable::Replies::Never);
    stallLimit = std::chrono::milliseconds(300);
    JobWriter job;
    test::AddSquareJob(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "No connection to plotter");
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Cancel Production while the run waits for a table that does not answer is the operator's
// cancel, not a lost table; the job stays for another try.
// The wait names the device it waits on.
TEST_F(PlotterTest, CancelProductionInTheWaitForASilentTableIsACancel) {
    table.setReplies(test::SimulatedTable::Replies::Never);
    std::string waitingLine;
    PressCancelWhen([this, &waitingLine] {
        waitingLine = host.modeless(CProgressDlg::IDD).text(common_ids::kCtlProgressSecondLine);
        return waitingLine.starts_with("Waiting");
    });
    host.answerNextDialog(kDlgCancel,
                          [](ui::DialogDriver& question) { question.press(kCtlCancelProduction); });
    JobWriter job;
    test::AddSquareJob(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "Canceled by user");
    EXPECT_EQ(engine->GetExitCode(), 1);
    EXPECT_EQ(waitingLine, "Waiting for plotter on \"" + table.devicePath() + "\"");
}

// With SHIFT held down the operator's cancel of the wait for Init lets the run go on.
TEST_F(PlotterTest, ShiftLetsTheRunGoOnWithoutAnAnswer) {
    table.setReplies(test::SimulatedTable::Replies::Never);
    host.SetShiftDown(true);
    PressCancelWhen([] { return true; });
    host.answerNextDialog(kDlgCancel, [](ui::DialogDriver& question) {
        EXPECT_FALSE(question.isVisible(kCtlCancelJob));
        question.press(kCtlCancelProduction);
    });
    EXPECT_EQ(Only(PlaySquare(), "PD ").size(), 4u);
}

// A fake run (the editor's statistics re-run) opens no port and sends nothing, but plays the
// job to its end and deletes it.
TEST_F(PlotterTest, AFakeRunSendsNothing) {
    // A log an earlier test of this program wrote is not this run's.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::temp_directory_path() / GSerialPort::kScriptLogName,
                            ignored);
    WriteRegistryInt(1, "Fake", "MoveCount");
    WriteSetting(shared_settings::kPlotterLanguage, test::kHpgl | 512);
    WriteSetting(shared_settings::kPortDevice, 1, (folder.path() / "ttyMissing").string());
    JobWriter job;
    AddTableTexts(job);
    test::AddSquareJob(job);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    EXPECT_TRUE(Run(path.string())) << Error();
    WriteRegistryInt(0, "Fake", "MoveCount");  // the runs of the tests after this one are real
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(table.received(), "");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() /
                                         GSerialPort::kScriptLogName));
}

// Language value 0x201: language Id 1, the script log on, the port as output. The log is a
// command script of the moves in millimetres, with a comment for every other operation.
TEST_F(PlotterTest, TheScriptLogMirrorsTheRun) {
    WriteSetting(shared_settings::kPlotterLanguage, 0x201);
    JobWriter job;
    AddTableTexts(job);
    test::AddSquareJob(job, 10000, 10000, "FS 80", "PU");
    // A half circle of radius 10 mm about (50 mm, 20 mm), and a text sent as it stands.
    job.Curve(
        {{60000, 20000, kPointCorner}, {50000, 30000, kPointArc}, {40000, 20000, kPointCorner}},
        false);
    job.Text(spool_type::kControl, spool_control::kText, "SP 2");
    std::vector<std::string> commands = Play(job);
    EXPECT_EQ(Only(commands, "AA "), std::vector<std::string>{"AA 5000,2000,180.0000"});
    const std::string log =
        test::readFile(std::filesystem::temp_directory_path() / GSerialPort::kScriptLogName);
    EXPECT_EQ(log,
              "Qax velto script\n\nSystemUnits mm\nSystemImportUnits mm\n\n"
              "// Init\n"
              "// Output position\n"
              "// BeforeFirstTable: \"BFT\"\n"
              "// HardClip(0, 0, 800000, 1270000)\n"
              "MoveTo 10.00, 10.00, Open, Log\n"
              "// BeforeCurve: \"FS 80\"\n"
              "LineTo 20.00, 10.00 Corner\n"
              "LineTo 20.00, 20.00 Corner\n"
              "LineTo 10.00, 20.00 Corner\n"
              "LineTo 10.00, 10.00 Corner\n"
              "// AfterCurve: \"PU\"\n"
              "MoveTo 60.00, 20.00, Open, Log\n"
              "// BeforeCurve: \"FS 80\"\n"
              "// ArcAbsolute((50000, 20000), (40000, 20000), 180.00)\n"
              "LineTo 50.00, 30.000000, Arc\n"
              "LineTo 40.00, 20.000000, Corner\n"
              "// AfterCurve: \"PU\"\n"
              "// Send string direct: \"SP 2\"\n"
              "// FeedLength(60000, True)\n"
              "// AfterLastTable: \"END\"\n");
}

TEST_F(PlotterTest, SetupCancelledChangesNothingButCreatesTheValues) {
    host.answerNextDialog(kDlgPortOptions, [](ui::DialogDriver& options) {
        EXPECT_EQ(options.caption(), "Comm port Options");
        EXPECT_EQ(options.text(kCtlPortOptionsPortNo), "1");
        EXPECT_EQ(options.items(kCtlPortOptionsBaudRate),
                  (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "38400"}));
        EXPECT_EQ(options.text(kCtlPortOptionsBaudRate), "19200");
        EXPECT_EQ(options.text(kCtlPortOptionsParity), "None");
        EXPECT_EQ(options.text(kCtlPortOptionsDataBit), "8");
        EXPECT_EQ(options.text(kCtlPortOptionsStopBit), "1");
        options.press(IDCANCEL);
    });
    EXPECT_FALSE(Run("/SETUP"));
    EXPECT_EQ(Error(), "Nothing changed");
    // The operator's Cancel needs no box of its own.
    EXPECT_FALSE(engine->HasMessage());
    EXPECT_EQ(ReadRegistryString("", "Parity", ""), "None");
    EXPECT_EQ(ReadRegistryInt(0, "BaudRate", ""), 19200);
    EXPECT_EQ(ReadRegistryInt(0, "PortNo", ""), 1);
}

TEST_F(PlotterTest, SetupSavesTheOptionsTheNextRunOpensWith) {
    WriteSetting(shared_settings::kPortDevice, 2, table.devicePath());
    host.answerNextDialog(kDlgPortOptions, [](ui::DialogDriver& options) {
        options.setText(kCtlPortOptionsPortNo, "2");
        options.select(kCtlPortOptionsBaudRate, 5);  // 38400
        options.select(kCtlPortOptionsParity, 0);    // None
        options.select(kCtlPortOptionsDataBit, 3);   // 8
        options.select(kCtlPortOptionsStopBit, 1);   // 2
        options.press(IDOK);
    });
    EXPECT_FALSE(Run("/SETUP"));
    EXPECT_EQ(Error(), "New options saved");
    EXPECT_EQ(ReadRegistryInt(0, "PortNo", ""), 2);
    EXPECT_EQ(ReadRegistryInt(0, "BaudRate", ""), 38400);
    EXPECT_EQ(ReadRegistryString("", "Parity", ""), "None");
    EXPECT_EQ(ReadRegistryInt(0, "DataBit", ""), 8);
    EXPECT_EQ(ReadRegistryInt(0, "StopBit", ""), 2);

    // Port 1 now leads nowhere; the job reaches the table on port 2.
    WriteSetting(shared_settings::kPortDevice, 1, (folder.path() / "ttyMissing").string());
    EXPECT_EQ(Only(PlaySquare(), "PD ").size(), 4u);
}

TEST_F(PlotterTest, SetupShowsTheParityInTheProgramsLanguageAndStoresItsWord) {
    struct German {
        German() { SetResourceLanguage(ui::kLcidGerman); }
        ~German() { SetResourceLanguage(ui::kLcidEnglish); }
    } german;
    WriteRegistryString("Even", "Parity", "");
    host.answerNextDialog(kDlgPortOptions, [](ui::DialogDriver& options) {
        EXPECT_EQ(
            options.items(kCtlPortOptionsParity),
            (std::vector<std::string>{"Keine", "Ungerade", "Gerade", "Markierung", "Leerzeichen"}));
        EXPECT_EQ(options.text(kCtlPortOptionsParity), "Gerade");
        options.select(kCtlPortOptionsParity, 1);
        options.press(IDOK);
    });
    Run("/SETUP");
    EXPECT_EQ(ReadRegistryString("", "Parity", ""), "Odd");
}

// Output to a file: a file that cannot be created, a cancelled save dialog and a file that
// cannot be written each end the run with their message; no run reports success.
TEST_F(PlotterTest, AnOutputFileThatFailsIsNeverSuccess) {
    WriteSetting(shared_settings::kPlotterLanguage, test::kHpgl | 256);
    JobWriter job;
    AddTableTexts(job);
    test::AddSquareJob(job);
    job.End();
    const std::string bytes = job.Bytes();

    const std::filesystem::path uncreatable = folder.path() / "no such folder" / "out.hpg";
    host.answerNextFileDialog(uncreatable.string());
    std::filesystem::path path = folder.write("job.tmp", bytes);
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(),
              "Error 2 accessing \"" + uncreatable.string() + "\":\nNo such file or directory");
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_EQ(engine->GetExitCode(), 4);

    // A cancelled save dialog is the operator's cancel, with no advice about ports.
    host.answerNextFileDialog([](const ui::FileDialogRequest&) { return std::nullopt; });
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "Canceled by user");
    EXPECT_EQ(engine->GetExitCode(), 1);
    EXPECT_TRUE(std::filesystem::exists(path));

    // A disk that is full (the device that always is, under a name the dialog keeps).
    if (std::filesystem::exists("/dev/full")) {
        const std::filesystem::path full = folder.path() / "full.hpg";
        std::filesystem::create_symlink("/dev/full", full);
        host.answerNextFileDialog(full.string());
        host.answerNextMessageBox(IDYES);  // replace the existing file
        EXPECT_FALSE(Run(path.string()));
        EXPECT_EQ(Error(),
                  "Error 28 accessing \"" + full.string() + "\":\nNo space left on device");
        EXPECT_EQ(engine->GetExitCode(), 4);
        EXPECT_FALSE(std::filesystem::exists(path));  // played as far as it went
    }
}

// Roll feed (sheet mode 2, as every job of such an installation plays): a job without a
// curve, such as the material feed job of the job editor or an empty layer, plays one pass and
// feeds what it asks for once.
TEST_F(PlotterTest, ARollFeedJobWithoutCurvesPlaysOnce) {
    WriteSetting(shared_settings::kSheetMode, 2);
    JobWriter feedJob;  // as the job editor's feed of 300 mm writes it
    AddTableTexts(feedJob);
    feedJob.Header(spool_header::kStepXFirst, 300000, 0);
    feedJob.Out().ByteRecord(spool_type::kHeader, spool_header::kFeedAfterLast, 1);
    feedJob.Control(spool_control::kBodyStart);
    std::vector<std::string> commands = Play(feedJob);
    EXPECT_EQ(Only(commands, "FL"), std::vector<std::string>{"FL 30000"});
    EXPECT_EQ(Only(commands, "FF").size(), 1u);

    const size_t before = table.received().size();
    const std::filesystem::path empty =
        folder.write("empty.tmp", test::readFile(test::dataFile("spool/empty-job.spool")));
    EXPECT_TRUE(Run(empty.string())) << Error();
    WriteSetting(shared_settings::kSheetMode, 0);  // the tests after this one play sheets
    ASSERT_TRUE(table.waitForText("FF;\r\nPU;\r\n"));
    EXPECT_EQ(Only(CommandsOf(table.received().substr(before)), "FL").size(), 1u);
}

// A strip of 1.8 m on a table of 0.8 m, cut in three sections (feed positions 0.7 m and 1.4 m):
// one line along all of it at y 10 mm, its copies stepped by 50 mm in y (rows) or by stepX in x
// (columns).
void AddStrip(JobWriter& job, int32_t copies, int32_t columns, int32_t rows, int32_t stepX) {
    job.Header(spool_header::kCopies, copies);
    job.Header(spool_header::kGrid, columns, rows);
    job.Out().Head(spool_type::kHeader, spool_header::kSheetPositions, 16);
    job.Out().Int32(0);  // overlap
    job.Out().Int32(2);
    job.Out().Int32(700000);
    job.Out().Int32(1400000);
    job.Header(spool_header::kStepYFirst, stepX, 50000);
    job.Out().ByteRecord(spool_type::kHeader, spool_header::kFeedAfterLast, 1);
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Layer("", "");
    job.Curve({{10000, 10000, kPointCorner}, {1790000, 10000, kPointCorner}}, false);
}

// Where each pass starts the line, and the feeds between.
std::vector<std::string> MovesAndFeeds(const std::vector<std::string>& commands) {
    std::vector<std::string> sequence;
    for (const std::string& command : commands) {
        if (command.rfind("PU ", 0) == 0 || command.rfind("FL", 0) == 0) {
            sequence.push_back(command);
        }
    }
    return sequence;
}

// A long job on rows: a piece counts once its last section is cut, and a column plays only the
// rows of the pieces still wanted, so no piece is left cut in part. (Expected moves worked out
// by hand: each section shifts the line back by its feed position.)
TEST_F(PlotterTest, ALongJobOnRowsCutsWholePieces) {
    const std::vector<std::string> oneRow = {"PU 1000,1000", "FL 70000",        "PU -69000,1000",
                                             "FL 70000",     "PU -139000,1000", "FL 40000"};
    const std::vector<std::string> twoRows = {"PU 1000,1000",    "PU 1000,6000",    "FL 70000",
                                              "PU -69000,1000",  "PU -69000,6000",  "FL 70000",
                                              "PU -139000,1000", "PU -139000,6000", "FL 40000"};
    std::vector<std::string> threePieces = twoRows;
    threePieces.insert(threePieces.end(), oneRow.begin(), oneRow.end());
    struct Case {
        int32_t copies;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{1, oneRow}, Case{2, twoRows}, Case{3, threePieces}}) {
        SCOPED_TRACE(c.copies);
        JobWriter job;
        AddTableTexts(job);
        AddStrip(job, c.copies, 1, 2, 1800000);
        const std::vector<std::string> commands = Play(job);
        EXPECT_EQ(MovesAndFeeds(commands), c.expected);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), "END");
    }
}

// A long job on two columns: the feed after the first column's last section brings the second
// column's material to the origin, so both columns are cut alike; a step shorter than the
// strip never feeds backwards.
TEST_F(PlotterTest, ALongJobOnColumnsCutsEachColumnAlike) {
    const std::vector<std::string> column = {"PU 1000,1000", "FL 70000", "PU -69000,1000",
                                             "FL 70000", "PU -139000,1000"};
    struct Case {
        int32_t stepX;
        const char* columnFeed;
    };
    for (const Case& c : {Case{1800000, "FL 40000"}, Case{1200000, "FL 0"}}) {
        SCOPED_TRACE(c.stepX);
        JobWriter job;
        AddTableTexts(job);
        AddStrip(job, 2, 2, 1, c.stepX);
        std::vector<std::string> expected = column;
        expected.push_back(c.columnFeed);
        expected.insert(expected.end(), column.begin(), column.end());
        expected.push_back(c.columnFeed);
        EXPECT_EQ(MovesAndFeeds(Play(job)), expected);
    }
}

// A job of more than the line holds while the table does not read, with a closing text.
std::filesystem::path StallingJob(const test::TempFolder& folder) {
    JobWriter job;
    job.Text(spool_type::kTableText, spool_text::kAfterLastTable, "END");
    test::AddSquareJob(job);
    test::AddZigzag(job);
    job.End();
    return job.Write(folder);
}

// A table that stops reading with nobody to press Cancel: one stall limit for the whole stall,
// then the line counts as dead and the closing sends fail at once.
TEST_F(PlotterTest, AStallNobodyCancelsEndsAfterOneLimit) {
    const std::filesystem::path path = StallingJob(folder);
    table.stallAfter(2000);
    stallLimit = std::chrono::milliseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Run(path.string()));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, stallLimit + test::kHangMargin);
    EXPECT_EQ(Error(), "No connection to plotter");
    EXPECT_EQ(engine->GetExitCode(), 3);
}

// Cancel Production pressed while the table stalls ends the run at once as cancelled, though
// nothing more goes out.
TEST_F(PlotterTest, CancelProductionInAStallEndsTheRunAtOnce) {
    const std::filesystem::path path = StallingJob(folder);
    table.stallAfter(2000);
    // Far longer than the margin below: a run that waited the stall out fails the check.
    stallLimit = std::chrono::minutes(2);
    PressCancelWhen([this] { return table.received().size() >= 2000; });
    std::chrono::steady_clock::time_point answered;
    host.answerNextDialog(kDlgCancel, [&](ui::DialogDriver& question) {
        question.press(kCtlCancelProduction);
        answered = std::chrono::steady_clock::now();
    });
    EXPECT_FALSE(Run(path.string()));
    EXPECT_LT(std::chrono::steady_clock::now() - answered, test::kHangMargin);
    EXPECT_EQ(Error(), "Canceled by user");
    EXPECT_EQ(engine->GetExitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Feed positions that would feed backwards or out of order: the job is damaged, nothing is fed
// and the job stays.
TEST_F(PlotterTest, FeedPositionsOutOfOrderAreADamagedJob) {
    for (const std::vector<int32_t>& positions :
         {std::vector<int32_t>{-1}, std::vector<int32_t>{0}, std::vector<int32_t>{700000, 500000},
          std::vector<int32_t>{700000, 700000}}) {
        SCOPED_TRACE(positions.front());
        JobWriter job;
        job.Out().Head(spool_type::kHeader, spool_header::kSheetPositions,
                       static_cast<uint32_t>(8 + 4 * positions.size()));
        job.Out().Int32(0);
        job.Out().Int32(static_cast<int32_t>(positions.size()));
        for (int32_t position : positions) {
            job.Out().Int32(position);
        }
        AddTableTexts(job);
        test::AddSquareJob(job);
        job.End();
        const std::filesystem::path path = job.Write(folder);
        const size_t before = table.received().size();
        EXPECT_FALSE(Run(path.string()));
        EXPECT_EQ(Error(), "Error reading \"" + path.string() + "\"");
        EXPECT_EQ(engine->GetExitCode(), 2);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(Only(CommandsOf(table.received().substr(before)), "FL").empty());
    }
}

// A body without records is asked about Cancel between its pieces, so Cancel Production ends
// even the most copies a job may ask for, one on each of its sheets.
TEST_F(PlotterTest, CancelProductionEndsCountlessCopiesOfAnEmptyBody) {
    JobWriter job;
    job.Header(spool_header::kCopies, static_cast<int32_t>(production_limits::kMaxSheets));
    AddTableTexts(job);
    job.Control(spool_control::kBodyStart);
    job.End();
    const std::filesystem::path path = job.Write(folder);
    int32_t pumps = 0;
    PressCancelWhen([&pumps] { return ++pumps > 50; });
    host.answerNextDialog(kDlgCancel,
                          [](ui::DialogDriver& question) { question.press(kCtlCancelProduction); });
    EXPECT_FALSE(Run(path.string()));
    EXPECT_EQ(Error(), "Canceled by user");
    // The table reads its line on its own thread: the copies' commands may still be arriving.
    const auto feeds = [this] { return Only(CommandsOf(table.received()), "FL").size(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (feeds() <= 10u && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(feeds(), 10u);
}

}  // namespace

namespace {

// Copies or a grid beyond what the table (800 mm by 1270 mm, one piece per millimetre at the
// closest) and the sheets of a job hold once played until the program was killed: the job is
// refused before anything is sent, and stays for the operator.
TEST_F(PlotterTest, CopiesBeyondTheTableAndTheSheetsOfAJobAreRefused) {
    const struct {
        int32_t copies, columns, rows;
    } cases[] = {{2147483647, 1, 1}, {10001, 1, 1}, {40001, 2, 2}, {0, 801, 1}, {0, 1, 1271}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.copies << " copies, " << c.columns << " x " << c.rows);
        JobWriter job;
        job.Header(spool_header::kCopies, c.copies);
        job.Header(spool_header::kGrid, c.columns, c.rows);
        AddTableTexts(job);
        test::AddSquareJob(job);
        job.End();
        const std::filesystem::path path = job.Write(folder);
        const size_t before = table.received().size();
        EXPECT_FALSE(Run(path.string()));
        const int32_t copies = c.copies > 0 ? c.copies : c.columns * c.rows;
        EXPECT_EQ(Error(), "File \"" + path.string() + "\" asks for " + std::to_string(copies) +
                               " copies in " + std::to_string(c.columns) + " columns and " +
                               std::to_string(c.rows) +
                               " rows: more than the table and 10000 sheets can hold");
        EXPECT_TRUE(std::filesystem::exists(path));
        const std::vector<std::string> sent = CommandsOf(table.received().substr(before));
        EXPECT_TRUE(Only(sent, "BFT").empty());
        EXPECT_TRUE(Only(sent, "PU ").empty());
    }
}

}  // namespace
