// The production engine: a 500,000-point job (100 closed curves of 5,000 corners, as the spool
// writer writes them) played into the output file "/dev/null" under the headless host, with the
// shipped HPGL language. Figure: points per second. The engine must never be what the operator
// waits for: a 115200-baud line carries some 800 such points a second.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchFolder.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "platform/ui/Constants.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "production/core/GSerialPort.h"
#include "production/core/Plotter.h"
#include "resources/production/ProductionResources.h"

namespace {

constexpr int32_t kCurves = 100;
constexpr int32_t kPointsPerCurve = 5000;
constexpr int64_t kPoints = int64_t{kCurves} * kPointsPerCurve;

// 100 circles of 5,000 corners in a 10 x 10 grid, 70 mm across each.
std::filesystem::path WriteJob() {
    GCurveTree tree;
    for (int32_t k = 0; k < kCurves; ++k) {
        const double cx = 40000.0 + 75000.0 * (k % 10);
        const double cy = 40000.0 + 75000.0 * (k / 10);
        auto* curve = new GCurve(GCurve::kTypeTyped, true);
        for (int32_t i = 0; i < kPointsPerCurve; ++i) {
            const double angle = 2.0 * M_PI * i / kPointsPerCurve;
            curve->AddPoint(GPoint(
                static_cast<int32_t>(std::lround(cx + 35000.0 * std::cos(angle))),
                static_cast<int32_t>(std::lround(cy + 35000.0 * std::sin(angle))), kPointCorner));
        }
        tree.AddCurve(curve, 0);
    }
    RandomGenerator15::FixTimeSeed(1u);
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    job.layerStart = "SP 1;";
    job.layerEnd = "PU;";
    if (!job.OpenJob() || !job.ProduceLayer("Contour", &tree, true, true) || !job.CloseJob()) {
        return {};
    }
    return job.GetJobPath();
}

void BM_PlayJobToOutputFile(benchmark::State& state) {
    const std::filesystem::path& folder = bench::Folder();
    ui::HeadlessHost host;
    resources::InstallProductionResources();
    WriteSetting(shared_settings::kPlotterLanguage, 1 | 256);
    // The save dialog gives a name without extension one: "/dev/null" under a name that has it.
    const std::filesystem::path output = folder / "null.hpg";
    std::filesystem::remove(output);
    std::filesystem::create_symlink("/dev/null", output);
    const std::string definitions = GetProgramDirectory() + "PlotterMenu.xml";

    const std::filesystem::path written = WriteJob();
    if (written.empty()) {
        state.SkipWithError("the job could not be written");
        return;
    }
    const std::filesystem::path job = folder / "job.tmp";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(written, job, std::filesystem::copy_options::overwrite_existing);
        host.answerNextFileDialog(output.string());
        host.answerNextMessageBox(IDYES);  // the existing output is replaced
        state.ResumeTiming();
        Plotter plotter(job.string(), definitions);
        if (!plotter.Run()) {
            state.SkipWithError(plotter.GetErrorText().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    std::filesystem::remove(written);
    GSerialPort::SetWriteToFile(false);
}
BENCHMARK(BM_PlayJobToOutputFile)->Unit(benchmark::kMillisecond);

}  // namespace
