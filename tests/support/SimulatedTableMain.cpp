// The simulated table as a program, for trying the production program without a table:
//
//     simulated_table [--record FILE]
//
// prints the device to open as the table's serial port on the first line of its output, then
// answers on it until it gets SIGINT, SIGTERM or SIGHUP. It then writes every byte it received
// to FILE, or to its output when no FILE is given.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "tests/support/SimulatedTable.h"

int main(int argc, char** argv) {
    std::string recordPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            recordPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: simulated_table [--record FILE]\n");
            return 2;
        }
    }
    // The signals that end the table wait for sigwait, in every thread.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&endSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    try {
        test::SimulatedTable table;
        std::printf("%s\n", table.devicePath().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&endSignals, &received);
        std::string stream = table.received();
        if (recordPath.empty()) {
            std::fwrite(stream.data(), 1, stream.size(), stdout);
            return 0;
        }
        std::ofstream record(recordPath, std::ios::binary | std::ios::trunc);
        record.write(stream.data(), static_cast<std::streamsize>(stream.size()));
        return record.good() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "simulated_table: %s\n", failure.what());
        return 1;
    }
}
