// The feed positions of a long job: 100,000 unsorted positions on a job 1,000 tables long
// (800 m on a table of 800 mm), sorted and regularised by CInfoButton::SetFeedPositions.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchFolder.h"
#include "editor/document/CorvaneData.h"
#include "editor/preparation/CInfoButton.h"

namespace {

constexpr int32_t kTableLength = 800000;
constexpr int32_t kTables = 1000;
constexpr int32_t kPositions = 100000;

void BM_SetFeedPositions(benchmark::State& state) {
    bench::Folder();  // the settings store of the benchmark, never the user's
    auto job = std::make_unique<CorvaneData>();
    job->PlotterWidth = kTableLength;
    const GRect source(0, 100000, kTableLength * kTables, 0);
    std::mt19937 random(13);
    std::uniform_int_distribution<uint32_t> anywhere(0, static_cast<uint32_t>(source.right));
    FeedPositions unsorted(kPositions);
    for (uint32_t& position : unsorted) {
        position = anywhere(random);
    }
    FeedPositions positions;
    for (auto _ : state) {
        state.PauseTiming();
        positions = unsorted;
        state.ResumeTiming();
        CInfoButton button(job.get(), &positions, source, GMatrix(), true, nullptr);
        benchmark::DoNotOptimize(button.SetFeedPositions(20000));
    }
    state.counters["positions left"] = static_cast<double>(positions.size());
}

BENCHMARK(BM_SetFeedPositions)->Unit(benchmark::kMillisecond);

}  // namespace
