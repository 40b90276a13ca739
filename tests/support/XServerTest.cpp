/*
 * Gives a test a private X display and puts the process environment back afterwards. SetUp starts
 * the server, connects to it, points the environment at it through SetVariable and names the log
 * file last. The programs started by RunBuilt and StartWindowManager share that log, which
 * ProgramLog reads back. After a failure TearDown prints it and takes a screenshot, then ends what
 * was started and restores the variables.
 */
#include "tests/support/XServerTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace test {

// GTEST_SKIP and ASSERT_TRUE return from here at once, and GoogleTest then leaves out the test
// body but still calls TearDown. The order matters: the connection needs the display name, which
// exists only once the server runs.
void XServerTest::SetUp() {
    if (!XvfbServer::Program()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the test needs a "
                        "real X server";
    }
    server = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server->Running()) << server->Error();
    x = std::make_unique<XDisplay>(server->DisplayName());
    ASSERT_TRUE(x->Connected()) << "no connection with XTEST to " << server->DisplayName();
    // A Qt host made by the test shows its windows on this server.
    SetVariable("DISPLAY", server->DisplayName());
    SetVariable("QT_QPA_PLATFORM", "xcb");
    SetVariable("WAYLAND_DISPLAY", "");
    // No session bus (the bus library also leaks a little when it looks for one that is not
    // there).
    SetVariable("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    static int runs = 0;
    // The counter gives each test in this process its own file: x-programs-1.log, then
    // x-programs-2.log.
    logPath_ = (testRoot() / ("x-programs-" + std::to_string(++runs) + ".log")).string();
}

void XServerTest::StartWindowManager() {
    std::optional<std::filesystem::path> program;
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "openbox";
        std::error_code error;
        // The first folder that has the program wins, as later ones are passed over once it is
        // set. The error_code overload keeps an unreadable folder from throwing.
        if (!program && std::filesystem::exists(candidate, error)) {
            program = candidate;
        }
    }
    if (!program) {
        GTEST_SKIP() << "openbox is not installed (scripts/setup.sh installs it): the test needs "
                        "a window manager";
    }
    // Its own settings and caches in the test's temporary folder, none of the user's.
    const std::string home = (testRoot() / "window-manager").string();
    std::filesystem::create_directories(home);
    windowManager_ = std::make_unique<XProgram>(
        server->DisplayName(), *program, std::vector<std::string>{"--sm-disable"},
        XProgram::Variables{{"HOME", home},
                            {"XDG_CONFIG_HOME", home + "/config"},
                            {"XDG_CACHE_HOME", home + "/cache"}},
        logPath_);
    ASSERT_TRUE(windowManager_->Started()) << windowManager_->Error();
    ASSERT_TRUE(x->WaitForWindowManager()) << "the window manager did not take the screen\n"
                                           << ProgramLog();
}

void XServerTest::TearDown() {
    // The log path is set last in SetUp, so an empty one means the set-up did not finish and there
    // is no program output to show.
    if (HasFailure() && !logPath_.empty()) {
        const std::string log = ProgramLog();
        if (!log.empty()) {
            std::cerr << "What the programs wrote:\n" << log << '\n';
        }
        if (x) {
            const std::filesystem::path shot =
                x->SaveScreenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
            if (!shot.empty()) {
                std::cerr << "The screen at the failure: " << shot << '\n';
            }
        }
    }
    // Clients go before the server they are connected to. Resetting a pointer that was never
    // filled does nothing, so this also works after a skipped SetUp.
    windowManager_.reset();
    x.reset();
    server.reset();
    // Undone from the newest to the oldest, so a variable set twice ends with its first saved
    // value: with ":0" saved and then ":99", ":99" is put back first and ":0" last.
    for (auto variable = saved_.rbegin(); variable != saved_.rend(); ++variable) {
        if (variable->value) {
            setenv(variable->name.c_str(), variable->value->c_str(), 1);
        } else {
            unsetenv(variable->name.c_str());
        }
    }
    saved_.clear();
    if (!logPath_.empty()) {
        std::error_code error;
        std::filesystem::remove(logPath_, error);
    }
}

void XServerTest::SetVariable(const std::string& name, const std::string& value) {
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. No value means the variable was not set, which differs from set but empty and makes
    // TearDown remove it.
    const char* old = std::getenv(name.c_str());
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    if (value.empty()) {
        unsetenv(name.c_str());
    } else {
        setenv(name.c_str(), value.c_str(), 1);
    }
}

std::unique_ptr<XProgram> XServerTest::RunBuilt(const std::string& name,
                                                const std::vector<std::string>& arguments,
                                                const XProgram::Variables& extra) {
    auto program = std::make_unique<XProgram>(server->DisplayName(), XProgram::Built(name),
                                              arguments, extra, logPath_);
    // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value. The
    // caller gets the object even when the start failed.
    EXPECT_TRUE(program->Started()) << program->Error();
    return program;
}

std::string XServerTest::ProgramLog() const {
    // A log that does not exist yet gives an empty string, not an error.
    std::ifstream in(logPath_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test
