// A large job in memory: 500,000 points in 5,000 closed curves of 100 points on 10 layers,
// each layer 100 nests of 5 concentric curves side by side. Selecting every curve, drawing
// every curve, and rotating every curve through TransformSelection.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DrawCurveCallback.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawingObjects.h"

namespace {

using benchjob::MakeJob;

// A device that paints nothing, so that the walk itself is measured.
class NullDC : public CDC {
public:
    int64_t lines = 0;

protected:
    void PaintLine(CPoint, CPoint) override { ++lines; }
    void PaintPolyline(const std::vector<CPoint>&) override {}
    void PaintRectangle(const CRect&) override {}
    void PaintEllipse(const CRect&) override {}
    void PaintSolidRect(const CRect&, COLORREF) override {}
    void PaintBrushRect(const CRect&, const BrushAttributes&) override {}
    void PaintFocusRect(const CRect&) override {}
    void PaintText(CPoint, const std::string&) override {}
    int32_t PaintTextInRect(const std::string&, CRect&, uint32_t) override { return 0; }
    CSize MeasureText(const std::string&) const override { return {}; }
    void PaintBitmap(CPoint, const CBitmap&) override {}
    void PaintStretchedBitmap(const CRect&, const CBitmap&) override {}
};

void BM_SelectAllCurves(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    for (auto _ : state) {
        job->DeselectAllCurves();
        benchjob::SelectAll(*job);
        benchmark::DoNotOptimize(job->GetSelectedCurveIds().size());
    }
    state.counters["curves"] = static_cast<double>(job->GetSelectedCurveIds().size());
}
BENCHMARK(BM_SelectAllCurves)->Unit(benchmark::kMillisecond);

void BM_DrawAllCurves(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    benchjob::SelectAll(*job);
    // Zoomed in to 100 micrometres a pixel, y down, so that every segment is a line of its own.
    GMatrix view;
    view.SetScale(0.01, -0.01);
    GMatrix place;
    place.SetTranslation(20, 1000);
    view.Multiply(place);
    NullDC dc;
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    for (auto _ : state) {
        for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
            DrawCurveCallback draw(&dc, job.get(), &pen, &dotted, 0, 2000.0, 2000.0, &view);
            job->layers.GetAt(l)->CurveTree->RunThrough(draw, false);
        }
    }
    state.counters["lines"] =
        static_cast<double>(dc.lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawAllCurves)->Unit(benchmark::kMillisecond);

void BM_RotateAllCurves(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    benchjob::SelectAll(*job);
    GMatrix rotation;
    rotation.SetRotation(std::numbers::pi / 6.0);
    for (auto _ : state) {
        job->TransformSelection(&rotation, true);
    }
    // The nests stay whole: 100 outer curves on each layer, the others nested inside them.
    int32_t outer = 0;
    for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
        const GCurveTree* head = job->layers.GetAt(l)->CurveTree.get();
        for (const GCurveTree* node = head->next; node != head; node = node->next) {
            ++outer;
        }
    }
    state.counters["outer"] = outer;
}
BENCHMARK(BM_RotateAllCurves)->Unit(benchmark::kMillisecond);

}  // namespace
