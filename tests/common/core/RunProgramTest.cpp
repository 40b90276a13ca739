#include "common/core/RunProgram.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Constants.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

TEST(RunProgram, MissingProgramFailsWithoutAMessage) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    test::TempFolder folder;
    EXPECT_FALSE(RunProgram(quoted(folder.path() / "Dravon") + " /Setup", true, 1, true));
    EXPECT_FALSE(RunProgram("/nonexistent/Contour /tmp/x.bmp", false, 5, true));
    // A failed start keeps nothing: the next program starts at once.
    EXPECT_TRUE(RunProgram("/bin/true", true, 1, true));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(RunProgram, WaitReturnsOnlyAfterTheChildHasEnded) {
    test::TempFolder folder;
    std::filesystem::path out = folder.path() / "args.txt";
    std::string script = quoted(std::filesystem::path(VELTO_TEST_DATA) / "process/WriteArgs.Bat");
    auto started = Clock::now();
    EXPECT_TRUE(RunProgram("/bin/sleep 0.3", true, 1, true));
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_TRUE(RunProgram(script + " " + quoted(out) + " \"/Calibrate\"", true, 6, true));
    EXPECT_EQ(test::readFile(out), "/Calibrate\n");
}

TEST(RunProgram, UntrackedChildBlocksNothing) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    EXPECT_TRUE(RunProgram("/bin/sleep 1", false, 1, false));
    EXPECT_TRUE(RunProgram("/bin/sleep 1", false, 1, false));
    EXPECT_TRUE(RunProgram("/bin/true", true, 1, true));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(RunProgram, KeptChildRefusesEveryStartWhileItRuns) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    test::TempFolder folder;
    std::filesystem::path out = folder.path() / "args.txt";
    std::string script = quoted(std::filesystem::path(VELTO_TEST_DATA) / "process/WriteArgs.Bat");

    ASSERT_TRUE(RunProgram("/bin/sleep 1", false, 1, true));
    // Neither a kept, a waited-for nor an untracked start gets through, and nothing runs.
    EXPECT_FALSE(RunProgram(script + " " + quoted(out) + " kept", false, 1, true));
    EXPECT_FALSE(RunProgram(script + " " + quoted(out) + " waited", true, 1, true));
    EXPECT_FALSE(RunProgram(script + " " + quoted(out) + " untracked", false, 1, false));
    ASSERT_EQ(host.messageBoxes().size(), 3u);
    for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
        EXPECT_EQ(box.text, "Production is busy");
        EXPECT_EQ(box.type & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(std::filesystem::exists(out));

    // Once the kept child has ended, the next start goes through.
    EXPECT_TRUE(RunProgram(script + " " + quoted(out) + " next", true, 1, true));
    EXPECT_EQ(test::readFile(out), "next\n");
    EXPECT_EQ(host.messageBoxes().size(), 3u);
}

using Arguments = std::vector<std::string>;

// A stand-in production program in a folder whose name holds blanks and quotes: it writes
// each argument on a line of its own into "args.txt" beside itself.
std::filesystem::path standInDravon(const test::TempFolder& folder) {
    std::filesystem::path program =
        folder.write("it's a \"program\" folder/Dravon",
                     "#!/bin/sh\n"
                     "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

TEST(RunProgram, ArgumentsGoOneByOneWithoutAShell) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    test::TempFolder folder;
    std::filesystem::path program = standInDravon(folder);
    const std::string job = (folder.path() / "temp dir 'x'/2001AbCd.tmp").string();
    EXPECT_TRUE(RunProgram(Arguments{program.string(), job}, true, 1, true));
    EXPECT_EQ(test::readFile(program.parent_path() / "args.txt"), job + "\n");
    EXPECT_TRUE(RunProgram(Arguments{program.string(), "/Calibrate"}, true, 1, true));
    EXPECT_EQ(test::readFile(program.parent_path() / "args.txt"), "/Calibrate\n");
    // The busy rule is the one of the command-line form.
    ASSERT_TRUE(RunProgram(Arguments{"/bin/sleep", "1"}, false, 1, true));
    EXPECT_FALSE(RunProgram(Arguments{program.string(), "/CheckCalibration"}, true, 1, true));
    EXPECT_FALSE(RunProgram("/bin/true", true, 1, true));
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    // Nothing to start, or a program that is not there: false, no message.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_FALSE(RunProgram(Arguments{}, true, 1, true));
    EXPECT_FALSE(RunProgram(Arguments{(folder.path() / "none").string()}, true, 1, true));
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST(RunProgram, ArgumentListGivesTheWaitedChildsExitCode) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    int32_t exitCode = 99;
    ASSERT_TRUE(RunProgram(Arguments{"/bin/true"}, true, 6, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(RunProgram(Arguments{"/bin/sh", "-c", "exit 7"}, true, 6, true, &exitCode));
    EXPECT_EQ(exitCode, 7);
    ASSERT_TRUE(RunProgram(Arguments{"/bin/sh", "-c", "kill -TERM $$"}, true, 6, true, &exitCode));
    EXPECT_EQ(exitCode, 128 + 15);
    EXPECT_FALSE(RunProgram(Arguments{"/nonexistent/program"}, true, 6, true, &exitCode));
    EXPECT_EQ(exitCode, -1);
    // Without waiting there is no exit code yet.
    ASSERT_TRUE(RunProgram(Arguments{"/bin/true"}, false, 6, false, &exitCode));
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// A signal caught while the caller waits interrupts the wait for the child's end; the wait
// goes on until the child has really ended and still gives its exit code.
volatile sig_atomic_t signalsCaught = 0;

class RunProgramUnderSignals : public ::testing::Test {
protected:
    void SetUp() override {
        signalsCaught = 0;
        struct sigaction caught {};
        caught.sa_handler = [](int) { signalsCaught = signalsCaught + 1; };
        sigemptyset(&caught.sa_mask);
        caught.sa_flags = 0;  // no SA_RESTART: the waiting call is interrupted
        ASSERT_EQ(sigaction(SIGUSR1, &caught, &previous_), 0);
    }
    void TearDown() override { sigaction(SIGUSR1, &previous_, nullptr); }

    struct sigaction previous_ {};
};

TEST_F(RunProgramUnderSignals, WaitOutlastsASignalCaughtMeanwhile) {
    int32_t exitCode = -1;
    ASSERT_TRUE(RunProgram(Arguments{"/bin/sh", "-c", "kill -USR1 $PPID; sleep 0.2; exit 7"}, true,
                           6, true, &exitCode));
    EXPECT_EQ(signalsCaught, 1);
    EXPECT_EQ(exitCode, 7);
}

}  // namespace
