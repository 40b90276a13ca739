// One idle pass of the main window on the large job (500,000 points in 5,000 curves): the
// curve pane, the extent pane and the selection rule of the commands, with no curve selected
// and with every curve selected.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/shell/StatusPanes.h"
#include "resources/editor/EditorResources.h"

namespace {

void IdlePass(benchmark::State& state, bool selectAll) {
    resources::InstallEditorResources();
    std::unique_ptr<CorvaneData> job = benchjob::MakeJob();
    if (selectAll) {
        benchjob::SelectAll(*job);
    }
    for (auto _ : state) {
        StatusPaneText curves = CurveCountPane(*job);
        StatusPaneText extent = ExtentPane(*job);
        const bool selection =
            job->layers.GetSelectedCurveCount(false, true, false, job.get(), nullptr) > 0;
        benchmark::DoNotOptimize(curves);
        benchmark::DoNotOptimize(extent);
        benchmark::DoNotOptimize(selection);
    }
}

void BM_IdlePassNothingSelected(benchmark::State& state) {
    IdlePass(state, false);
}
void BM_IdlePassAllSelected(benchmark::State& state) {
    IdlePass(state, true);
}

BENCHMARK(BM_IdlePassNothingSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePassAllSelected)->Unit(benchmark::kMillisecond);

}  // namespace
