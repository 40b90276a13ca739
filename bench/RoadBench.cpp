// The whole road from drawing to spool file: a 20 MB DXF drawing (bench/DxfBenchFiles.h) through
// the import command into a job whose 20 layers carry a knife tool, then the production manager
// without its dialog, which orders every layer's curves for travel, writes the spool file and
// hands it to a stand-in production program that only takes it. Everything happens in the
// benchmark's private folder. The time of each stage is reported beside the whole, and the
// wait for the production program's end on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/DxfBenchFiles.h"
#include "bench/VisitCounter.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/geometry/Travel.h"
#include "common/geometry/TravelPlan.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Layer.h"
#include "editor/import/ImportCommand.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/options/ProductionProgram.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wide enough for the whole drawing, so that the job is never cut into table lengths.
constexpr int32_t kTableSize = 200000000;

// A production program that takes the spool file and ends: the file is moved beside it.
std::string WriteStandInProgram(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path program = folder / "Dravon";
    std::ofstream(program) << "#!/bin/sh\n"
                              "here=$(dirname \"$0\")\n"
                              "if [ -f \"$1\" ]; then mv -f \"$1\" \"$here/job.spool\"; fi\n";
    fs::permissions(program, fs::perms::owner_all);
    return folder.string() + "/";
}

// A job of 20 layers named as the drawing's, each cut with the knife.
std::unique_ptr<CorvaneData> MakeToolJob() {
    auto job = std::make_unique<CorvaneData>(GetProgramDirectory() + "PlotterMenu.xml");
    job->PlotterWidth = kTableSize;
    job->PlotterHeight = kTableSize;
    job->importUnit = 1000.0;  // the drawing is in millimetres
    auto knife = std::make_unique<Tool>("Knife", "", "", "", "");
    job->tools.insert(job->tools.end() - 1, std::move(knife));
    for (int32_t l = 0; l < dxfbench::kLayers; ++l) {
        const int32_t index =
            job->layers.Add(std::make_unique<Layer>(dxfbench::LayerName(l), 0x0000FF, 0, 0));
        job->layers.GetAt(index)->Tool = "Knife";
    }
    return job;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_Road(benchmark::State& state, dxfbench::Version version) {
    const fs::path& drawing = dxfbench::Files().Get(version, false, 20);
    const fs::path folder = bench::Folder() / "road";
    const std::string programFolder = WriteStandInProgram(folder / "program");
    resources::InstallEditorResources();
    ui::HeadlessHost host;
    WriteRegistryString(folder.string(), "ScratchDisk", "Options");
    WriteRegistryString(drawing.parent_path().string(), "Import", "Directory");
    InstallImportCommand();
    RandomGenerator15::FixTimeSeed(1u);

    double importSeconds = 0.0;
    double produceSeconds = 0.0;
    int64_t layersWithCurves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CorvaneData> job = MakeToolJob();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        RunImportCommand(*job, import_kinds::kDxf, drawing);
        const Clock::time_point imported = Clock::now();
        if (!ProdDlg::Produce(job.get(), true, false, programFolder)) {
            const std::string shown =
                host.messageBoxes().empty() ? "" : ": " + host.messageBoxes().back().text;
            state.SkipWithError(("the production run failed" + shown).c_str());
            break;
        }
        const Clock::time_point produced = Clock::now();
        importSeconds += Seconds(imported - start);
        produceSeconds += Seconds(produced - imported);
        state.PauseTiming();
        layersWithCurves = 0;
        for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
            layersWithCurves += job->layers.GetAt(l)->HasCurves() ? 1 : 0;
        }
        job.reset();
        state.ResumeTiming();
    }
    const fs::path spool = folder / "program" / "job.spool";
    if (!state.error_occurred() && (layersWithCurves != dxfbench::kLayers || !fs::exists(spool))) {
        state.SkipWithError("the drawing did not reach the spool file on every layer");
    }
    const double runs = static_cast<double>(state.iterations());
    if (runs > 0) {
        state.counters["import_s"] = importSeconds / runs;
        state.counters["produce_s"] = produceSeconds / runs;
        state.counters["whole_s"] = (importSeconds + produceSeconds) / runs;
    }
    if (fs::exists(spool)) {
        state.counters["spool_MB"] = static_cast<double>(fs::file_size(spool)) / (1 << 20);
    }
    dxfbench::SetBytesOfFile(state, drawing);
    RandomGenerator15::FixTimeSeed(std::nullopt);
}

// The travel-order walk alone, children first as the spool writer walks, over every layer of
// the imported job: the stage of the production run that orders the curves.
// workers: the threads ordering blocks (0: one per core). planned: every layer's levels
// ordered in one batch ahead of the walks, as the production run does.
void BM_RoadTravelWalk(benchmark::State& state, dxfbench::Version version, int32_t workers,
                       bool planned = false) {
    const fs::path& drawing = dxfbench::Files().Get(version, false, 20);
    resources::InstallEditorResources();
    ui::HeadlessHost host;
    WriteRegistryString((bench::Folder() / "road").string(), "ScratchDisk", "Options");
    InstallImportCommand();
    std::unique_ptr<CorvaneData> job = MakeToolJob();
    RunImportCommand(*job, import_kinds::kDxf, drawing);
    RandomGenerator15::FixTimeSeed(1u);
    Travel::SetWorkerCount(workers > 0 ? std::optional<int32_t>(workers) : std::nullopt);

    VisitCounter counter;
    for (auto _ : state) {
        counter.visits = 0;
        std::optional<TravelPlan> plan;
        if (planned) {
            plan.emplace();
            for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
                plan->AddTree(job->layers.GetAt(l)->CurveTree.get());
            }
            plan->Start();
        }
        for (int32_t l = 0; l < job->layers.GetSize(); ++l) {
            if (GCurveTree* tree = job->layers.GetAt(l)->CurveTree.get()) {
                tree->RunThroughTravelOrder(counter, true, 0, plan ? &*plan : nullptr);
            }
        }
    }
    state.counters["curves"] = static_cast<double>(counter.visits);
    Travel::SetWorkerCount(std::nullopt);
    RandomGenerator15::FixTimeSeed(std::nullopt);
}

// The production manager's wait alone: the stand-in production program, which ends at once,
// started and waited for as the production run starts it. What is left beyond starting a
// shell is the time the caller takes to notice the end.
void BM_WaitForProductionProgram(benchmark::State& state) {
    const fs::path folder = bench::Folder() / "road-wait";
    const std::string programFolder = WriteStandInProgram(folder / "program");
    const std::string noJob = (folder / "no-job.spool").string();
    resources::InstallEditorResources();
    ui::HeadlessHost host;
    for (auto _ : state) {
        if (!StartProductionProgram(programFolder, {noJob}, true)) {
            state.SkipWithError("the stand-in production program did not start");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_WaitForProductionProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Road, r12_lf_20mb, dxfbench::Version::kR12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Road, r2000_lf_20mb, dxfbench::Version::kR2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoadTravelWalk, r12_lf_20mb, dxfbench::Version::kR12, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoadTravelWalk, r12_lf_20mb_one_thread, dxfbench::Version::kR12, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoadTravelWalk, r12_lf_20mb_planned, dxfbench::Version::kR12, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
