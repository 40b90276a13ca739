// The built production program on a real X server, playing the sample job with the pointer on
// the simulated table, and ended by the system (SIGTERM: a logout, a shutdown, kill) while one
// of its windows waits for the operator.
#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "tests/support/HangMargin.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XServerTest.h"

// Xlib last: its macros (None, Bool) would rename what the headers above declare.
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

// The shipped HPGL dialect and the pointer as the installation's locator.
constexpr int32_t kHpgl = 1;
constexpr int32_t kPointer = 1;

class DravonOnX : public test::XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        WriteSetting(shared_settings::kPlotterLanguage, kHpgl);
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
        WriteSetting(shared_settings::kLocator, kPointer);
    }

    // A copy of the sample job (four marks, a kiss-cut and a crease layer) where the job
    // editor's production manager leaves it.
    fs::path SampleJob() const {
        return folder.write("200101.tmp",
                            test::readFile(test::dataFile("production/sample-job.spool")));
    }

    // Starts the program on the job and waits for the dialog that asks the operator to centre
    // the pointer on the first mark.
    std::unique_ptr<test::XProgram> RunUntilTheMarkDialog(const fs::path& job,
                                                          test::XWindowId& dialog) {
        auto dravon = RunBuilt("Dravon", {job.string()});
        const std::optional<test::XWindowId> shown = x->WaitForPaintedWindow("Regmark");
        EXPECT_TRUE(shown) << ProgramLog();
        dialog = shown.value_or(0);
        return dravon;
    }

    // The run ended as the operator's Cancel Production ends it: the knife went up after the
    // last cut and the closing text came last.
    void ExpectTheKnifeUp() {
        EXPECT_TRUE(table.waitForText("SP 1;\r\n"));
        const std::string received = table.ReceivedWhenQuiet();
        const size_t lastDown = received.rfind("PD");
        const size_t lastUp = received.rfind("PU");
        ASSERT_NE(lastUp, std::string::npos);
        EXPECT_TRUE(lastDown == std::string::npos || lastUp > lastDown);
        EXPECT_EQ(received.substr(received.size() - 7), "SP 1;\r\n");
    }

    test::SimulatedTable table;
    test::TempFolder folder;
};

// One SIGTERM while the mark dialog waits for the pointer to be centred: the dialog goes, the
// run ends with the knife up and the status naming the signal, and the job stays for a rerun.
TEST_F(DravonOnX, ASignalWhileTheMarkDialogIsOpenEndsTheRunAndKeepsTheJob) {
    const fs::path job = SampleJob();
    test::XWindowId dialog = 0;
    auto dravon = RunUntilTheMarkDialog(job, dialog);
    ASSERT_NE(dialog, 0u);
    x->SaveScreenshot("dravon-mark-dialog");
    ASSERT_EQ(kill(dravon->Pid(), SIGTERM), 0);
    const std::optional<int> code = dravon->WaitForExit(test::kHangMargin);
    ASSERT_TRUE(code) << "one SIGTERM left the program running with its mark dialog open\n"
                      << ProgramLog();
    EXPECT_EQ(*code, 128 + SIGTERM) << ProgramLog();
    EXPECT_TRUE(fs::exists(job));
    ExpectTheKnifeUp();
}

// The operator cancelled at the first mark and the program says "Canceled by user": one
// SIGTERM while that box waits for OK ends the program, with the status naming the signal.
TEST_F(DravonOnX, ASignalWhileTheLastBoxIsOpenEndsTheProgram) {
    const fs::path job = SampleJob();
    test::XWindowId dialog = 0;
    auto dravon = RunUntilTheMarkDialog(job, dialog);
    ASSERT_NE(dialog, 0u);
    x->Activate(dialog);
    x->TapKey(XK_c, {XK_Alt_L});  // Cancel production
    ASSERT_TRUE(x->WaitUntilGone(dialog)) << ProgramLog();
    const std::optional<test::XWindowId> box = x->WaitForPaintedWindow("Dravon");
    ASSERT_TRUE(box) << ProgramLog();
    x->SaveScreenshot("dravon-cancelled-box");
    ExpectTheKnifeUp();
    ASSERT_EQ(kill(dravon->Pid(), SIGTERM), 0);
    const std::optional<int> code = dravon->WaitForExit(test::kHangMargin);
    ASSERT_TRUE(code) << "one SIGTERM left the program running with its last box open\n"
                      << ProgramLog();
    EXPECT_EQ(*code, 128 + SIGTERM) << ProgramLog();
}

}  // namespace
