// The production engine: a 500,000-point job (100 closed curves of 5,000 corners, as the spool
// writer writes them) played into the output file "/dev/null" under the headless host, with the
// shipped HPGL language. Figure: points per second. The engine must never be what the operator
// waits for: a 115200-baud line carries some 800 such points a second. Also played with the
// pointer chosen and full compensation: the mark-compensated callback's cost without marks.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchFolder.h"
#include "bench/CircleJob.h"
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

using circlejob::kPoints;

// The job of corner points, 70 mm across each, as the spool writer writes it.
std::filesystem::path WriteJob() {
    std::unique_ptr<GCurveTree> tree =
        circlejob::CircleGrid(40000.0, 75000.0, 35000.0, kPointCorner);
    RandomGenerator15::FixTimeSeed(1u);
    return circlejob::WriteSpoolJob(*tree);
}

// locator: the installation's locator; with the pointer and the job's full compensation every
// pass is played by the mark-compensated callback.
void PlayJob(benchmark::State& state, int32_t locator) {
    const std::filesystem::path& folder = bench::Folder();
    ui::HeadlessHost host;
    resources::InstallProductionResources();
    WriteSetting(shared_settings::kPlotterLanguage, 1 | 256);
    WriteSetting(shared_settings::kLocator, locator);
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
void BM_PlayJobToOutputFile(benchmark::State& state) {
    PlayJob(state, 0);
}
BENCHMARK(BM_PlayJobToOutputFile)->Unit(benchmark::kMillisecond);

void BM_PlayJobWithThePointer(benchmark::State& state) {
    PlayJob(state, 1);
}
BENCHMARK(BM_PlayJobWithThePointer)->Unit(benchmark::kMillisecond);

}  // namespace
