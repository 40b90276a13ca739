// The camera's mark search on a 640 x 480 frame with one mark (a dark disc of radius 60 a
// little off the centre, with noise): what the 100 ms snapping video and the 250 ms mark test
// must keep up with. Figure: searches per second (at least 500 wanted), the reading of the
// frame from a grabber that holds it included.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "production/core/camera/Pixci.h"
#include "tests/support/FakeFrameGrabber.h"

namespace {

void BM_FindMarkOnAVideoFrame(benchmark::State& state) {
    ::CameraFrame frame = test::BlankFrame(640, 480);
    test::DrawDisc(frame, 333, 231, 60);
    test::AddNoise(frame, 6, 11);
    auto grabber = std::make_unique<test::FakeFrameGrabber>(640, 480, [&frame] { return frame; });
    std::error_code error;
    grabber->Snap(error);
    // Every snap of the search reads that one frame again.
    grabber->SetRender(nullptr);
    Pixci camera(std::move(grabber));
    camera.Open();
    int64_t found = 0;
    for (auto _ : state) {
        int32_t dx = 0;
        int32_t dy = 0;
        int32_t width = 0;
        int32_t height = 0;
        found += camera.FindMark(dx, dy, &width, &height, false, 0) == FindMarkResult::kFound;
        benchmark::DoNotOptimize(dx);
    }
    if (found != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("the mark was not found");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindMarkOnAVideoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
