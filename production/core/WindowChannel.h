#pragma once

// The channel to an outside program's window, found by its title: the production run tells one
// the layer comments of a job as the table reaches them, and each hears when its channel ends
// (the run, or the program) by an empty message. Without such a window every call does nothing;
// a window that has gone costs nothing. A window that does not answer one message in time is
// hung: it costs that one send its time limit and is then dropped, goodbye included, so a job of
// many layers does not wait the limit again at each of them. A window that answers every
// message just in time would still hold a run that long at each layer: what one channel may
// spend waiting in all is bounded too, and a window that has used that share is dropped the
// same way. Either drop is said once, on standard error.
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class WindowChannel {
public:
    // A hung receiver holds the sender this long at most.
    static constexpr std::chrono::milliseconds kSendTimeLimit{2000};
    // What all sends of one channel (one production run's) may wait for its window.
    static constexpr std::chrono::milliseconds kTotalWaitLimit{10000};
    // How a drop is said: on standard error unless a test listens.
    using Reporter = std::function<void(const std::string& text)>;
    // The text buffer of one message; longer texts are cut to its size less the end zero.
    static constexpr size_t kTextBuffer = 1024;

    explicit WindowChannel(const std::string& windowTitle);
    // Says goodbye to the window held.
    ~WindowChannel();
    WindowChannel(const WindowChannel&) = delete;
    WindowChannel& operator=(const WindowChannel&) = delete;

    // Says goodbye to the window held, then holds the window with exactly this title, if one
    // listens now. True when one does.
    bool Connect(const std::string& windowTitle);
    // Formats printf-style and sends the text (with its end zero) when it is not empty, with
    // the program's process id as the data word. The receiver's answer is not used.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Sends the goodbye (data 0, no bytes) and forgets the window.
    void Disconnect();

    bool IsConnected() const { return window_.has_value(); }

    // For tests: another share of waiting, and where drops are said.
    void SetTotalWaitLimit(std::chrono::milliseconds limit) { totalWaitLimit_ = limit; }
    void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

private:
    void Send(uint64_t data, const std::string& bytes);
    void Drop(uint32_t messageId);

    std::optional<std::filesystem::path> window_;
    std::string title_;
    std::chrono::milliseconds totalWaitLimit_ = kTotalWaitLimit;
    std::chrono::steady_clock::duration waited_{};
    Reporter reporter_;
};
