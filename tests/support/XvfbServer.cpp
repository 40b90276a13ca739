/*
 * Runs an Xvfb process for as long as the object lives. The constructor finds the program in PATH,
 * spawns it and reads the display number it reports through a pipe, which doubles as the signal
 * that clients may connect. A failure leaves a message and no display name; the destructor and a
 * failed wait both end the process through Stop, which also reaps it.
 */
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace test {

namespace {

using namespace std::chrono_literals;

// Walks the colon-separated folders in order and returns the first executable match. With
// "/usr/bin:/bin" the first part is 0 to 8, the next starts at 9 and ends at 13, and start = 14
// then ends the loop. Empty entries are skipped, not taken as the current folder.
std::optional<std::filesystem::path> FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Waits for the child to end, at most timeout; true when it has ended (and is reaped).
bool ReapWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        // WNOHANG makes this return 0 while the child still runs, so the loop polls every 10 ms.
        // An error other than EINTR, such as no such child, counts as ended because there is
        // nothing left to wait for.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
}

}  // namespace

std::optional<std::filesystem::path> XvfbServer::Program() {
    return FindInPath("Xvfb");
}

XvfbServer::XvfbServer(int width, int height, std::chrono::milliseconds startTimeout) {
    Start(width, height, startTimeout);
}

XvfbServer::~XvfbServer() {
    Stop();
}

void XvfbServer::Start(int width, int height, std::chrono::milliseconds startTimeout) {
    const std::optional<std::filesystem::path> program = Program();
    if (!program) {
        error_ = "Xvfb is not installed";
        return;
    }
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    // The server writes its display number to this descriptor once it accepts clients; the
    // child gets it as descriptor 3 (the pipe itself closes on exec).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe is copied to 3 before 0, 1 and 2 are opened, since those opens would replace the
    // pipe if it had one of these numbers.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -noreset the server keeps its state when its last client disconnects, so programs can
    // come and go during a test.
    std::vector<std::string> arguments = {program->string(), "-displayfd", "3",
                                          "-screen",         "0",          screen,
                                          "-nolisten",       "tcp",        "-noreset"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // The pointers refer into the strings of arguments, which must stay unchanged until the
        // spawn is done.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read below would never see end of file
    // when the server dies early.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        // posix_spawn returns the error number itself, so errno is not used here.
        error_ = std::string("Xvfb could not be started: ") + std::strerror(spawned);
        return;
    }
    // Stored before the wait, so that Stop can end the server if it does not report in time.
    pid_ = pid;
    std::string number;
    const auto giveUp = std::chrono::steady_clock::now() + startTimeout;
    // The number may come in pieces, and only the newline shows it is complete: "9" and then "9\n"
    // give ":99". The time left is worked out anew each round, so a partial read does not extend
    // the limit.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        char bytes[32];
        const ssize_t got = read(ready[0], bytes, sizeof bytes);
        if (got <= 0) {
            break;  // the server ended without a display
        }
        number.append(bytes, static_cast<size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not start within " + std::to_string(startTimeout.count()) + " ms";
        Stop();
        return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

void XvfbServer::Stop() {
    // Lets Stop be called again after a failed start or an earlier stop. It also keeps -1 away
    // from kill, which would signal every process the user may signal.
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    if (!ReapWithin(pid_, 10s)) {
        kill(pid_, SIGKILL);
        ReapWithin(pid_, 10s);
    }
    // A reaped process id can be reused by the system, so it is forgotten here. The error text
    // stays, as Start sets it before calling Stop.
    pid_ = -1;
    display_.clear();
}

}  // namespace test
