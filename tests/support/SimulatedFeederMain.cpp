// The simulated sheet loader as a program, for trying the feeder controller without a loader:
//
//     simulated_feeder
//
// prints the device to open as the loader's port on the first line of its output, then
// answers on it until it gets SIGINT, SIGTERM or SIGHUP. It then writes every command line it
// received to its output, one a line.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/support/SimulatedFeeder.h"

int main(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: simulated_feeder\n");
        return 2;
    }
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&endSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    try {
        test::SimulatedFeeder feeder;
        std::printf("%s\n", feeder.devicePath().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&endSignals, &received);
        for (const std::string& command : feeder.commands()) {
            std::printf("%s\n", command.c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulated_feeder: %s\n", error.what());
        return 1;
    }
    return 0;
}
