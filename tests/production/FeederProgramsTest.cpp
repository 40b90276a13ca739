// The production program with its neighbours, all built programs: Dravon asking the built Jtq
// for its sheets (Jtq on the simulated loader, Dravon on the simulated table, both on a
// clipboard folder of their own), and an outside program's window hearing the layer texts.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "platform/clipboard/ClipboardStore.h"
#include "platform/process/ChildProcess.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/HangMargin.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/WindowReceiver.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path Program(const char* name) {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return std::filesystem::path(bin != nullptr ? bin : "") / name;
}

// The test programs' own helpers lie beside them.
std::filesystem::path TestProgram(const char* name) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name;
}

class FeederProgramsTest : public test::EngineTest {
protected:
    FeederProgramsTest() {
        // Both programs, started from here, share this clipboard; what the test changes is put
        // back after it, so that the next test finds the settings as they were.
        if (const char* dir = std::getenv("VELTO_CLIPBOARD_DIR")) {
            savedClipboardDir_ = dir;
        }
        setenv("VELTO_CLIPBOARD_DIR", (folder.path() / "clipboard").c_str(), 1);
        savedLink_ = ReadSetting(shared_settings::kFeederLink);
        savedMode_ = ReadRegistryInt(0, "KestalFeeder", "Production");
        savedLoaderPort_ = ReadSetting(shared_settings::kPortDevice, 3);
    }
    ~FeederProgramsTest() override {
        WriteSetting(shared_settings::kFeederLink, savedLink_);
        WriteRegistryInt(savedMode_, "KestalFeeder", "Production");
        WriteSetting(shared_settings::kPortDevice, 3, savedLoaderPort_);
        if (savedClipboardDir_) {
            setenv("VELTO_CLIPBOARD_DIR", savedClipboardDir_->c_str(), 1);
        } else {
            unsetenv("VELTO_CLIPBOARD_DIR");
        }
    }

    // Starts a built program without a display; its message boxes go to errors.
    void Start(ChildProcess& child, const char* name, const std::string& argument,
               const std::filesystem::path& errors) {
        std::error_code error;
        ASSERT_TRUE(
            child.start({"/bin/sh", "-c", "unset DISPLAY WAYLAND_DISPLAY; exec \"$0\" $1 2>\"$2\"",
                         Program(name).string(), argument, errors.string()},
                        error))
            << error.message();
    }
    int32_t WaitForEnd(ChildProcess& child, const char* name) {
        for (int i = 0; i < 6000 && child.isRunning(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        if (child.isRunning()) {
            ADD_FAILURE() << name << " did not end";
            ::kill(child.pid(), SIGKILL);
        }
        return child.wait();
    }
    std::string Clipboard() {
        ClipboardStore store(folder.path() / "clipboard");
        std::string text;
        std::error_code error;
        store.GetText(text, error);
        return text;
    }
    // Waits until the clipboard holds the text (a wait only a hang exceeds).
    bool WaitForClipboard(const std::string& text) {
        for (int i = 0; i < 3000; ++i) {
            if (Clipboard() == text) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void UseFeeder(int32_t mode, const std::string& loaderDevice) {
        WriteSetting(shared_settings::kPortDevice, 3, loaderDevice);
        WriteSetting(shared_settings::kFeederLink, 1);
        WriteRegistryInt(mode, "KestalFeeder", "Production");
    }

private:
    std::optional<std::string> savedClipboardDir_;
    int32_t savedLink_ = 0;
    int32_t savedMode_ = 0;
    std::string savedLoaderPort_;
};

// The simulated loader as the program a user runs, with its output in a file of the test.
class LoaderProgram {
public:
    LoaderProgram(const test::TempFolder& folder, const std::string& options)
        : output_(folder.path() / "loader.txt") {
        // An earlier loader's output would name its device, gone with it, until the shell
        // below has made the file anew.
        std::error_code error;
        std::filesystem::remove(output_, error);
        EXPECT_TRUE(
            child_.start({"/bin/sh", "-c", "exec \"$0\" $1 >\"$2\"",
                          TestProgram("simulated_feeder").string(), options, output_.string()},
                         error))
            << error.message();
        for (int i = 0; i < 3000 && device_.empty(); ++i) {
            const std::string out = test::readFile(output_);
            if (out.find('\n') != std::string::npos) {
                device_ = out.substr(0, out.find('\n'));
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
    }
    ~LoaderProgram() {
        if (child_.isRunning()) {
            ::kill(child_.pid(), SIGKILL);
        }
        child_.wait();
    }
    const std::string& Device() const { return device_; }
    // Ends the loader; the command lines it received, one a line.
    std::string End() {
        ::kill(child_.pid(), SIGTERM);
        child_.wait();
        const std::string out = test::readFile(output_);
        return out.substr(std::min(out.size(), device_.size() + 1));
    }

private:
    std::filesystem::path output_;
    ChildProcess child_;
    std::string device_;
};

TEST_F(FeederProgramsTest, DravonLoadsEverySheetThroughJtq) {
    // The loader holds a loaded sheet at the plotter longer than a square takes to cut.
    test::SimulatedFeeder loader(300ms, 2s);
    UseFeeder(3, loader.devicePath());
    ChildProcess jtq;
    Start(jtq, "Jtq", "", folder.path() / "jtq-errors.txt");
    ASSERT_TRUE(loader.waitForCommand("WXWY"));

    ChildProcess dravon;
    Start(dravon, "Dravon", test::ThreeTablesJob(folder).string(), folder.path() / "errors.txt");
    EXPECT_EQ(WaitForEnd(dravon, "Dravon"), 0);
    EXPECT_EQ(test::readFile(folder.path() / "errors.txt"), "");
    // A sheet for the second and for the third table; every piece on the table.
    EXPECT_EQ(loader.count("R67S"), 2);
    EXPECT_EQ(test::CountOf(table.received(), "PU 1000,1000;"), 3);

    ::kill(jtq.pid(), SIGTERM);
    EXPECT_EQ(WaitForEnd(jtq, "Jtq"), 0);
    EXPECT_TRUE(loader.waitForCommand("R80R"));
    EXPECT_EQ(Clipboard(), "jtq - program closed");
}

TEST_F(FeederProgramsTest, BrancorHearsTheLayerTextsAndTheTableGetsTheSameStream) {
    const std::filesystem::path job = test::ThreeTablesJob(folder);
    const std::string bytes = test::readFile(job);
    std::string withoutWindow;
    {
        ChildProcess dravon;
        Start(dravon, "Dravon", job.string(), folder.path() / "errors.txt");
        EXPECT_EQ(WaitForEnd(dravon, "Dravon"), 0);
        withoutWindow = table.received();
    }
    test::WindowReceiver brancor("Brancor");
    folder.write("job.tmp", bytes);
    ChildProcess dravon;
    Start(dravon, "Dravon", job.string(), folder.path() / "errors.txt");
    EXPECT_EQ(WaitForEnd(dravon, "Dravon"), 0);
    EXPECT_EQ(table.received(), withoutWindow + withoutWindow);

    ASSERT_TRUE(brancor.WaitForMessages(7));
    const auto messages = brancor.Messages();
    ASSERT_EQ(messages.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(messages[i].data, static_cast<uint64_t>(dravon.pid()));
        EXPECT_EQ(messages[i].bytes, std::string(i % 2 == 0 ? "Layer \"Cut\" Begin, MP = 1\n"
                                                            : "Layer \"Cut\" End\n") +
                                         '\0');
    }
    EXPECT_EQ(messages[6].data, 0u);  // the goodbye
    EXPECT_EQ(messages[6].bytes, "");
}

// The road a shop takes, on the loader program a user would try it with: one Jtq, job after job
// in each handshake mode, every sheet loaded once and every piece cut. VELTO_FEEDER_RUNS sets
// how many jobs (default 3, one per mode).
TEST_F(FeederProgramsTest, JobAfterJobEverySheetIsLoadedOnceOnTheLoaderProgram) {
    const char* runsText = std::getenv("VELTO_FEEDER_RUNS");
    const int runs = runsText != nullptr ? std::max(1, std::atoi(runsText)) : 3;
    LoaderProgram loader(folder, "--load 300 --hold 1000");
    ASSERT_FALSE(loader.Device().empty());
    UseFeeder(3, loader.Device());
    ChildProcess jtq;
    Start(jtq, "Jtq", "", folder.path() / "jtq-errors.txt");
    int failed = 0;
    int32_t loads = 0;
    for (int run = 0; run < runs; ++run) {
        const int32_t mode = 1 + run % 3;
        WriteRegistryInt(mode, "KestalFeeder", "Production");
        const std::string before = table.received();
        ChildProcess dravon;
        Start(dravon, "Dravon", test::ThreeTablesJob(folder).string(),
              folder.path() / "errors.txt");
        const int32_t status = WaitForEnd(dravon, "Dravon");
        const std::string errors = test::readFile(folder.path() / "errors.txt");
        const int32_t pieces =
            test::CountOf(table.received().substr(before.size()), "PU 1000,1000;");
        if (status != 0 || !errors.empty() || pieces != 3) {
            ++failed;
            ADD_FAILURE() << "run " << run << " in mode " << mode << ": status " << status << ", "
                          << pieces << " pieces, " << errors;
        }
        loads += 2;
        // The next job begins with the loader at home (mode 1 does not wait for its sheets).
        WaitForClipboard("jtq - ready for next cycle");
    }
    ::kill(jtq.pid(), SIGTERM);
    EXPECT_EQ(WaitForEnd(jtq, "Jtq"), 0);
    const std::string commands = loader.End();
    EXPECT_EQ(test::CountOf(commands, "R67S\n"), loads);
    EXPECT_EQ(failed, 0) << failed << " of " << runs << " runs failed";
    std::printf("feeder road: %d of %d runs whole, %d of %d sheets loaded\n", runs - failed, runs,
                test::CountOf(commands, "R67S\n"), loads);
}

// A signal while Dravon waits for the feeder ends the run as Cancel Production does: within a
// moment, not at the wait's limit, the knife up, the job kept and the status naming the
// signal; no request stays for the feeder.
void ExpectEndedBySignal(ChildProcess& dravon, const std::filesystem::path& errors,
                         const char* wait) {
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(dravon.pid(), SIGTERM);
    for (int i = 0; i < 6000 && dravon.isRunning(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(dravon.isRunning());
    EXPECT_EQ(dravon.wait(), 128 + SIGTERM);
    const auto took = std::chrono::steady_clock::now() - signalled;
    std::printf(
        "Dravon ended %lld ms after SIGTERM in the wait %s\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
        wait);
    // Served in the wait, not at its 30 s limit (the margin only a hang of the wait exceeds).
    EXPECT_LT(took, test::kHangMargin);
    EXPECT_EQ(test::readFile(errors), "Dravon: Canceled by user\n");
}

TEST_F(FeederProgramsTest, ASignalEndsTheWaitBeforeTheLoadRequest) {
    UseFeeder(3, "/dev/null");  // no Jtq: the init request is never answered
    const std::filesystem::path job = test::ThreeTablesJob(folder);
    ChildProcess dravon;
    Start(dravon, "Dravon", job.string(), folder.path() / "errors.txt");
    ASSERT_TRUE(WaitForClipboard("Jtq - Init"));
    // The run is in its wait moments after its init request (a signal before the wait ends
    // the run the same way).
    std::this_thread::sleep_for(500ms);
    ExpectEndedBySignal(dravon, folder.path() / "errors.txt", "for ready");
    EXPECT_TRUE(std::filesystem::exists(job));
    EXPECT_EQ(Clipboard(), "");  // the init request taken back
    EXPECT_EQ(table.received().find("PD"), std::string::npos);
}

TEST_F(FeederProgramsTest, ASignalEndsTheWaitForTheSheet) {
    // The loader takes its load command but never brings the sheet.
    test::SimulatedFeeder loader(std::chrono::hours(1), 2s);
    UseFeeder(3, loader.devicePath());
    ChildProcess jtq;
    Start(jtq, "Jtq", "", folder.path() / "jtq-errors.txt");
    ASSERT_TRUE(loader.waitForCommand("WXWY"));
    const std::filesystem::path job = test::ThreeTablesJob(folder);
    ChildProcess dravon;
    Start(dravon, "Dravon", job.string(), folder.path() / "errors.txt");
    ASSERT_TRUE(loader.waitForCommand("R67S", 1, 30s));
    // The first table is cut, then the run waits for the next sheet.
    ASSERT_TRUE(table.waitForText("PD 1000,1000;"));
    std::this_thread::sleep_for(500ms);
    ExpectEndedBySignal(dravon, folder.path() / "errors.txt", "for the sheet");
    const std::string received = table.received();
    EXPECT_EQ(test::CountOf(received, "PU 1000,1000;"), 1);
    EXPECT_EQ(received.find("FL"), std::string::npos);
    const std::string left = Clipboard();
    EXPECT_NE(left, "Jtq - Load Sheet");
    EXPECT_NE(left, "Jtq - Init");
    EXPECT_EQ(loader.count("R67S"), 1);
    ::kill(jtq.pid(), SIGTERM);
    EXPECT_EQ(WaitForEnd(jtq, "Jtq"), 0);
}

// The loader program a user tries Jtq with can fall silent or answer garbage after a while:
// Jtq reports the loader ready, then the lost communication.
TEST_F(FeederProgramsTest, TheLoaderProgramFallsSilentOrAnswersGarbageOnRequest) {
    for (const char* fault : {"--silent-after", "--garbage-after"}) {
        SCOPED_TRACE(fault);
        // Long enough for Jtq's first polls on a loaded machine to meet the loader still well.
        LoaderProgram loader(folder, std::string(fault) + " 6000");
        ASSERT_FALSE(loader.Device().empty());
        UseFeeder(3, loader.Device());
        ChildProcess jtq;
        Start(jtq, "Jtq", "", folder.path() / "jtq-errors.txt");
        EXPECT_TRUE(WaitForClipboard("jtq - ready for next cycle"));
        EXPECT_TRUE(WaitForClipboard("jtq - no communication"));
        ::kill(jtq.pid(), SIGTERM);
        EXPECT_EQ(WaitForEnd(jtq, "Jtq"), 0);
        EXPECT_NE(loader.End().find("R80R\n"), std::string::npos);
    }
}

}  // namespace
