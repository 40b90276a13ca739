// The preparation tools on the large job (500,000 points in 5,000 closed curves, all
// selected): the tool offset (1.27 mm outward, as the command runs it after its dialog),
// Optimize Curves with its defaults, the Glue Line command with its defaults (also over sheets
// of 2,000 to 8,000 squares), and the offset of one closed curve of 100,000 points, where the
// loop cutting's quadratic scan shows, beside Clipper's offset of the same polygon.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include "bench/BenchFolder.h"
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

// The Glue Line command over a sheet of 10 mm squares 20 mm apart, 100 to a row: its time
// grows with the number of squares alone (each glue sample searches the source curves
// through their index, not the whole sheet).
void BM_GlueLineSheet(benchmark::State& state) {
    bench::Folder();  // the command reads its settings from the benchmark's own store
    DisableUndo = true;
    const auto squares = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CorvaneData>();
        Layer& layer =
            *job->layers.GetAt(job->layers.Add(std::make_unique<Layer>("Sheet", 0u, 0, 0)));
        for (int32_t i = 0; i < squares; ++i) {
            const int32_t x = (i % 100) * 20000;
            const int32_t y = (i / 100) * 20000;
            auto* square = new GCurve(GCurve::kTypeTyped, true);
            square->AddPoint(GPoint(x, y, kPointCorner));
            square->AddPoint(GPoint(x + 10000, y, kPointCorner));
            square->AddPoint(GPoint(x + 10000, y + 10000, kPointCorner));
            square->AddPoint(GPoint(x, y + 10000, kPointCorner));
            layer.AddCurve(square);
        }
        benchjob::SelectAll(*job);
        state.ResumeTiming();
        MakeGlueLines(*job, false);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
    DisableUndo = false;
}
BENCHMARK(BM_GlueLineSheet)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The long curve: 100,000 points counter-clockwise round a circle of 20 m radius.
constexpr int32_t kLongCurvePoints = 100000;

GIntPoint LongCurvePoint(int32_t i) {
    const double angle = 2.0 * std::numbers::pi * i / kLongCurvePoints;
    const double radius = 20e6;
    return GIntPoint(static_cast<int32_t>(std::lround(radius * std::cos(angle))),
                     static_cast<int32_t>(std::lround(radius * std::sin(angle))));
}

// The long curve, offset outward: no loops, but every segment is tested against the ones
// before it.
void BM_OffsetLongCurve(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CorvaneData>();
        Layer& layer =
            *job->layers.GetAt(job->layers.Add(std::make_unique<Layer>("Long", 0u, 0, 0)));
        auto* curve = new GCurve(GCurve::kTypeTyped, true);
        for (int32_t i = 0; i < kLongCurvePoints; ++i) {
            curve->AddPoint(GPoint(LongCurvePoint(i), kPointCorner, 0));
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

// The yardstick: Debian's Clipper offsets the same polygon by the same distance outward,
// with miters up to three offsets as ours; it also unites the result, as it always does.
void BM_ClipperOffsetLongCurve(benchmark::State& state) {
    ClipperLib::Path circle;
    circle.reserve(kLongCurvePoints);
    for (int32_t i = 0; i < kLongCurvePoints; ++i) {
        const GIntPoint p = LongCurvePoint(i);
        circle.emplace_back(p.x, p.y);
    }
    size_t points = 0;
    for (auto _ : state) {
        ClipperLib::ClipperOffset offset(3.0);
        offset.AddPath(circle, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths result;
        offset.Execute(result, 1270.0);
        points = result.empty() ? 0 : result.front().size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ClipperOffsetLongCurve)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
