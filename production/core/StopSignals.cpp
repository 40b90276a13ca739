#include "production/core/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    if (stopSignal != 0) {
        // The second request: the default action ends the program now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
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
