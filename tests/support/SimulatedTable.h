#pragma once

// A cutting table at the far end of a pseudo-terminal, for tests and for trying the production
// program without a table. The program under test opens devicePath() as its serial port.
//
// The table records every byte it reads. It splits what it reads into commands at ";", CR and
// LF and answers the queries: a position query ("OA" or "M250") with the position line, the
// edge-sensor query ("XX 200,9" unless set otherwise) with the next of its queued lines or else
// the edge-sensor line (five numbers), each followed by CR LF. Blanks and letter case do not
// matter in a query. Every other command is only recorded.
//
// A test can make it misbehave: stop reading (stall), hang up the line, answer without line
// end, answer late, never answer, or read slowly as a real line at a low baud rate would (a
// pseudo-terminal itself carries bytes at any speed). Triggers by byte count make the trouble
// start at an exact point of a stream.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HangMargin.h"

namespace test {

class SimulatedTable {
public:
    enum class Replies {
        Answer,     // each query gets its line and CR LF
        NoLineEnd,  // each query gets its line without a line end
        Never,      // queries go unanswered
    };

    // Opens the pseudo-terminal and starts the table; throws std::runtime_error when the
    // system gives no pseudo-terminal.
    SimulatedTable();
    ~SimulatedTable();
    SimulatedTable(const SimulatedTable&) = delete;
    SimulatedTable& operator=(const SimulatedTable&) = delete;

    // The device to open as the table's serial port.
    const std::string& devicePath() const { return devicePath_; }

    // Every byte read so far, in order.
    std::string received() const;
    // Every byte read once the line has been quiet for 200 ms (at most 5 s): the table reads
    // on its own thread, so a run's last commands may still be on their way when it ends.
    std::string ReceivedWhenQuiet() const;
    // Waits until the received bytes hold text (or at least count bytes); false on time-out.
    bool waitForText(const std::string& text,
                     std::chrono::milliseconds timeout = kHangMargin) const;
    bool waitForBytes(size_t count, std::chrono::milliseconds timeout = kHangMargin) const;
    // How many queries were answered (their reply written to the line).
    int32_t repliesSent() const;
    // Where the head went: the end of each move it read ("PU", "PD" or "PA" with coordinates,
    // in the table's units), in order, and the last of them ((0, 0) before any).
    struct HeadPoint {
        int64_t x = 0;
        int64_t y = 0;
        bool operator==(const HeadPoint&) const = default;
    };
    std::vector<HeadPoint> HeadMoves() const;
    HeadPoint HeadPosition() const;

    void setPositionReply(const std::string& line);       // default "0,0,0"
    void setEdgeSensorReply(const std::string& line);     // default "0 ,0 ,0 ,0 ,0"
    void setEdgeSensorQuery(const std::string& command);  // default "XX 200,9"
    // The next edge-sensor queries get these lines, one each in order; then the set line again.
    void QueueEdgeSensorReplies(const std::vector<std::string>& lines);
    void setReplies(Replies replies);
    // Each reply goes out this long after its query was read.
    void setReplyDelay(std::chrono::milliseconds delay);
    // Reads at most this many bytes per second (0: as fast as they come).
    void setBytesPerSecond(size_t bytesPerSecond);

    // Stops reading (what the port writes piles up until the line takes no more), or reads
    // again. stallAfter stops once the table has read count bytes in all.
    void stall();
    void resume();
    void stallAfter(size_t count);
    // Hangs up: the port sees the line go dead. dropLineAfter hangs up once count bytes in all
    // have been read. Returns when the line is down; nothing is read afterwards.
    void dropLine();
    void dropLineAfter(size_t count);
    bool lineDropped() const;

private:
    struct PendingReply {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };

    void serve();
    // The most the table may read now (0 while stalled or held back by its rate).
    size_t readAllowance(std::chrono::steady_clock::time_point now);
    void takeBytes(const char* bytes, size_t count, std::chrono::steady_clock::time_point now);
    void finishCommand(std::chrono::steady_clock::time_point now);
    void TrackHead(const std::string& command);
    void sendDueReplies(std::chrono::steady_clock::time_point now);
    void hangUp();
    void wake() const;

    std::string devicePath_;
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the line up while no port has it open
    int wake_ = -1;         // eventfd: settings changed or the table ends

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string received_;
    std::string command_;
    std::deque<PendingReply> replies_;
    std::string positionReply_ = "0,0,0";
    std::string edgeSensorReply_ = "0 ,0 ,0 ,0 ,0";
    std::deque<std::string> queuedEdgeSensorReplies_;
    std::string edgeSensorQuery_ = "XX200,9";
    Replies repliesMode_ = Replies::Answer;
    std::chrono::milliseconds replyDelay_{0};
    size_t bytesPerSecond_ = 0;
    double rateCredit_ = 0.0;
    std::chrono::steady_clock::time_point rateClock_{};
    bool stalled_ = false;
    std::optional<size_t> stallAfter_;
    std::optional<size_t> dropAfter_;
    bool dropRequested_ = false;
    bool dropped_ = false;
    bool ending_ = false;
    int32_t repliesSent_ = 0;
    std::vector<HeadPoint> headMoves_;
    std::thread thread_;
};

}  // namespace test
