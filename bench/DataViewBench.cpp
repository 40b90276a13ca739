// The drawing view on the large job (500,000 points in 5,000 curves), fitted into 1920 x 1080
// pixels: a full repaint through the Qt host's painter into an offscreen image, and the hit
// test of a click, as the view makes it (6 pixels in the world, flattened at MinVecScreen).
#include <cstdint>
#include <memory>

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
BENCHMARK(BM_ClickHitTestLargeJob)->Unit(benchmark::kMillisecond);

}  // namespace
