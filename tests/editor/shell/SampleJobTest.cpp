// The sample job that ships in "Samples" beside the editor: its template is what the job
// writer writes, its job file is what its script makes before it produces, and its script,
// run by the built editor without a display, makes the job from the drawing and has the built
// production program play it on the simulated table.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/JobFile.h"
#include "editor/document/Layer.h"
#include "editor/document/UndoScratch.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CSplashWnd.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path BinFolder() {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return fs::path(bin != nullptr ? bin : "bin");
}

fs::path SampleSource(const std::string& name) {
    return fs::path(VELTO_TEST_DATA) / "../../resources/samples" / name;
}

// The template as the editor keeps it: the two layers of the drawing with their pens and the
// tool every store has (the "Pen" of a store without tools), no curves.
TEST(SampleTemplateTest, TheShippedTemplateIsWhatTheJobWriterWrites) {
    auto job = doctest::NewJob();
    job->workArea = GRect(0, 80000, 120000, 0);
    Layer& cut = jobtest::AddLayer(*job, "Cut", 0x0000FFu);
    cut.Tool = "Pen";
    Layer& crease = jobtest::AddLayer(*job, "Crease", 0xFF0000u);
    crease.Tool = "Pen";
    crease.Pen = 2;
    job->isTemplate = 1;
    EXPECT_EQ(jobtest::JobBytes(*job), test::readFile(SampleSource("Sample.prm")))
        << "the job writer's output for the sample template changed: check it and the recorded "
           "table stream, then write it to resources/samples/Sample.prm";
}

// The shipped job: the sample script's lines before its production values, run by the
// program on copies of the template and the drawing, then kept as a job (not a template), as
// Save As with the job type keeps it.
class SampleJobFileTest : public test::HeadlessUiTest {
protected:
    SampleJobFileTest() {
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
        app.SetDefinitionFile(doctest::PlotterFile());
        ResetProductionSettings();
    }
    ~SampleJobFileTest() override {
        app.ExitInstance();
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(true);
        ResetScratchDisk();
        ResetProductionSettings();
    }

    test::TempFolder scratch;
    test::TempFolder folder;
    CCorvaneApp app;
};

TEST_F(SampleJobFileTest, TheShippedJobIsWhatTheSampleScriptMakesBeforeItProduces) {
    for (const char* name : {"Sample.prm", "Sample.dxf"}) {
        fs::copy_file(SampleSource(name), folder.path() / name);
    }
    std::istringstream sample(test::readFile(SampleSource("Sample.txt")));
    std::string script;
    for (std::string line; std::getline(sample, line) && line.rfind("Step", 0) != 0;) {
        script += line + "\n";
    }
    const fs::path path = folder.write("MakeJob.txt", script);
    ASSERT_TRUE(app.InitInstance({"Velto", path.string()}));
    EXPECT_TRUE(host.messageBoxes().empty());
    CorvaneData& job = app.GetDocument()->data;
    job.isTemplate = 0;
    EXPECT_EQ(jobtest::JobBytes(job), test::readFile(SampleSource("Sample.Vtj")))
        << "the sample script's job changed: check it, then write it to "
           "resources/samples/Sample.Vtj";
}

// The whole road of the sample, as scripts/run.sh takes it, with the table on port 1.
class SampleScriptTest : public test::HeadlessUiTest {
protected:
    SampleScriptTest() { WriteSetting(shared_settings::kPortDevice, 1, table.devicePath()); }

    // Runs the built editor without a display on a copy of the shipped samples in a folder of
    // their own, named from the folder above it; its exit status, and its standard error (with
    // the production program's, which it starts) in output.
    int RunSampleScript(std::string& output) {
        const fs::path job = folder.path() / "job";
        fs::create_directories(job);
        for (const char* name : {"Sample.txt", "Sample.prm", "Sample.dxf"}) {
            fs::copy_file(BinFolder() / "Samples" / name, job / name);
        }
        const std::string command = "cd '" + folder.path().string() +
                                    "' && unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM && "
                                    "timeout 120 '" +
                                    (BinFolder() / "Velto").string() + "' job/Sample.txt 2>&1";
        return test::RunShellCommand(command, output);
    }

    test::SimulatedTable table;
    test::TempFolder folder;
};

TEST_F(SampleScriptTest, TheSampleScriptMakesTheJobAndTheProductionProgramPlaysIt) {
    std::string output;
    EXPECT_EQ(RunSampleScript(output), 0);
    // Nothing to report: every line ran (the template and the drawing are the files beside the
    // script), every layer had its tool, the job was played.
    EXPECT_EQ(output, "");
    const std::string expected = test::readFile(test::dataFile("samples/sample-script.table"));
    EXPECT_TRUE(table.waitForBytes(expected.size()));
    EXPECT_EQ(table.received(), expected);
}

}  // namespace
