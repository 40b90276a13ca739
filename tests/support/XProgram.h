#pragma once

// One of the built programs (or any other) running on a test's X server: started without a
// shell, with the test's own environment and DISPLAY pointing at that server, its output in a
// file, and ended with the object if it is still running.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The session bus address of the tests' programs: none, so that they reach nothing of the
// desktop of the person running the tests.
inline constexpr char kNoSessionBus[] = "disabled:";

class XProgram {
public:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    // A program beside the built programs (the folder named by VELTO_TEST_BIN).
    static std::filesystem::path Built(const std::string& name);

    // Starts the program on the display; extra variables are set (or, with an empty value,
    // removed) in its environment. Standard output and error go to the log file when one is
    // named. started() and error() tell how it went.
    XProgram(const std::string& display, const std::filesystem::path& program,
             const std::vector<std::string>& arguments, const Variables& extra = {},
             const std::filesystem::path& log = {});
    // Ends a program still running: SIGTERM, then SIGKILL when it does not end in time.
    ~XProgram();
    XProgram(const XProgram&) = delete;
    XProgram& operator=(const XProgram&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }

    bool running();
    // Waits for the program to end, at most timeout: its exit code (128 + the signal that
    // ended it), none on time-out.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Sends SIGTERM and waits as above; SIGKILL when it is still running then.
    std::optional<int> Terminate(std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string error_;
};

}  // namespace test
