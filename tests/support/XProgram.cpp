/*
 * Starts a program as a child process on a given X display and sees to its end. The constructor
 * builds the environment, arguments and file actions, then spawns; a failure is kept in error_
 * instead of being thrown. WaitForExit is the one place that reaps the child and records its exit
 * code, and running and Terminate both rely on it. The destructor calls Terminate, so the child is
 * told to stop when the object goes.
 */
#include "tests/support/XProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace test {

namespace {

using namespace std::chrono_literals;

// Copies this process's environment without the variables named in the changes, then adds those
// that have a value. An empty value therefore removes a variable rather than setting it to
// nothing.
std::vector<std::string> EnvironmentWith(const XProgram::Variables& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        bool replaced = false;
        for (const auto& [changed, value] : changes) {
            replaced = replaced || changed == name;
        }
        if (!replaced) {
            result.push_back(line);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            result.push_back(name + "=" + value);
        }
    }
    return result;
}

// The pointers lead into the given strings, which must outlive them and stay unchanged. The
// closing null is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::filesystem::path XProgram::Built(const std::string& name) {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    // With the variable unset the result is the bare name, a path relative to the current folder.
    return std::filesystem::path(bin != nullptr ? bin : "") / name;
}

XProgram::XProgram(const std::string& display, const std::filesystem::path& program,
                   const std::vector<std::string>& arguments, const Variables& extra,
                   const std::filesystem::path& log) {
    Variables changes = {{"DISPLAY", display},
                         {"WAYLAND_DISPLAY", ""},
                         {"QT_QPA_PLATFORM", ""},
                         {"DBUS_SESSION_BUS_ADDRESS", kNoSessionBus}};
    changes.insert(changes.end(), extra.begin(), extra.end());
    std::vector<std::string> environment = EnvironmentWith(changes);
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string output = log.empty() ? std::string("/dev/null") : log.string();
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // File actions run in the order added, so descriptor 1 is already the log when 2 is made a
    // copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argumentPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);
    const int spawned = posix_spawn(&pid_, argumentPointers[0], &actions, nullptr,
                                    argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        pid_ = -1;
        error_ = program.string() + ": " + std::strerror(spawned);
    }
}

XProgram::~XProgram() {
    Terminate();
}

bool XProgram::running() {
    return started() && !WaitForExit(0ms);
}

std::optional<int> XProgram::WaitForExit(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls answer from the recorded code.
    if (exitCode_ || !started()) {
        return exitCode_;
    }
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Follows the shell's convention: a child ended by SIGTERM (15) gives 143, one ended
            // by SIGKILL (9) gives 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        if (done < 0 && errno != EINTR) {
            // The child can no longer be waited for, so -1 is recorded as its code and the polling
            // ends.
            exitCode_ = -1;
            return exitCode_;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(10ms);
    }
}

std::optional<int> XProgram::Terminate(std::chrono::milliseconds timeout) {
    // Once reaped, the process id may belong to another process, so no signal is sent.
    if (!started() || exitCode_) {
        return exitCode_;
    }
    kill(pid_, SIGTERM);
    if (std::optional<int> code = WaitForExit(timeout)) {
        return code;
    }
    // SIGKILL cannot be caught or ignored. The second wait has the full timeout again, so the
    // whole call may take about twice that.
    kill(pid_, SIGKILL);
    return WaitForExit(timeout);
}

}  // namespace test
