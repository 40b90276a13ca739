#pragma once

// One serial line (a serial port or a pseudo-terminal) for one owner: raw mode, an advisory
// lock so that no second program drives the same line, writes that give up at a deadline, and
// one reader thread that hands every received byte to the owner as it arrives.
//
// The line counts as dead once it hung up (the device went away, or the far end of a
// pseudo-terminal closed) or failed with EIO; it stays dead until it is closed.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/files/FileDescriptor.h"
#include "platform/serial/SerialSettings.h"

class SerialPort {
public:
    // Runs on the reader thread for each run of bytes read from the line.
    using ReceiveHandler = std::function<void(const char* bytes, size_t count)>;

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Closes what is open, then opens device, locks it, sets it up with settings, drops what
    // is pending in both directions and starts the reader thread. Fails (nothing stays open)
    // with the system's error for a missing device, EWOULDBLOCK when another holder has the
    // lock, ENOTTY when the device is no terminal, EINVAL for settings that are not allowed
    // (SerialSettings.h) or that the device does not keep.
    bool Open(const std::filesystem::path& device, const SerialSettings& settings,
              ReceiveHandler onReceive, std::error_code& error);

    // Writes size bytes, waiting while the line takes no more, until all went out or timeout
    // has passed; returns how many went out. Running out of time is no error. A failed write
    // sets error (EIO also for a hang-up, which marks the line dead; EBADF when not open).
    size_t Write(const void* bytes, size_t size, std::chrono::milliseconds timeout,
                 std::error_code& error);

    // Hands what the line holds now to the owner at once, on the calling thread, in order with
    // what the reader thread hands on: an owner that wakes late to look for a reply sees what
    // came in time, also when the reader thread has not run since. Reading a hang-up or an
    // error is left to the reader thread.
    void ReceivePending();

    // Wakes the reader thread, waits for it to end and closes the device. Safe when nothing
    // is open.
    void Close();

    bool IsOpen() const { return device_.IsOpen(); }
    bool IsDead() const { return dead_.load(); }

private:
    void ReadUntilWoken();
    // Reads once and hands what came to the owner; the read's result, and its errno when it
    // failed.
    ssize_t ReadAndHandOn(int& readError);
    bool Configure(const SerialSettings& settings, std::error_code& error);

    FileDescriptor device_;
    FileDescriptor wake_;  // an eventfd: readable once Close wants the reader to end
    ReceiveHandler onReceive_;
    // Held from a read until its bytes were handed on, so that the owner gets them in order.
    std::mutex readMutex_;
    std::thread reader_;
    std::atomic<bool> dead_{false};
};
