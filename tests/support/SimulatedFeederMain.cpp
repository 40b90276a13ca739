// The simulated sheet loader as a program, for trying the feeder controller without a loader:
//
//     simulated_feeder [--load MS] [--hold MS] [--silent-after MS] [--garbage-after MS]
//
// prints the device to open as the loader's port on the first line of its output, then
// answers on it until it gets SIGINT, SIGTERM or SIGHUP. It then writes every command line it
// received to its output, one a line.
//
// A load takes --load milliseconds (default 300); the loaded sheet then waits at the plotter
// for --hold milliseconds (default 5000), long enough for many status polls to see it, as a
// loader holds it until the table has taken it, before the carriage goes home. With
// --silent-after the loader stops answering the status poll that many milliseconds after the
// start, with --garbage-after it answers garbage from then on (0: from the start).
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/SimulatedFeeder.h"

namespace {

struct Options {
    std::chrono::milliseconds load{300};
    std::chrono::milliseconds hold{5000};
    std::optional<std::chrono::milliseconds> silentAfter;
    std::optional<std::chrono::milliseconds> garbageAfter;
};

bool ReadMilliseconds(const char* text, std::chrono::milliseconds& value) {
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 24LL * 3600 * 1000) {
        return false;
    }
    value = std::chrono::milliseconds(number);
    return true;
}

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        std::chrono::milliseconds value{};
        if (i + 1 >= argc || !ReadMilliseconds(argv[i + 1], value)) {
            return false;
        }
        if (name == "--load") {
            options.load = value;
        } else if (name == "--hold") {
            options.hold = value;
        } else if (name == "--silent-after") {
            options.silentAfter = value;
        } else if (name == "--garbage-after") {
            options.garbageAfter = value;
        } else {
            return false;
        }
    }
    return true;
}

// Waits for an end signal until the time; true when one came.
bool EndSignalBefore(const sigset_t& endSignals, std::chrono::steady_clock::time_point until) {
    while (true) {
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            return false;
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{
            static_cast<time_t>(seconds.count()),
            static_cast<long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        if (sigtimedwait(&endSignals, nullptr, &wait) > 0) {
            return true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: simulated_feeder [--load MS] [--hold MS] [--silent-after MS] "
                     "[--garbage-after MS]\n");
        return 2;
    }
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&endSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    try {
        test::SimulatedFeeder feeder(options.load, options.hold);
        std::printf("%s\n", feeder.devicePath().c_str());
        std::fflush(stdout);
        // The faults to come, earliest first.
        struct Fault {
            std::optional<std::chrono::milliseconds> after;
            test::SimulatedFeeder::Replies replies;
        };
        Fault faults[] = {{options.silentAfter, test::SimulatedFeeder::Replies::Silent},
                          {options.garbageAfter, test::SimulatedFeeder::Replies::Garbage}};
        if (faults[1].after && (!faults[0].after || *faults[1].after < *faults[0].after)) {
            std::swap(faults[0], faults[1]);
        }
        const auto start = std::chrono::steady_clock::now();
        bool ended = false;
        for (const Fault& fault : faults) {
            if (!ended && fault.after) {
                ended = EndSignalBefore(endSignals, start + *fault.after);
                if (!ended) {
                    feeder.setReplies(fault.replies);
                }
            }
        }
        if (!ended) {
            int received = 0;
            sigwait(&endSignals, &received);
        }
        for (const std::string& command : feeder.commands()) {
            std::printf("%s\n", command.c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulated_feeder: %s\n", error.what());
        return 1;
    }
    return 0;
}
