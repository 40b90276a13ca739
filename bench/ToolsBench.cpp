// The preparation tools on the large job (500,000 points in 5,000 closed curves, all
// selected): the tool offset (1.27 mm outward, as the command runs it after its dialog),
// Optimize Curves with its defaults, the Glue Line command with its defaults, and the offset
// of one closed curve of 100,000 points, where the loop cutting's quadratic scan shows.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/UndoSwitch.h"
#include "editor/tools/ContourCallback.h"
#include "editor/tools/SmoothCallback.h"
#include "editor/tools/ToolCommands.h"

namespace {

// The work of the tool offset command after its dialog: the copies of the selected curves
// offset into a new layer.
void OffsetSelection(CorvaneData& job, double d) {
    const int32_t target = job.layers.GetLayer("Tool Compensation", nullptr, nullptr, nullptr);
    std::unique_ptr<GCurveTree> source(job.layers.VectorCopyCurves(true, true, &job));
    ContourCallback contour(&job, source.get(), target, 0, d, 10.0, false, std::numbers::pi / 2.0,
                            1000);
    source->RunThrough(contour, true);
}

void BM_ToolOffset(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
        state.ResumeTiming();
        OffsetSelection(*job, -1270.0);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToolOffset)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OptimizeCurves(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
        state.ResumeTiming();
        SmoothLayers(*job, 10.0, 0, false, "Optimize", 0);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptimizeCurves)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GlueLineCommand(benchmark::State& state) {
    DisableUndo = true;  // the job's undo file is the undo benchmark's business
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
        state.ResumeTiming();
        MakeGlueLines(*job, false);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
    DisableUndo = false;
}
BENCHMARK(BM_GlueLineCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

// A closed curve of 100,000 points round a circle, offset outward: no loops, but every
// segment is tested against the ones before it.
void BM_OffsetLongCurve(benchmark::State& state) {
    constexpr int32_t kPoints = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CorvaneData>();
        Layer& layer =
            *job->layers.GetAt(job->layers.Add(std::make_unique<Layer>("Long", 0u, 0, 0)));
        auto* curve = new GCurve(GCurve::kTypeTyped, true);
        for (int32_t i = 0; i < kPoints; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / kPoints;
            const double radius = 20e6;
            curve->AddPoint(GPoint(static_cast<int32_t>(std::lround(radius * std::cos(angle))),
                                   static_cast<int32_t>(std::lround(radius * std::sin(angle))),
                                   kPointCorner));
        }
        layer.AddCurve(curve);
        benchjob::SelectAll(*job);
        state.ResumeTiming();
        OffsetSelection(*job, -1270.0);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OffsetLongCurve)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
