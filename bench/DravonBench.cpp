// The production engine: a 500,000-point job (100 closed curves of 5,000 corners, as the spool
// writer writes them) played into the output file "/dev/null" under the headless host, with the
// shipped HPGL language. Figure: points per second. The engine must never be what the operator
// waits for: a 115200-baud line carries some 800 such points a second. Also played with the
// pointer chosen and full compensation: the mark-compensated callback's cost without marks.
//
// The run keeps its statistics as always (every move counted, the progress window's knife
// counter lines fed); they are saved into the benchmark's folder. A further benchmark saves the
// statistics (counters, log, one row) into a database that already holds 100,000 rows: it must
// stay well below what the operator notices at the end of a run (50 ms).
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
#include "production/core/statistics/ProductionStatistic.h"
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
        plotter.GetStatistic().SetProgramFolder(folder);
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

void BM_SaveStatisticsBeside100000Rows(benchmark::State& state) {
    const std::filesystem::path folder = bench::Folder() / "statistics";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The database with its table, then 100,000 rows in one go.
        ProductionStatistic first(false, folder);
        first.Save();
    }
    DaoDatabaseHolder database;
    if (DaoOpenDatabase(database, folder / "Velto.mdb", false) != 1 ||
        !database->Execute("BEGIN") ||
        !database->Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 100000) INSERT INTO Statistics SELECT s.* FROM Statistics AS s, "
            "n") ||
        !database->Execute("COMMIT")) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    DaoCloseDatabase(database);
    ProductionStatistic statistic(false, folder);
    for (auto _ : state) {
        state.PauseTiming();
        statistic.LoadMoveCounts();
        statistic.SetPen(1);
        statistic.AddLine({0, 0}, {100000, 0}, false);
        state.ResumeTiming();
        if (!statistic.Save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveStatisticsBeside100000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
