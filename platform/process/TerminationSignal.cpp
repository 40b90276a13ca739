#include "platform/process/TerminationSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/files/OsError.h"

namespace {

// Written by the signal handler, so plain values that are safe there.
std::atomic<int> writeEnd{-1};
std::atomic<int> readEnd{-1};
std::atomic<bool> requested{false};

extern "C" void OnTerminationSignal(int) {
    const int saved = errno;
    requested.store(true);
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already tells the request: nothing to do when the write fails.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

bool TerminationSignal::Install(std::error_code& error) {
    error.clear();
    if (readEnd.load() >= 0) {
        return true;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = OsError(errno);
        return false;
    }
    readEnd.store(ends[0]);
    writeEnd.store(ends[1]);
    requested.store(false);
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first request: a second one ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        error = OsError(errno);
        Uninstall();
        return false;
    }
    return true;
}

int TerminationSignal::Descriptor() {
    return readEnd.load();
}

bool TerminationSignal::Requested() {
    return requested.load();
}

void TerminationSignal::Uninstall() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    const int readFd = readEnd.exchange(-1);
    const int writeFd = writeEnd.exchange(-1);
    if (readFd >= 0) {
        ::close(readFd);
    }
    if (writeFd >= 0) {
        ::close(writeFd);
    }
    requested.store(false);
}
