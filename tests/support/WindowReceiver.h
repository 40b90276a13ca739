#pragma once

// An outside program's window as the window channel finds it: a listening socket named after a
// title in the private windows folder, which records every message it receives (data word and
// bytes) and answers each with 0. The outside programs themselves are not part of this system.
//
// It can misbehave as a hung program would: take messages without ever answering, or close
// the connection before answering; or answer each message only after a delay, as a slow one.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HangMargin.h"

namespace test {

class WindowReceiver {
public:
    enum class Behaviour { Answer, NeverAnswer, CloseWithoutAnswer, AnswerLate };
    struct Message {
        uint64_t data = 0;
        std::string bytes;
    };

    // Starts listening as the window with that title; throws std::runtime_error when it cannot.
    explicit WindowReceiver(const std::string& title, Behaviour behaviour = Behaviour::Answer,
                            std::chrono::milliseconds answerDelay = {});
    // A receiver that answers each message after the delay.
    WindowReceiver(const std::string& title, std::chrono::milliseconds answerDelay)
        : WindowReceiver(title, Behaviour::AnswerLate, answerDelay) {}
    ~WindowReceiver();
    WindowReceiver(const WindowReceiver&) = delete;
    WindowReceiver& operator=(const WindowReceiver&) = delete;

    std::vector<Message> Messages() const;
    // Waits until at least count messages arrived; false on time-out.
    bool WaitForMessages(size_t count, std::chrono::milliseconds timeout = kHangMargin) const;
    const std::filesystem::path& SocketPath() const { return path_; }

private:
    void Serve();

    std::filesystem::path path_;
    Behaviour behaviour_;
    std::chrono::milliseconds answerDelay_{0};
    int listener_ = -1;
    int wake_ = -1;
    std::thread server_;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
};

}  // namespace test
