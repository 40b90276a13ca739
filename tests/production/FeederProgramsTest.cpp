// The production program with its neighbours, all built programs: Dravon asking the built Jtq
// for its sheets (Jtq on the simulated loader, Dravon on the simulated table, both on a
// clipboard folder of their own), and an outside program's window hearing the layer texts.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "platform/clipboard/ClipboardStore.h"
#include "platform/process/ChildProcess.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/WindowReceiver.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path Program(const char* name) {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return std::filesystem::path(bin != nullptr ? bin : "") / name;
}

// Three copies of a square, each on a table of its own, its one layer a cutting layer with its
// texts.
std::filesystem::path ThreeTablesJob(const test::TempFolder& folder) {
    test::JobWriter job;
    job.Header(spool_header::kCopies, 3);
    job.Header(spool_header::kGrid, 1, 1);
    job.Header(spool_header::kStepYFirst, 50000, 60000);
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Text(spool_type::kControl, spool_control::kLayerBegin, "Layer \"Cut\" Begin, MP = 1");
    job.Control(spool_control::kFirstCutting);
    job.Layer("", "");
    job.Curve({{10000, 10000, kPointCorner},
               {20000, 10000, kPointCorner},
               {20000, 20000, kPointCorner},
               {10000, 20000, kPointCorner}},
              true);
    job.Control(spool_control::kLastCutting);
    job.Text(spool_type::kControl, spool_control::kLayerEnd, "Layer \"Cut\" End");
    job.End();
    return job.Write(folder);
}

int32_t Count(const std::string& text, const std::string& part) {
    int32_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class FeederProgramsTest : public test::EngineTest {
protected:
    FeederProgramsTest() {
        // Both programs, started from here, share this clipboard.
        setenv("VELTO_CLIPBOARD_DIR", (folder.path() / "clipboard").c_str(), 1);
    }
    ~FeederProgramsTest() override { unsetenv("VELTO_CLIPBOARD_DIR"); }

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
};

TEST_F(FeederProgramsTest, DravonLoadsEverySheetThroughJtq) {
    // The loader holds a loaded sheet at the plotter longer than a square takes to cut.
    test::SimulatedFeeder loader(300ms, 2s);
    WriteSetting(shared_settings::kPortDevice, 3, loader.devicePath());
    WriteSetting(shared_settings::kFeederLink, 1);
    WriteRegistryInt(3, "KestalFeeder", "Production");
    ChildProcess jtq;
    Start(jtq, "Jtq", "", folder.path() / "jtq-errors.txt");
    ASSERT_TRUE(loader.waitForCommand("WXWY"));

    ChildProcess dravon;
    Start(dravon, "Dravon", ThreeTablesJob(folder).string(), folder.path() / "errors.txt");
    EXPECT_EQ(WaitForEnd(dravon, "Dravon"), 0);
    EXPECT_EQ(test::readFile(folder.path() / "errors.txt"), "");
    // A sheet for the second and for the third table; every piece on the table.
    EXPECT_EQ(loader.count("R67S"), 2);
    EXPECT_EQ(Count(table.received(), "PU 1000,1000;"), 3);

    ::kill(jtq.pid(), SIGTERM);
    EXPECT_EQ(WaitForEnd(jtq, "Jtq"), 0);
    EXPECT_TRUE(loader.waitForCommand("R80R"));
    EXPECT_EQ(Clipboard(), "jtq - program closed");
}

TEST_F(FeederProgramsTest, BrancorHearsTheLayerTextsAndTheTableGetsTheSameStream) {
    const std::filesystem::path job = ThreeTablesJob(folder);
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

}  // namespace
