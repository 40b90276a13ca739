// The drawing view on the large job (500,000 points in 5,000 curves), fitted into 1920 x 1080
// pixels: a full repaint through the Qt host's painter into an offscreen image, with every
// curve selected too (drawn dotted), and the hit test of a click, as the view makes it (6
// pixels in the world, flattened at MinVecScreen).
//
// A repaint in a process that has painted before finds the heap as the paint before left it.
// The program paints the first time in a fresh process, and a repaint there pays for every
// page its buffers take from the system: the fresh-process cases start this program again
// (one case, filtered, in a process of its own) and report its first paint and the median
// of the paints that follow, each with a new device as the Qt host makes one per paint.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"
#include "editor/shell/CDataView.h"
#include "platform/ui/qt/OffscreenImage.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

struct FittedView {
    FittedView() : job(benchjob::MakeJob()) {
        job->layers.GetOutsideRect(&job->workArea, false, false, nullptr);
        view.Wire(nullptr, nullptr, job.get());
        view.SetClientSize({kWidth, kHeight});
        view.RecalcScale(1.0, nullptr);
    }
    std::unique_ptr<CorvaneData> job;
    CDataView view;
};

void BM_RepaintLargeJobAtFit(benchmark::State& state) {
    FittedView fitted;
    ui::OffscreenImage image(kWidth, kHeight);
    for (auto _ : state) {
        image.Paint([&](CDC& dc) { fitted.view.PaintView(dc); });
        benchmark::DoNotOptimize(image.Bits());
    }
}

// Every curve selected (Ctrl+Shift+A): the view draws them all with the dotted pen.
void BM_RepaintLargeJobAllSelected(benchmark::State& state) {
    FittedView fitted;
    fitted.job->SelectAllCurves(false, false);
    ui::OffscreenImage image(kWidth, kHeight);
    for (auto _ : state) {
        image.Paint([&](CDC& dc) { fitted.view.PaintView(dc); });
        benchmark::DoNotOptimize(image.Bits());
    }
}

// The variable that makes a started copy of this program the fresh process: the descriptor
// its figures go to, and whether every curve is selected ("<fd>:<0|1>").
constexpr char kFreshVariable[] = "VELTO_BENCH_FRESH_REPAINT";
constexpr int kSteadyPaints = 9;

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// In the fresh process: builds the view, paints once and then kSteadyPaints times, and
// writes "<first ms> <median ms>" to the descriptor.
void FreshProcessPaints(benchmark::State& state) {
    const std::string request = std::getenv(kFreshVariable);
    const int fd = std::atoi(request.c_str());
    const bool selected = request.size() > 2 && request.back() == '1';
    std::string figures;
    for (auto _ : state) {
        FittedView fitted;
        if (selected) {
            fitted.job->SelectAllCurves(false, false);
        }
        std::vector<double> times;
        for (int paint = 0; paint <= kSteadyPaints; ++paint) {
            ui::OffscreenImage image(kWidth, kHeight);
            const auto start = std::chrono::steady_clock::now();
            image.Paint([&](CDC& dc) { fitted.view.PaintView(dc); });
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            benchmark::DoNotOptimize(image.Bits());
        }
        std::vector<double> steady(times.begin() + 1, times.end());
        std::nth_element(steady.begin(), steady.begin() + kSteadyPaints / 2, steady.end());
        figures = std::to_string(times.front()) + " " + std::to_string(steady[kSteadyPaints / 2]);
    }
    if (write(fd, figures.data(), figures.size()) != static_cast<ssize_t>(figures.size())) {
        state.SkipWithError("the figures could not be handed back");
    }
}

// Only a started copy has the fresh-process case, and runs nothing else.
const bool kFreshCaseRegistered = [] {
    if (std::getenv(kFreshVariable) != nullptr) {
        benchmark::RegisterBenchmark("FreshProcessPaints", FreshProcessPaints)->Iterations(1);
    }
    return true;
}();

// Starts this program again as the fresh process and reads its figures; false on failure.
bool RunFreshProcess(bool selected, double& first, double& steady) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        return false;
    }
    const std::string variable =
        std::string(kFreshVariable) + "=" + std::to_string(pipe[1]) + (selected ? ":1" : ":0");
    std::vector<std::string> environment{variable};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind(kFreshVariable, 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--benchmark_filter=^FreshProcessPaints/";
    std::string quiet = "--benchmark_format=json";
    std::array<char*, 4> argv{program.data(), filter.data(), quiet.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    std::string figures;
    if (started == 0) {
        std::array<char, 128> buffer{};
        ssize_t got = 0;
        while ((got = read(pipe[0], buffer.data(), buffer.size())) > 0) {
            figures.append(buffer.data(), static_cast<size_t>(got));
        }
    }
    close(pipe[0]);
    int status = 0;
    if (started != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return false;
    }
    return std::sscanf(figures.c_str(), "%lf %lf", &first, &steady) == 2;
}

// Manual time: the fresh process's first paint; its steady repaint as a counter. One process
// per run: --benchmark_repetitions=N gives the medians of N processes.
void BM_RepaintInFreshProcess(benchmark::State& state) {
    const bool selected = state.range(0) != 0;
    double first = 0.0;
    double steady = 0.0;
    for (auto _ : state) {
        if (!RunFreshProcess(selected, first, steady)) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        state.SetIterationTime(first / 1000.0);
    }
    state.counters["first_ms"] = first;
    state.counters["steady_ms"] = steady;
}

void BM_ClickHitTestLargeJob(benchmark::State& state) {
    FittedView fitted;
    CDataView& view = fitted.view;
    // On the outer curve of a nest in the middle layer.
    const GIntPoint click(5 * 400000 + 4 * 30000 + 12000, 4 * 30000);
    for (auto _ : state) {
        double distance = view.WorldLength(6.0);
        GCurveTree* hit = fitted.job->layers.FindCurve(click.x, click.y, &distance,
                                                       view.WorldLength(fitted.job->MinVecScreen));
        benchmark::DoNotOptimize(hit);
    }
}

BENCHMARK(BM_RepaintLargeJobAtFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLargeJobAllSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintInFreshProcess)
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickHitTestLargeJob)->Unit(benchmark::kMillisecond);

}  // namespace
