/*
 * Plays the far end of a serial line on one background thread. That thread loops in serve: it
 * sends the replies that are due, works out how many bytes it may read, waits in poll, and passes
 * what it read to takeBytes, which cuts it into commands and queues the answers. The public
 * methods run on the caller's thread and share their state with the loop under mutex_. Those that
 * change what the loop is waiting for also wake it through an eventfd, while callers that wait
 * sleep on changed_. The private helpers, apart from wake, expect mutex_ to be held already.
 */
#include "tests/support/SimulatedTable.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace test {

namespace {

// A query compares without blanks and without regard to letter case.
std::string normalized(const std::string& command) {
    std::string result;
    for (char c : command) {
        if (c != ' ' && c != '\t') {
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return result;
}

// Rounds up, so 0.3 ms left gives 1: rounding down to 0 would make poll return at once, over and
// over, until the time came. A time already past gives 0. The upper limit keeps the value within
// an int, and serve simply computes it again after an early return.
int millisecondsUntil(std::chrono::steady_clock::time_point when,
                      std::chrono::steady_clock::time_point now) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return static_cast<int>(std::clamp<int64_t>(left, 0, 60000));
}

// Setting the descriptor to -1 makes a second call do nothing. The destructor relies on this after
// hangUp has closed the line.
void closeQuietly(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

SimulatedTable::SimulatedTable() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // Non-blocking matters because sendDueReplies writes while holding mutex_: a full line must
    // make the write fail, not hold up every caller.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
        // The destructor does not run when a constructor throws, so each failure here closes what
        // has been opened so far.
        closeQuietly(master_);
        throw std::runtime_error("no pseudo-terminal for the simulated table");
    }
    std::array<char, 128> name{};
    if (ptsname_r(master_, name.data(), name.size()) != 0) {
        closeQuietly(master_);
        throw std::runtime_error("no name for the simulated table's pseudo-terminal");
    }
    devicePath_ = name.data();
    // Raw from the start: a line discipline that echoes would answer the port's own bytes
    // back before the port has set the line up.
    slaveKeeper_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios attributes{};
    if (slaveKeeper_ < 0 || tcgetattr(slaveKeeper_, &attributes) != 0) {
        closeQuietly(slaveKeeper_);
        closeQuietly(master_);
        throw std::runtime_error("cannot open the simulated table's line");
    }
    cfmakeraw(&attributes);
    tcsetattr(slaveKeeper_, TCSANOW, &attributes);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    rateClock_ = std::chrono::steady_clock::now();
    // Started last, because serve uses the descriptors and settings prepared above from its first
    // pass.
    thread_ = std::thread(&SimulatedTable::serve, this);
}

SimulatedTable::~SimulatedTable() {
    {
        // The order counts: the flag is set first, the wake ends a poll that may have no time
        // limit, and the descriptors are closed only after the join, when the thread can no longer
        // use them.
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake();
    thread_.join();
    closeQuietly(master_);
    closeQuietly(slaveKeeper_);
    closeQuietly(wake_);
}

std::string SimulatedTable::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// Samples the size every 10 ms, taking the lock only briefly so that the table can go on reading.
// Each growth restarts the quiet period, so bytes arriving every 150 ms keep it waiting until the
// 5 s limit.
std::string SimulatedTable::ReceivedWhenQuiet() const {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::seconds(5);
    size_t size = received().size();
    auto quietSince = Clock::now();
    while (Clock::now() < until && Clock::now() - quietSince < std::chrono::milliseconds(200)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (const size_t now = received().size(); now != size) {
            size = now;
            quietSince = Clock::now();
        }
    }
    return received();
}

// Searches everything received since the start, so text that came before the call satisfies it at
// once. takeBytes signals changed_ after each read.
bool SimulatedTable::waitForText(const std::string& text, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return received_.find(text) != std::string::npos; });
}

bool SimulatedTable::waitForBytes(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

int32_t SimulatedTable::repliesSent() const {
    std::lock_guard lock(mutex_);
    return repliesSent_;
}

// Applies to queries finished from now on. A reply already queued holds its own copy of the old
// line.
void SimulatedTable::setPositionReply(const std::string& line) {
    std::lock_guard lock(mutex_);
    positionReply_ = line;
}

void SimulatedTable::setEdgeSensorReply(const std::string& line) {
    std::lock_guard lock(mutex_);
    edgeSensorReply_ = line;
}

void SimulatedTable::QueueEdgeSensorReplies(const std::vector<std::string>& lines) {
    std::lock_guard lock(mutex_);
    queuedEdgeSensorReplies_.insert(queuedEdgeSensorReplies_.end(), lines.begin(), lines.end());
}

void SimulatedTable::setEdgeSensorQuery(const std::string& command) {
    std::lock_guard lock(mutex_);
    // finishCommand compares normalized commands, so the query must be stored in the same form:
    // "xx 200,9" becomes "XX200,9".
    edgeSensorQuery_ = normalized(command);
}

void SimulatedTable::setReplies(Replies replies) {
    std::lock_guard lock(mutex_);
    repliesMode_ = replies;
}

void SimulatedTable::setReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    replyDelay_ = delay;
}

void SimulatedTable::setBytesPerSecond(size_t bytesPerSecond) {
    {
        std::lock_guard lock(mutex_);
        bytesPerSecond_ = bytesPerSecond;
        // The credit starts afresh, so that time passed under the old setting does not count
        // towards the new rate.
        rateCredit_ = 0.0;
        rateClock_ = std::chrono::steady_clock::now();
    }
    wake();
}

void SimulatedTable::stall() {
    {
        std::lock_guard lock(mutex_);
        stalled_ = true;
    }
    wake();
}

void SimulatedTable::resume() {
    {
        std::lock_guard lock(mutex_);
        stalled_ = false;
        // A byte-count stall that has not been reached yet is cancelled too, not just a stall in
        // force.
        stallAfter_.reset();
    }
    wake();
}

// The count is measured from the first byte ever read, not from this call. If it has been reached
// already, readAllowance gives 0 and reading stops at once.
void SimulatedTable::stallAfter(size_t count) {
    {
        std::lock_guard lock(mutex_);
        stallAfter_ = count;
    }
    wake();
}

// Leaves the closing to the table's thread, which may be polling the descriptor right now. The
// wait releases mutex_ so that serve can take it and hang up. Once the line is down, a further
// call returns at once.
void SimulatedTable::dropLine() {
    std::unique_lock lock(mutex_);
    dropRequested_ = true;
    wake();
    changed_.wait(lock, [&] { return dropped_; });
}

void SimulatedTable::dropLineAfter(size_t count) {
    {
        std::lock_guard lock(mutex_);
        dropAfter_ = count;
    }
    wake();
}

bool SimulatedTable::lineDropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// The eventfd adds up what is written, so several wakes before the loop gets round to reading
// merge into one.
void SimulatedTable::wake() const {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wake_, &one, sizeof one);
}

void SimulatedTable::serve() {
    std::unique_lock lock(mutex_);
    std::array<char, 4096> buffer{};
    while (!ending_) {
        auto now = std::chrono::steady_clock::now();
        // Comes before the replies, so that nothing more is sent once a drop has been asked for.
        if (dropRequested_ && !dropped_) {
            hangUp();
        }
        sendDueReplies(now);
        const size_t allowance = dropped_ ? 0 : readAllowance(now);
        int timeout = -1;
        // Only the front reply sets the time. After the delay is shortened, a later reply may be
        // due sooner, but it still waits its turn, which keeps answers in the order of the
        // queries.
        if (!replies_.empty()) {
            timeout = millisecondsUntil(replies_.front().due, now);
        }
        if (allowance == 0 && !dropped_ && !stalled_ && bytesPerSecond_ > 0) {
            // Held back by the rate: look again when the next byte is due.
            int next = static_cast<int>(1000 / bytesPerSecond_) + 1;
            timeout = timeout < 0 ? next : std::min(timeout, next);
        }
        // poll skips a negative descriptor. While nothing may be read, the line asks for no
        // events, as waiting bytes would otherwise end each poll at once.
        std::array<pollfd, 2> waits{{{wake_, POLLIN, 0}, {dropped_ ? -1 : master_, 0, 0}}};
        if (allowance > 0) {
            waits[1].events = POLLIN;
        }
        // The lock is released for the wait so that callers can read and change the state
        // meanwhile.
        lock.unlock();
        int ready = poll(waits.data(), waits.size(), timeout);
        lock.lock();
        // On a time-out or an interrupted wait, the next pass sends what has fallen due.
        if (ready <= 0) {
            continue;
        }
        if (waits[0].revents != 0) {
            uint64_t count = 0;
            // Reading sets the counter back to zero. Without it the eventfd would stay readable
            // and the loop would spin.
            [[maybe_unused]] ssize_t ignored = ::read(wake_, &count, sizeof count);
        }
        if (!dropped_ && (waits[1].revents & POLLIN) != 0) {
            // Settings may have changed while the thread waited (a stall, a rate): what may be
            // read is decided now.
            now = std::chrono::steady_clock::now();
            const size_t allowed = readAllowance(now);
            if (allowed == 0) {
                continue;
            }
            ssize_t count = ::read(master_, buffer.data(), std::min(allowed, buffer.size()));
            if (count > 0) {
                takeBytes(buffer.data(), static_cast<size_t>(count),
                          std::chrono::steady_clock::now());
            }
        }
    }
}

// Under a rate, each call turns the time since the last one into credit, so calling twice in a
// pass counts no time double. At 960 bytes per second, 10 ms add 9.6: 9 bytes may be read, and
// takeBytes leaves the 0.6 for later. The credit stops at 48 there, and the limit is at least 1,
// or very slow rates would never earn a whole byte.
size_t SimulatedTable::readAllowance(std::chrono::steady_clock::time_point now) {
    if (stalled_) {
        return 0;
    }
    size_t allowance = SIZE_MAX;
    if (bytesPerSecond_ > 0) {
        std::chrono::duration<double> elapsed = now - rateClock_;
        rateClock_ = now;
        // At most a twentieth of a second's worth at once, as a line delivers it.
        double most = std::max(1.0, static_cast<double>(bytesPerSecond_) / 20.0);
        rateCredit_ = std::min(most, rateCredit_ + elapsed.count() * bytesPerSecond_);
        allowance = static_cast<size_t>(rateCredit_);
    }
    // Cuts the read to end exactly at the trigger: with a count of 100 and 90 bytes received, at
    // most 10 more are read.
    for (const auto& trigger : {stallAfter_, dropAfter_}) {
        if (trigger) {
            allowance = std::min(
                allowance, *trigger > received_.size() ? *trigger - received_.size() : size_t{0});
        }
    }
    return allowance;
}

// An unfinished command stays in command_ until a later read brings its end. The triggers are
// checked after all the bytes are split, so a hang-up also discards replies these bytes have just
// queued.
void SimulatedTable::takeBytes(const char* bytes, size_t count,
                               std::chrono::steady_clock::time_point now) {
    received_.append(bytes, count);
    if (bytesPerSecond_ > 0) {
        rateCredit_ = std::max(0.0, rateCredit_ - static_cast<double>(count));
    }
    for (size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == ';' || c == '\r' || c == '\n') {
            finishCommand(now);
        } else {
            command_ += c;
        }
    }
    if (stallAfter_ && received_.size() >= *stallAfter_) {
        stalled_ = true;
        stallAfter_.reset();
    }
    if (dropAfter_ && received_.size() >= *dropAfter_) {
        dropAfter_.reset();
        hangUp();
    }
    changed_.notify_all();
}

void SimulatedTable::finishCommand(std::chrono::steady_clock::time_point now) {
    std::string command = normalized(command_);
    command_.clear();
    // Done before the checks below, so that moves are recorded even when queries go unanswered. In
    // that mode the queued edge-sensor lines are not used up either.
    TrackHead(command);
    if (command.empty() || repliesMode_ == Replies::Never) {
        return;
    }
    std::string reply;
    if (command == "OA" || command == "M250") {
        reply = positionReply_;
    } else if (command == edgeSensorQuery_) {
        if (queuedEdgeSensorReplies_.empty()) {
            reply = edgeSensorReply_;
        } else {
            reply = queuedEdgeSensorReplies_.front();
            queuedEdgeSensorReplies_.pop_front();
        }
    } else {
        return;
    }
    if (repliesMode_ == Replies::Answer) {
        reply += "\r\n";
    }
    replies_.push_back({now + replyDelay_, reply});
}

// Keeps only the last pair: "PD100,200,300,400" records (300, 400). A command with an odd count of
// numbers, or a field that does not start with a number or is too large, records nothing.
void SimulatedTable::TrackHead(const std::string& command) {
    if (command.size() < 3 ||
        (command.compare(0, 2, "PU") != 0 && command.compare(0, 2, "PD") != 0 &&
         command.compare(0, 2, "PA") != 0)) {
        return;
    }
    std::vector<int64_t> numbers;
    size_t at = 2;
    while (at < command.size()) {
        size_t end = command.find(',', at);
        if (end == std::string::npos) {
            end = command.size();
        }
        try {
            numbers.push_back(std::stoll(command.substr(at, end - at)));
        } catch (const std::exception&) {
            return;
        }
        at = end + 1;
    }
    if (numbers.size() >= 2 && numbers.size() % 2 == 0) {
        headMoves_.push_back({numbers[numbers.size() - 2], numbers.back()});
    }
}

std::vector<SimulatedTable::HeadPoint> SimulatedTable::HeadMoves() const {
    std::lock_guard lock(mutex_);
    return headMoves_;
}

SimulatedTable::HeadPoint SimulatedTable::HeadPosition() const {
    std::lock_guard lock(mutex_);
    return headMoves_.empty() ? HeadPoint() : headMoves_.back();
}

// The line may take only part of a reply. The part sent is erased and the rest is tried again, so
// a reply counts as sent only when its last byte is written.
void SimulatedTable::sendDueReplies(std::chrono::steady_clock::time_point now) {
    while (!dropped_ && !replies_.empty() && replies_.front().due <= now) {
        std::string& bytes = replies_.front().bytes;
        ssize_t count = ::write(master_, bytes.data(), bytes.size());
        if (count < 0) {
            // The port does not read its line: try again shortly.
            replies_.front().due = now + std::chrono::milliseconds(10);
            return;
        }
        bytes.erase(0, static_cast<size_t>(count));
        if (bytes.empty()) {
            replies_.pop_front();
            ++repliesSent_;
            changed_.notify_all();
        }
    }
}

// Runs on the table's thread. Both ends held here are closed, pending replies are dropped
// uncounted, and the signal releases a caller waiting in dropLine.
void SimulatedTable::hangUp() {
    closeQuietly(master_);
    closeQuietly(slaveKeeper_);
    replies_.clear();
    dropped_ = true;
    changed_.notify_all();
}

}  // namespace test
