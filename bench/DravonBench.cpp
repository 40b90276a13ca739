// The production engine: a 500,000-point job (100 closed curves of 5,000 corners, as the spool
// writer writes them) played into the output file "/dev/null" under the headless host, with the
// shipped HPGL language. Figure: points per second. The engine must never be what the operator
// waits for: a 115200-baud line carries some 800 such points a second. Also played with the
// pointer chosen and full compensation: the mark-compensated callback's cost without marks.
//
// The real job: the spool of the 20 MB R12 drawing of the DXF benchmark (bench/DxfBenchFiles.h:
// polylines, lines, arcs and circles on 20 layers), arcs kept as arcs, so the table gets "AA"
// commands, played the same way. Figures: points per second, and the table commands' bytes
// per second, also as a multiple of what a 115,200-baud line carries.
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
#include "bench/DxfBenchFiles.h"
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

// The imported 20 MB drawing, each of its layers a cutting layer of the spool file, written in
// the temporary folder; its path and points in all. Empty when it could not be written.
std::filesystem::path WriteDrawingJob(int64_t& points) {
    test::RecordingImportTarget drawing;
    DxfImport importer(drawing);
    importer.SetUnitFactor(1000.0);
    if (!importer.Import(dxfbench::Files().Get(dxfbench::Version::kR12, false, 20))) {
        return {};
    }
    RandomGenerator15::FixTimeSeed(1u);
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    job.layerStart = "SP 1;";
    job.layerEnd = "PU;";
    if (!job.OpenJob()) {
        return {};
    }
    points = 0;
    for (size_t i = 0; i < drawing.layers.size(); ++i) {
        GCurveTree* tree = drawing.layers[i].tree.get();
        if (tree == nullptr) {
            continue;
        }
        uint32_t open = 0;
        uint32_t closed = 0;
        uint32_t layerPoints = 0;
        tree->CountCurves(&open, &closed, &layerPoints);
        points += layerPoints;
        if (!job.ProduceLayer(drawing.layers[i].name, tree, i == 0,
                              i + 1 == drawing.layers.size())) {
            return {};
        }
    }
    return job.CloseJob() ? job.GetJobPath() : std::filesystem::path();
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

// The drawing's job played once into a real file (its size is the table commands' bytes), then
// into "/dev/null" for the figures.
void BM_PlayDrawingJobToOutputFile(benchmark::State& state) {
    const std::filesystem::path& folder = bench::Folder();
    ui::HeadlessHost host;
    resources::InstallProductionResources();
    WriteSetting(shared_settings::kPlotterLanguage, 1 | 256);
    WriteSetting(shared_settings::kLocator, 0);
    // A table as large as the drawing (12 m by 31 m), so that no curve is held back or clipped.
    WriteSetting(shared_settings::kPlotterWidth, 12500000);
    WriteSetting(shared_settings::kPlotterHeight, 32000000);
    const std::string definitions = GetProgramDirectory() + "PlotterMenu.xml";
    int64_t points = 0;
    const std::filesystem::path written = WriteDrawingJob(points);
    if (written.empty()) {
        state.SkipWithError("the job could not be written");
        return;
    }
    const std::filesystem::path job = folder / "drawing-job.tmp";
    auto play = [&](const std::filesystem::path& output) {
        std::filesystem::copy_file(written, job, std::filesystem::copy_options::overwrite_existing);
        host.answerNextFileDialog(output.string());
        host.answerNextMessageBox(IDYES);  // an existing output is replaced
        return job;
    };
    const std::filesystem::path commands = folder / "drawing.hpg";
    {
        Plotter plotter(play(commands).string(), definitions);
        plotter.GetStatistic().SetProgramFolder(folder);
        if (!plotter.Run()) {
            state.SkipWithError(plotter.GetErrorText().c_str());
            return;
        }
    }
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(commands));
    std::filesystem::remove(commands);
    const std::filesystem::path output = folder / "drawing-null.hpg";
    std::filesystem::remove(output);
    std::filesystem::create_symlink("/dev/null", output);
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path path = play(output);
        state.ResumeTiming();
        Plotter plotter(path.string(), definitions);
        plotter.GetStatistic().SetProgramFolder(folder);
        if (!plotter.Run()) {
            state.SkipWithError(plotter.GetErrorText().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
    state.SetBytesProcessed(state.iterations() * bytes);
    // 115,200 baud: ten bits a byte with start and stop bit.
    constexpr double kLineBytesPerSecond = 11520.0;
    state.counters["times_line"] =
        benchmark::Counter(static_cast<double>(state.iterations() * bytes) / kLineBytesPerSecond,
                           benchmark::Counter::kIsRate);
    state.counters["command_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(written);
    GSerialPort::SetWriteToFile(false);
}
BENCHMARK(BM_PlayDrawingJobToOutputFile)->Unit(benchmark::kMillisecond);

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
