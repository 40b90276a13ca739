#include "production/core/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/ui/UiHost.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
// The pipe that wakes the event loop when a request comes: the handler writes one byte.
int wakeRead = -1;
volatile std::sig_atomic_t wakeWrite = -1;

extern "C" void OnStopSignal(int signal) {
    if (stopSignal != 0) {
        // The second request: the default action ends the program now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
    const int saved = errno;
    if (wakeWrite >= 0) {
        const char byte = 1;
        // A full pipe has already woken the loop.
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    }
    errno = saved;
}

// The request has come while the event loop waits, perhaps in a dialog or a message box that
// would wait for the operator: nobody will answer them now, so they end as Cancel ends them
// and the run ends in order behind them.
void OnWake() {
    char bytes[16];
    while (::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    ui::EndModalWindows();
}

// Lets the host's event loop hear a request; without a pipe or a host the run still sees the
// request where it looks for it.
void WatchForRequests() {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr || !host->WatchDescriptor(ends[0], OnWake)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
}

}  // namespace

void InstallStopSignals() {
    if (wakeRead < 0) {
        WatchForRequests();
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns early and the run notices the request sooner.
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int32_t StopSignal() {
    return stopSignal;
}

void RequestStop(int32_t signal) {
    stopSignal = signal;
}

void ClearStopRequest() {
    stopSignal = 0;
}
