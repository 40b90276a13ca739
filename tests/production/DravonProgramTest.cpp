// The production program end to end: the built Dravon (found through VELTO_TEST_BIN) started as
// the job editor starts it, on the sample job, with the simulated table on port 1; and the same
// job played in this process into the output file, and cancelled while the table stalls; and the
// same job made in the job editor's document and written by its production manager.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/geometry/RandomGenerator15.h"
#include "editor/preparation/ProdDlg.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/Constants.h"
#include "production/core/DravonExitCode.h"
#include "production/core/GSerialPort.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/SampleJob.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/StandInDravon.h"

namespace {

using namespace std::chrono_literals;
using namespace dravon_ids;

// The stream the table receives for the sample job, checked by hand: the position query after
// Init, the first table text, the mark layer (its start text, the query at its start, its end
// text, the clip and anti-ramping around locating the marks), the kiss-cut layer (pen 1 and its
// speed, each curve as a pen-up move, "FS 80;", the cuts and "PU;"; the square closed by its
// fourth cut, the circle as two half arcs, the Bezier shape flattened from (15000,3000) through
// (17249,5432)/(17249,5568) at its widest to (15000,8000) and closed), the crease layer (pen 2,
// its open line without curve texts), the final feed to the right edge of what was cut
// (180 mm) with the feed after it, and the last text with pen 0 as pen 1 of the range.
std::string ExpectedTableStream() {
    return test::readFile(test::dataFile("production/sample-job.table"));
}

// The stream of the sample job as the production manager writes it, checked by hand: the
// sample job's stream without the mark layer's end text "PU;" after the query at its start. The
// production manager takes a layer's texts from its tool, and the camera tool, which the
// operator cannot edit, has no text after a layer. (Its spool file differs from the sample job
// also in the camera layer's curve text, which the manager leaves empty, and in an empty list
// of feed positions in its header; neither reaches the table.)
std::string ExpectedProducedStream() {
    return test::readFile(test::dataFile("production/produced-job.table"));
}

// What an output file holds: the same without the position queries, which only a port gets.
std::string WithoutPositionQueries(std::string stream) {
    for (size_t at = stream.find("OA;\r\n"); at != std::string::npos; at = stream.find("OA;\r\n")) {
        stream.erase(at, 5);
    }
    return stream;
}

std::filesystem::path Dravon() {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return std::filesystem::path(bin != nullptr ? bin : "") / "Dravon";
}

struct ProgramRun {
    int32_t exitCode = -1;
    std::string standardError;
    std::string standardOutput;
};

class DravonProgramTest : public test::EngineTest {
protected:
    // A copy of the sample job in the temporary folder, as the production manager leaves it.
    std::filesystem::path SampleJob(const std::string& name = "200101.tmp") {
        return folder.write(name, test::readFile(test::dataFile(test::kSampleJobFixture)));
    }

    // Runs the built program without a display on the job, as the job editor starts it; its
    // message boxes go to its standard error.
    ProgramRun RunDravon(const std::filesystem::path& job,
                         const std::function<void(pid_t)>& whileRunning = nullptr) {
        return RunDravonOn(job.string(), whileRunning);
    }
    // The same with the one argument as given ("" for none); whileRunning is called once
    // with the program's process while it runs. Its standard output goes to stdout.txt.
    ProgramRun RunDravonOn(const std::string& argument,
                           const std::function<void(pid_t)>& whileRunning = nullptr) {
        const std::filesystem::path errors = folder.path() / "stderr.txt";
        const std::filesystem::path output = folder.path() / "stdout.txt";
        ChildProcess child;
        std::error_code error;
        EXPECT_TRUE(child.start(
            {"/bin/sh", "-c",
             "unset DISPLAY WAYLAND_DISPLAY; if [ -n \"$1\" ]; then set -- \"$1\" \"$2\" "
             "\"$3\"; exec \"$0\" \"$1\" 2>\"$2\" >\"$3\"; else exec \"$0\" 2>\"$2\" "
             ">\"$3\"; fi",
             Dravon().string(), argument, errors.string(), output.string()},
            error))
            << error.message();
        if (whileRunning) {
            whileRunning(child.pid());
        }
        for (int i = 0; i < 6000 && child.isRunning(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        if (child.isRunning()) {
            ADD_FAILURE() << "Dravon did not end";
            kill(child.pid(), SIGKILL);
        }
        ProgramRun run;
        run.exitCode = child.wait();
        run.standardError = std::filesystem::exists(errors) ? test::readFile(errors) : "";
        run.standardOutput = std::filesystem::exists(output) ? test::readFile(output) : "";
        return run;
    }
};

TEST_F(DravonProgramTest, TheSampleJobIsWhatTheWriterMakesOfTheJob) {
    CorvaneData job(test::ShippedDefinitionFile());
    test::AddSampleLayers(job);
    std::optional<std::filesystem::path> written = test::WriteSampleJob(job);
    ASSERT_TRUE(written);
    const std::string bytes = test::readFile(*written);
    std::filesystem::remove(*written);
    EXPECT_EQ(bytes, test::readFile(test::dataFile(test::kSampleJobFixture)))
        << "the writer's output for the sample job changed: check it and the expected streams, "
           "then copy it to tests/data/"
        << test::kSampleJobFixture;
}

TEST_F(DravonProgramTest, TheBuiltProgramPlaysTheSampleJobOnTheTable) {
    const std::filesystem::path job = SampleJob();
    ProgramRun run = RunDravon(job);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");  // no message: the run succeeded
    const std::string expected = ExpectedTableStream();
    EXPECT_TRUE(table.waitForBytes(expected.size()));
    EXPECT_EQ(table.received(), expected);
    EXPECT_FALSE(std::filesystem::exists(job));  // played, so deleted
}

// The whole way from the job editor: the sample job made in the document data with its tools,
// written by the production manager without its dialog (placed as the sample job is: the work
// area as the source, no offset, 100 %, one copy; the sample's table texts, segment length
// and search radius), kept by a stand-in program, then played by the built program. The same
// job through the production manager gives the same stream but for the mark layer's end text.
TEST_F(DravonProgramTest, TheSampleJobWrittenByTheProductionManagerPlaysOnTheTable) {
    useProgram(test::Program::Editor);  // the production manager's messages, should it fail
    CorvaneData job(test::ShippedDefinitionFile());
    test::AddSampleLayers(job);
    test::AddSampleTools(job);
    job.SetWorkArea(GRect(0, 150000, 200000, 0));
    WriteRegistryInt(1, "UseWorkarea", "Production");
    job.MinVecProd = 100;
    job.SearchRadius = 3175;
    job.BeforeFirstTable = "IN;PU;PA;";
    job.AfterLastTable = "PU;SP 0;";
    job.AfterTable = "PU;";
    job.RegistrationMode = ProdDlg::kFullCompensation;
    const std::string programFolder = test::WriteStandInDravon(folder, "program");
    RandomGenerator15::FixTimeSeed(test::kSampleJobSeed);
    const bool produced = ProdDlg::Produce(&job, true, false, programFolder);
    RandomGenerator15::FixTimeSeed(std::nullopt);
    ASSERT_TRUE(produced);

    const std::filesystem::path spool = programFolder + "job.spool";
    ASSERT_TRUE(std::filesystem::exists(spool));
    ProgramRun run = RunDravon(spool);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
    const std::string expected = ExpectedProducedStream();
    EXPECT_TRUE(table.waitForBytes(expected.size()));
    EXPECT_EQ(table.received(), expected);
}

TEST_F(DravonProgramTest, AJobPlayedIntoTheOutputFileHoldsTheStreamWithoutQueries) {
    WriteSetting(shared_settings::kPlotterLanguage, test::kHpgl | 256);
    const std::filesystem::path output = folder.path() / "sample.hpg";
    host.answerNextFileDialog(output.string());
    const std::filesystem::path job = SampleJob();
    ASSERT_TRUE(Run(job.string())) << Error();
    EXPECT_EQ(test::readFile(output), WithoutPositionQueries(ExpectedTableStream()));
    EXPECT_EQ(table.received(), "");
    EXPECT_FALSE(std::filesystem::exists(job));
}

TEST_F(DravonProgramTest, ALineDroppedMidJobEndsTheRunAndAFreshSpoolPlaysInFull) {
    const std::string expected = ExpectedTableStream();
    // The table goes away after the mark layer's start, before it answers the query there (the
    // whole job fits into the line's buffer, so only a wait can notice it on time).
    const size_t dropAt = expected.find("OA;", 1);
    ASSERT_NE(dropAt, std::string::npos);
    table.dropLineAfter(dropAt);
    const std::filesystem::path job = SampleJob();
    ProgramRun dropped = RunDravon(job);
    EXPECT_EQ(dropped.exitCode, 3);  // the table was not reached
    EXPECT_EQ(dropped.standardError, "Dravon: No connection to plotter\n");
    // Nothing went out that the table did not take: what it got is the job as far as it went.
    EXPECT_EQ(table.received(), expected.substr(0, dropAt));
    // The run got past opening the link: the spool is gone, the operator produces again.
    EXPECT_FALSE(std::filesystem::exists(job));

    test::SimulatedTable fresh;
    WriteSetting(shared_settings::kPortDevice, 1, fresh.devicePath());
    ProgramRun again = RunDravon(SampleJob("200102.tmp"));
    EXPECT_EQ(again.standardError, "");
    EXPECT_TRUE(fresh.waitForBytes(expected.size()));
    EXPECT_EQ(fresh.received(), expected);
}

// More than the line holds while the table does not read.
std::filesystem::path LongJob(const test::TempFolder& folder) {
    test::JobWriter job;
    job.Text(spool_type::kTableText, spool_text::kAfterLastTable, "PU;SP 0;");
    test::AddSquareJob(job);
    test::AddZigzag(job);
    job.End();
    return job.Write(folder);
}

TEST_F(DravonProgramTest, AStalledTableCancelledWithCancelProductionGetsTheLastTextLater) {
    const std::filesystem::path job = LongJob(folder);
    table.stallAfter(2000);
    // Once the table has stopped reading, the operator presses Cancel in the progress window.
    std::function<void()> pressWhenStalled = [&] {
        if (table.received().size() < 2000) {
            host.atNextPump(pressWhenStalled);
            return;
        }
        host.modeless(CProgressDlg::IDD).press(IDCANCEL);
    };
    host.atNextPump(pressWhenStalled);
    bool cancelJobOffered = true;
    host.answerNextDialog(kDlgCancel, [&](ui::DialogDriver& question) {
        cancelJobOffered = question.isVisible(kCtlCancelJob);
        EXPECT_TRUE(question.isVisible(kCtlCancelMoveCounter));  // the run's statistics
        table.resume();
        question.press(kCtlCancelProduction);
    });
    EXPECT_FALSE(Run(job.string()));
    EXPECT_EQ(Error(), "Canceled by user");
    // The question came from the hanging write, which offers no Cancel Job.
    EXPECT_FALSE(cancelJobOffered);
    // The last text went out once the table read again; no feed after a cancel.
    EXPECT_TRUE(table.waitForText("PU;\r\nSP 1;\r\n"));
    const std::string received = table.received();
    EXPECT_EQ(received.find("FL "), std::string::npos);
    EXPECT_EQ(received.substr(received.size() - 12), "PU;\r\nSP 1;\r\n");
    EXPECT_FALSE(std::filesystem::exists(job));
}

// SIGTERM while the knife is down: the run ends as Cancel Production does, with the knife up
// and the closing text sent; the job stays for a rerun, and the exit status names the signal.
TEST_F(DravonProgramTest, ASignalMidCurveLiftsTheKnifeAndKeepsTheJob) {
    const std::filesystem::path job = LongJob(folder);
    table.setBytesPerSecond(20000);
    ProgramRun run = RunDravon(job, [this](pid_t dravon) {
        EXPECT_TRUE(table.waitForBytes(3000));
        kill(dravon, SIGTERM);
    });
    EXPECT_EQ(run.exitCode, 128 + SIGTERM);
    EXPECT_EQ(run.standardError, "Dravon: Canceled by user\n");
    EXPECT_TRUE(std::filesystem::exists(job));
    // The knife went up after the last cut, then the closing text came.
    EXPECT_TRUE(table.waitForText("PU;\r\nSP 1;\r\n"));
    const std::string received = table.received();
    const size_t lastCut = received.rfind("PD");
    ASSERT_NE(lastCut, std::string::npos);
    EXPECT_NE(received.find("PU;\r\n", lastCut), std::string::npos);
    EXPECT_EQ(received.substr(received.size() - 17), "PU;\r\nPU;\r\nSP 1;\r\n");
    // The port is free again: the next run plays the job.
    table.setBytesPerSecond(0);
    ProgramRun again = RunDravon(job);
    EXPECT_EQ(again.exitCode, 0) << again.standardError;
    EXPECT_FALSE(std::filesystem::exists(job));
}

// The usage on request, and the missing job file where nobody can choose one.
TEST_F(DravonProgramTest, HelpAndAMissingJobFileSayHowToStartIt) {
    for (const char* option : {"--help", "-h"}) {
        ProgramRun help = RunDravonOn(option);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.standardOutput.rfind("Usage: Dravon JOB", 0), 0u) << help.standardOutput;
        EXPECT_EQ(help.standardError, "");
    }
    ProgramRun none = RunDravonOn("");
    EXPECT_EQ(none.exitCode, 64);
    EXPECT_EQ(none.standardError.rfind("Dravon: a job file is needed.\n", 0), 0u)
        << none.standardError;
}

// A switch Dravon does not know is said with the usage, on standard error, with or without a
// display.
TEST_F(DravonProgramTest, AnUnknownSwitchIsNamedWithTheUsage) {
    ProgramRun run = RunDravonOn("/Frobnicate");
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(
        run.standardError.rfind("Dravon: unknown switch \"/Frobnicate\"\nUsage: Dravon JOB", 0), 0u)
        << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
}

// What Dravon says on standard error is in the interface language of the settings store.
TEST_F(DravonProgramTest, TheHeadlessTextsFollowTheInterfaceLanguage) {
    const int32_t saved = ReadSetting(shared_settings::kLocale);
    WriteSetting(shared_settings::kLocale, 1031);  // German
    ProgramRun none = RunDravonOn("");
    ProgramRun unknown = RunDravonOn("/Frobnicate");
    ProgramRun help = RunDravonOn("--help");
    WriteSetting(shared_settings::kLocale, saved);
    EXPECT_EQ(none.exitCode, 64);
    EXPECT_EQ(
        none.standardError.rfind("Dravon: eine Auftragsdatei wird benötigt.\nAufruf: Dravon", 0),
        0u)
        << none.standardError;
    EXPECT_EQ(unknown.standardError.rfind(
                  "Dravon: unbekannter Schalter \"/Frobnicate\"\nAufruf: Dravon", 0),
              0u)
        << unknown.standardError;
    EXPECT_EQ(help.standardOutput.rfind("Aufruf: Dravon AUFTRAG", 0), 0u) << help.standardOutput;
}

// A job that asks for more copies than the table and the sheets a job may take can hold is
// refused as a job, not as a lost table; the file stays for the operator.
TEST_F(DravonProgramTest, AJobAskingForTooManyCopiesIsRefusedAsAJob) {
    test::JobWriter writer;
    writer.Header(spool_header::kCopies, 20000);
    writer.Header(spool_header::kGrid, 1, 1);
    test::AddSquareJob(writer);
    writer.End();
    const std::filesystem::path job = writer.Write(folder);
    ProgramRun run = RunDravon(job);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.standardError.find("asks for 20000 copies"), std::string::npos)
        << run.standardError;
    EXPECT_TRUE(std::filesystem::exists(job));
}

// The README's table of exit statuses, row by row, against the statuses Dravon has; the rows a
// run reaches cheaply are checked on the built program here and in the tests above.
TEST_F(DravonProgramTest, TheReadmesExitStatusTableIsWhatDravonReturns) {
    const std::string readme = test::readFile(test::dataFile("../../README.md"));
    const size_t table = readme.find("| Status | Meaning |");
    ASSERT_NE(table, std::string::npos);
    std::vector<std::pair<std::string, std::string>> rows;
    size_t line = readme.find('\n', table);
    line = readme.find('\n', line + 1);  // past the ruler
    while (line != std::string::npos && readme.compare(line + 1, 2, "| ") == 0) {
        const size_t end = readme.find('\n', line + 1);
        const std::string row = readme.substr(line + 1, end - line - 1);
        const size_t bar = row.find(" | ");
        rows.emplace_back(row.substr(2, bar - 2), row.substr(bar + 3));
        line = end;
    }
    // Each status Dravon returns with a word its row must hold.
    const std::vector<std::pair<DravonExitCode, std::string>> statuses = {
        {DravonExitCode::Success, "played"},
        {DravonExitCode::Cancelled, "cancelled by the operator"},
        {DravonExitCode::JobRefused, "job file"},
        {DravonExitCode::NoConnection, "no connection"},
        {DravonExitCode::OutputFailed, "output file"},
        {DravonExitCode::SettingsFailed, "settings store"},
        {DravonExitCode::NoWindow, "progress window"},
        {DravonExitCode::FeederNoAnswer, "did not answer"},
        {DravonExitCode::FeederFault, "alarm"},
        {DravonExitCode::Usage, "unknown switch"},
    };
    ASSERT_EQ(rows.size(), statuses.size() + 1) << "one row for each status and the signals";
    for (size_t i = 0; i < statuses.size(); ++i) {
        EXPECT_EQ(rows[i].first, std::to_string(static_cast<int32_t>(statuses[i].first)));
        EXPECT_NE(rows[i].second.find(statuses[i].second), std::string::npos) << rows[i].second;
    }
    EXPECT_EQ(rows.back().first, "128 + n");
    EXPECT_EQ(static_cast<int32_t>(DravonExitCode::SignalBase), 128);

    // The rows a run reaches at once.
    EXPECT_EQ(RunDravonOn("--help").exitCode, 0);
    EXPECT_EQ(RunDravon(folder.path() / "no such job.tmp").exitCode, 2);
    folder.write("damaged.tmp", "not a job");
    EXPECT_EQ(RunDravon(folder.path() / "damaged.tmp").exitCode, 2);
    EXPECT_EQ(RunDravonOn("").exitCode, 64);
    EXPECT_EQ(RunDravonOn("/Frobnicate").exitCode, 64);
    WriteSetting(shared_settings::kPortDevice, 1, (folder.path() / "no such port").string());
    EXPECT_EQ(RunDravon(SampleJob()).exitCode, 3);
}

}  // namespace
