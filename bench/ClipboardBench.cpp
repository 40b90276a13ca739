// The shared clipboard between two processes: from a put by one to the change notice in the
// other, through the other's message pump (as the production program hears the feeder's
// status). The time is the median of the round trips.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFolder.h"
#include "platform/clipboard/ClipboardStore.h"
#include "platform/ui/headless/HeadlessHost.h"

namespace {

// The watching process: tells the pipe of every change it hears of, until killed.
[[noreturn]] void Watch(const std::filesystem::path& folder, int tell) {
    ui::HeadlessHost host;
    ClipboardStore store(folder);
    std::error_code error;
    if (!store.Watch(
            [&] {
                const char one = 1;
                (void)!::write(tell, &one, 1);
            },
            error)) {
        ::_exit(1);
    }
    const char ready = 0;
    (void)!::write(tell, &ready, 1);
    while (true) {
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void BM_ClipboardPutToNotice(benchmark::State& state) {
    static bench::PrivateFolder folder;
    const std::filesystem::path clipboard = folder.Path() / "clipboard";
    std::error_code error;
    ClipboardStore putter(clipboard);
    putter.PutText("", error);  // the folder exists before the watcher looks at it
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        ::close(pipeEnds[0]);
        Watch(clipboard, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    if (::read(pipeEnds[0], &byte, 1) != 1) {
        state.SkipWithError("the watcher did not start");
        return;
    }
    std::vector<double> milliseconds;
    int32_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        putter.PutText(n++ % 2 == 0 ? "jtq - ready for next cycle" : "Jtq - Load Sheet", error);
        // One notice may stand for more than one change: read what has come.
        if (::read(pipeEnds[0], &byte, 1) != 1) {
            state.SkipWithError("the watcher ended");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
    }
    ::kill(watcher, SIGKILL);
    ::waitpid(watcher, nullptr, 0);
    ::close(pipeEnds[0]);
    if (!milliseconds.empty()) {
        std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2,
                         milliseconds.end());
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    }
}
BENCHMARK(BM_ClipboardPutToNotice)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
