#include "platform/serial/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/files/OsError.h"

namespace {

// Milliseconds left until deadline, rounded up so that poll never wakes early.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT32_MAX));
}

// The reader answers the table quickly when it runs above normal priority. Only a privileged
// process may raise it, so without the right the reader runs at normal priority.
void RaiseOwnPriority() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -1);
}

}  // namespace

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::Open(const std::filesystem::path& device, const SerialSettings& settings,
                      ReceiveHandler onReceive, std::error_code& error) {
    Close();
    dead_ = false;
    device_ = FileDescriptor(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!device_.IsOpen()) {
        error = LastOsError();
        return false;
    }
    // The lock is advisory: it keeps out every program that locks the line too, as this one
    // does (a second Dravon, the feeder controller), and ends with the descriptor.
    if (flock(device_.Get(), LOCK_EX | LOCK_NB) != 0 || !Configure(settings, error)) {
        if (!error) {
            error = LastOsError();
        }
        device_.Reset();
        return false;
    }
    wake_ = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_.IsOpen()) {
        error = LastOsError();
        device_.Reset();
        return false;
    }
    try {
        onReceive_ = std::move(onReceive);
        reader_ = std::thread(&SerialPort::ReadUntilWoken, this);
    } catch (const std::system_error& failure) {
        error = failure.code();
        wake_.Reset();
        device_.Reset();
        return false;
    }
    error.clear();
    return true;
}

bool SerialPort::Configure(const SerialSettings& settings, std::error_code& error) {
    error.clear();
    const int fd = device_.Get();
    termios requested{};
    if (tcgetattr(fd, &requested) != 0) {
        error = LastOsError();
        return false;
    }
    if (!ApplySerialSettings(settings, requested, error)) {
        return false;
    }
    termios kept{};
    if (tcsetattr(fd, TCSANOW, &requested) != 0 || tcgetattr(fd, &kept) != 0) {
        error = LastOsError();
        return false;
    }
    if (!SerialSettingsKept(requested, kept)) {
        error = OsError(EINVAL);
        return false;
    }
    // RTS up while the line is open. A pseudo-terminal has no modem lines and says ENOTTY.
    int lines = TIOCM_RTS;
    if (ioctl(fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY) {
        error = LastOsError();
        return false;
    }
    if (tcflush(fd, TCIOFLUSH) != 0) {
        error = LastOsError();
        return false;
    }
    return true;
}

ssize_t SerialPort::ReadAndHandOn(int& readError) {
    std::array<char, 256> buffer{};
    std::lock_guard lock(readMutex_);
    const ssize_t count = ::read(device_.Get(), buffer.data(), buffer.size());
    // Kept at once: the handler and the unlock may change errno.
    readError = count < 0 ? errno : 0;
    if (count > 0 && onReceive_) {
        onReceive_(buffer.data(), static_cast<size_t>(count));
    }
    return count;
}

void SerialPort::ReceivePending() {
    if (!device_.IsOpen() || dead_) {
        return;
    }
    // The device does not block: a read finds what is there, or says EAGAIN.
    int readError = 0;
    while (ReadAndHandOn(readError) > 0) {
    }
}

void SerialPort::ReadUntilWoken() {
    RaiseOwnPriority();
    std::array<pollfd, 2> waits{{{device_.Get(), POLLIN, 0}, {wake_.Get(), POLLIN, 0}}};
    while (true) {
        if (poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            dead_ = true;
            return;
        }
        if (waits[1].revents != 0) {
            return;
        }
        const short events = waits[0].revents;
        if (events & POLLIN) {
            // Bytes that arrived before a hang-up are read first; the read then says 0 or EIO.
            // The owner may have read them first (ReceivePending): then the read finds nothing
            // and says 0 (a raw line returns at once) or EAGAIN, with no hang-up polled.
            int readError = 0;
            const ssize_t count = ReadAndHandOn(readError);
            if (count > 0) {
                continue;
            }
            if (count < 0 && (readError == EAGAIN || readError == EINTR)) {
                continue;
            }
            if (count == 0 && (events & (POLLHUP | POLLERR)) == 0) {
                continue;
            }
            dead_ = true;
            return;
        }
        if (events & (POLLHUP | POLLERR | POLLNVAL)) {
            dead_ = true;
            return;
        }
    }
}

size_t SerialPort::Write(const void* bytes, size_t size, std::chrono::milliseconds timeout,
                         std::error_code& error) {
    error.clear();
    if (!device_.IsOpen()) {
        error = OsError(EBADF);
        return 0;
    }
    if (dead_) {
        error = OsError(EIO);
        return 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const char* data = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < size) {
        ssize_t count = ::write(device_.Get(), data + written, size - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN) {
            error = LastOsError();
            if (errno == EIO) {
                dead_ = true;
            }
            return written;
        }
        int left = MillisecondsUntil(deadline);
        if (left == 0) {
            break;
        }
        pollfd wait{device_.Get(), POLLOUT, 0};
        int ready = poll(&wait, 1, left);
        if (ready < 0 && errno != EINTR) {
            error = LastOsError();
            return written;
        }
        if (ready > 0 && (wait.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            error = OsError(EIO);
            dead_ = true;
            return written;
        }
    }
    return written;
}

void SerialPort::Close() {
    if (reader_.joinable()) {
        uint64_t one = 1;
        // An eventfd write of 1 fails only when the counter is full, which never happens here.
        [[maybe_unused]] ssize_t ignored = ::write(wake_.Get(), &one, sizeof one);
        reader_.join();
    }
    wake_.Reset();
    device_.Reset();
    dead_ = false;
}
