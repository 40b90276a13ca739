#pragma once

// A named pipe made in place of a file that a program reads, as a user's mistake or a hostile
// setup leaves one. Opening a pipe for reading waits for a writer, for good when none comes: a
// reader that does so is let go after the hang margin (the pipe's writing end is opened and
// closed, which gives the reader an empty file), so that a test fails where the program would
// hang. ReaderWaited() tells whether that happened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/HangMargin.h"

namespace test {

class NamedPipe {
public:
    explicit NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the named pipe " + path_.string());
        }
        watchdog_ = std::thread([this] { Watch(); });
    }
    ~NamedPipe() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
        std::error_code ignored;
        if (std::filesystem::is_fifo(std::filesystem::symlink_status(path_, ignored))) {
            std::filesystem::remove(path_, ignored);
        }
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool ReaderWaited() const { return readerWaited_; }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, kHangMargin, [this] { return stop_; })) {
            return;
        }
        // From now on every reader waiting in open is let go, until the pipe is done with.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            // Only a reader can be waiting here; a file put in the pipe's place is not touched.
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            struct stat info {};
            if (writer >= 0 && ::fstat(writer, &info) == 0 && S_ISFIFO(info.st_mode)) {
                readerWaited_ = true;
            }
            if (writer >= 0) {
                ::close(writer);
            }
        }
    }

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> readerWaited_{false};
    std::thread watchdog_;
};

}  // namespace test
