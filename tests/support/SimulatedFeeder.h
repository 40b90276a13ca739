#pragma once

// A sheet loader's controller at the far end of a pseudo-terminal, for the feeder controller's
// tests and for trying it without a loader. The program under test opens devicePath() as the
// loader's port.
//
// It records every command line (ended by CR) and answers the status poll "WXWY" with a
// 44-column status line, ended by CR, from a small model of the loader: at rest at home (green
// lamp, home sensor); "R67S" loads a sheet (moving to the load position) for the load time, then
// the sheet waits at the plotter (green lamp, plotter-position sensor, vacuum) for the present
// time, then the carriage is home again. Air pressure is always on.
//
// A test can make it misbehave: go silent, answer late, hold its answers back until the test
// lets them go, answer garbage or a status word of 2048, or answer a fixed line of its own.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HangMargin.h"

namespace test {

class SimulatedFeeder {
public:
    enum class Replies { Answer, Silent, Garbage, WordTooLarge };

    explicit SimulatedFeeder(
        std::chrono::milliseconds loadTime = std::chrono::milliseconds(300),
        std::chrono::milliseconds presentTime = std::chrono::milliseconds(300));
    ~SimulatedFeeder();
    SimulatedFeeder(const SimulatedFeeder&) = delete;
    SimulatedFeeder& operator=(const SimulatedFeeder&) = delete;

    const std::string& devicePath() const { return devicePath_; }

    // Every command line received, without its CR, in order.
    std::vector<std::string> commands() const;
    int32_t count(const std::string& command) const;
    // Waits until the command came at least times times; false on time-out.
    bool waitForCommand(const std::string& command, int32_t times = 1,
                        std::chrono::milliseconds timeout = kHangMargin) const;

    void setReplies(Replies replies);
    void setReplyDelay(std::chrono::milliseconds delay);
    // While held, the answers to polls are kept back; letting them go writes them at once, so
    // they have been sent when this returns.
    void HoldReplies(bool hold);
    // Answers every poll with this line (nothing: the model's line again).
    void setStatusLine(std::optional<std::string> line);
    // The model's status line now.
    std::string modelLine() const;

private:
    void Serve();
    void Handle(const std::string& command);
    std::string ModelLineLocked(std::chrono::steady_clock::time_point now) const;

    std::string devicePath_;
    int master_ = -1;
    int slaveKeeper_ = -1;
    int wake_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    std::string pending_;
    Replies replies_ = Replies::Answer;
    std::chrono::milliseconds replyDelay_{0};
    bool holding_ = false;
    std::string held_;
    std::optional<std::string> fixedLine_;
    std::chrono::milliseconds loadTime_;
    std::chrono::milliseconds presentTime_;
    std::optional<std::chrono::steady_clock::time_point> loadStarted_;
    int32_t totalCycles_ = 0;
};

}  // namespace test
