// The editing commands on the large job (500,000 points in 5,000 closed curves, all selected):
// Rotate through TransformSelection, Copy Layer with Curves, and deleting one point from each
// of 1,000 curves with an undo file each.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/core/PersistentInt.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Undo.h"

namespace {

using benchjob::MakeJob;

// The line the first point of every outer curve is moved to, so that one rectangle holds one
// point of each of the 1,000 outer curves and no other point.
constexpr int32_t kMarkLine = -1000000;

class MarkOuterCurves : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        if (depth == 0) {
            GPoint first = node->curve->GetPoint(0);
            first.y = kMarkLine;
            node->curve->SetPoint(0, first);
            ++marked;
        }
        return true;
    }
    int32_t marked = 0;
};

void BM_RotateCommand(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
    PersistentInt(0, "RotateAngle", "Edit").SetValue(30000, true);
    PersistentInt(0, "RotateCenter", "Edit").SetValue(1, true);
    for (auto _ : state) {
        job->Rotate(false);
    }
}
BENCHMARK(BM_RotateCommand)->Unit(benchmark::kMillisecond);

void BM_CopyLayersWithCurves(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
    for (auto _ : state) {
        job->CopyLayers(true);
        state.PauseTiming();
        PerformUndo(false);  // the copies go again
        state.ResumeTiming();
    }
    state.counters["layers"] = job->layers.GetSize();
}
BENCHMARK(BM_CopyLayersWithCurves)->Unit(benchmark::kMillisecond);

void BM_DeleteOnePointOfThousandCurves(benchmark::State& state) {
    int32_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CorvaneData> job = benchjob::MakeSelectedJob();
        MarkOuterCurves mark;
        for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
            job->layers.GetAt(l)->CurveTree->RunThrough(mark, false);
        }
        ClearUndo();
        state.ResumeTiming();
        deleted = job->DeletePoints(GRect(-10000000, kMarkLine, 10000000, kMarkLine), false);
        state.PauseTiming();
        state.counters["undo files"] = static_cast<double>(UndoCount());
        ClearUndo();
        job.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = deleted;
}
BENCHMARK(BM_DeleteOnePointOfThousandCurves)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
