// Joining the open curves of an import where many ends meet: the same line drawn over and
// over, and lines chained end to end, at growing counts (the connect distance of 10 µm).
#include <memory>

#include <benchmark/benchmark.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

namespace {

std::unique_ptr<GCurveTree> Lines(int64_t count, bool chained) {
    auto head = std::make_unique<GCurveTree>();
    for (int64_t k = 0; k < count; ++k) {
        const auto x = static_cast<int32_t>(chained ? k * 1000 : 0);
        auto* curve = new GCurve(GCurve::kTypeTyped, false);
        curve->AddPoint(GPoint(x, 0, kPointCorner));
        curve->AddPoint(GPoint(x + 1000, 0, kPointCorner));
        head->AddCurve(curve, static_cast<int32_t>(k));
    }
    return head;
}

void Connect(benchmark::State& state, bool chained) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GCurveTree> head = Lines(state.range(0), chained);
        state.ResumeTiming();
        head->ConnectCurves(10);
        benchmark::DoNotOptimize(head->next);
        state.PauseTiming();
        head.reset();
        state.ResumeTiming();
    }
}

void BM_ConnectStackedLines(benchmark::State& state) {
    Connect(state, false);
}
void BM_ConnectChainedLines(benchmark::State& state) {
    Connect(state, true);
}

}  // namespace

BENCHMARK(BM_ConnectStackedLines)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectChainedLines)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
