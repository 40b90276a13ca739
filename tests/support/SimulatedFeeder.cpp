/*
 * Plays the loader's controller on the master side of a pseudo-terminal. A background thread runs
 * Serve, which gathers bytes up to a carriage return and hands the line to Handle; Handle records
 * it, notes the start of a load or answers a poll. The loader's phase is not stored but worked out
 * from the time since the last load command. The record, the reply settings and the load state are
 * shared with the test's calls under one mutex.
 */
#include "tests/support/SimulatedFeeder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace test {

namespace {

void CloseQuietly(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

SimulatedFeeder::SimulatedFeeder(std::chrono::milliseconds loadTime,
                                 std::chrono::milliseconds presentTime)
    : loadTime_(loadTime), presentTime_(presentTime) {
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal. The master is
    // made non-blocking below, so that a read without data returns to Serve's loop.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
        CloseQuietly(master_);
        throw std::runtime_error("no pseudo-terminal for the simulated feeder");
    }
    std::array<char, 128> name{};
    if (ptsname_r(master_, name.data(), name.size()) != 0) {
        CloseQuietly(master_);
        throw std::runtime_error("no name for the simulated feeder's pseudo-terminal");
    }
    devicePath_ = name.data();
    // Raw from the start, so that nothing is echoed before the port sets the line up.
    slaveKeeper_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // This slave descriptor stays open until the destructor, so the line does not hang up when the
    // program under test closes its port and opens it again.
    termios attributes{};
    if (slaveKeeper_ < 0 || tcgetattr(slaveKeeper_, &attributes) != 0) {
        CloseQuietly(slaveKeeper_);
        CloseQuietly(master_);
        throw std::runtime_error("cannot open the simulated feeder's line");
    }
    cfmakeraw(&attributes);
    tcsetattr(slaveKeeper_, TCSANOW, &attributes);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread(&SimulatedFeeder::Serve, this);
}

// The thread uses master_ and wake_, so it is woken and joined before they are closed.
SimulatedFeeder::~SimulatedFeeder() {
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    thread_.join();
    CloseQuietly(master_);
    CloseQuietly(slaveKeeper_);
    CloseQuietly(wake_);
}

std::vector<std::string> SimulatedFeeder::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

int32_t SimulatedFeeder::count(const std::string& command) const {
    std::lock_guard lock(mutex_);
    int32_t n = 0;
    for (const std::string& one : commands_) {
        n += one == command ? 1 : 0;
    }
    return n;
}

// Looks at the record every 5 ms; count releases the mutex between looks, so Handle can go on
// recording. Commands from before the call count too. The record is checked before the clock, so a
// command that arrives during the last sleep is still seen.
bool SimulatedFeeder::waitForCommand(const std::string& command, int32_t times,
                                     std::chrono::milliseconds timeout) const {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (count(command) < times) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SimulatedFeeder::setReplies(Replies replies) {
    std::lock_guard lock(mutex_);
    replies_ = replies;
}

void SimulatedFeeder::setReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    replyDelay_ = delay;
}

// Handle appends to held_ under this same lock, so no reply can be added to it after the release
// has emptied it.
void SimulatedFeeder::HoldReplies(bool hold) {
    std::lock_guard lock(mutex_);
    holding_ = hold;
    if (!hold && !held_.empty()) {
        (void)!::write(master_, held_.data(), held_.size());
        held_.clear();
    }
}

void SimulatedFeeder::setStatusLine(std::optional<std::string> line) {
    std::lock_guard lock(mutex_);
    fixedLine_ = std::move(line);
}

std::string SimulatedFeeder::modelLine() const {
    std::lock_guard lock(mutex_);
    return ModelLineLocked(std::chrono::steady_clock::now());
}

// The caller must hold mutex_, which is not recursive and so is not taken here. With load and
// present times of 300 ms, the sheet is moving until 299 ms after the load command, at the plotter
// from 300 to 599, and the carriage is home from 600. A new load command starts this again,
// whatever the phase.
std::string SimulatedFeeder::ModelLineLocked(std::chrono::steady_clock::time_point now) const {
    int32_t word1 = 1 << 4;  // air pressure
    int32_t word4 = 1 << 0;  // vacuum output: never 0, which would read as no communication
    int32_t word5 = 0;
    if (loadStarted_ && now < *loadStarted_ + loadTime_) {
        word5 |= 1 << 1;  // moving to load position
    } else if (loadStarted_ && now < *loadStarted_ + loadTime_ + presentTime_) {
        word1 |= (1 << 0) | (1 << 1) | (1 << 3);  // plotter position, release, vacuum
        word4 |= 1 << 1;                          // green lamp
    } else {
        word1 |= 1 << 2;  // home sensor
        word4 |= 1 << 1;
    }
    char line[64];
    // Five fields of four columns and four of six make 5 * 4 + 4 * 6 = 44. The widths are
    // minimums, so this holds while each value fits its field. At rest word1 is 16 + 4 = 20 and
    // word4 is 1 + 2 = 3.
    std::snprintf(line, sizeof line, "%4d%4d%4d%4d%4d%6d%6d%6d%6d", word1, 0, 0, word4, word5,
                  1 + 6, 12, totalCycles_, 0);
    return line;
}

void SimulatedFeeder::Handle(const std::string& command) {
    std::string reply;
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(command);
        const auto now = std::chrono::steady_clock::now();
        if (command == "R67S") {
            loadStarted_ = now;
            ++totalCycles_;
        }
        // Other commands, the load command among them, are recorded but get no reply.
        if (command != "WXWY") {
            return;
        }
        // The delay and the reply are settled under the lock and used after it, so the test's
        // calls are not blocked during the sleep.
        delay = replyDelay_;
        switch (replies_) {
            case Replies::Silent:
                return;
            case Replies::Garbage:
                reply = "\x01\xff garbage \x80\x7f";
                break;
            case Replies::WordTooLarge:
                reply = "   1   020482048   2   0     7    12     0     0";
                break;
            case Replies::Answer:
                reply = fixedLine_ ? *fixedLine_ : ModelLineLocked(now);
                break;
        }
        // The carriage return is added here, so a line given to setStatusLine must not carry its
        // own.
        reply += '\r';
        // A held reply skips the delay; HoldReplies writes it when the test lets go.
        if (holding_) {
            held_ += reply;
            return;
        }
    }
    // The sleep runs on the serving thread: later commands wait unread in the terminal meanwhile,
    // and the destructor waits for it to finish.
    if (delay.count() > 0) {
        std::this_thread::sleep_for(delay);
    }
    (void)!::write(master_, reply.data(), reply.size());
}

void SimulatedFeeder::Serve() {
    std::array<char, 256> buffer{};
    while (true) {
        std::array<pollfd, 2> waits = {{{master_, POLLIN, 0}, {wake_, POLLIN, 0}}};
        if (::poll(waits.data(), waits.size(), 100) < 0) {
            continue;
        }
        if ((waits[1].revents & POLLIN) != 0) {
            return;
        }
        if ((waits[0].revents & POLLIN) == 0) {
            // A closed slave side gives POLLHUP without data: do not spin on it.
            if ((waits[0].revents & POLLHUP) != 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        const ssize_t got = ::read(master_, buffer.data(), buffer.size());
        // Nothing read, or a failed read, just leads back to poll.
        if (got <= 0) {
            continue;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[static_cast<size_t>(i)] == '\r') {
                std::string command;
                {
                    // pending_ outlives a single read, so a command split over two reads is still
                    // joined. The lock ends before Handle, which takes the same mutex and would
                    // otherwise deadlock.
                    std::lock_guard lock(mutex_);
                    command.swap(pending_);
                }
                Handle(command);
            } else {
                std::lock_guard lock(mutex_);
                pending_ += buffer[static_cast<size_t>(i)];
            }
        }
    }
}

}  // namespace test
