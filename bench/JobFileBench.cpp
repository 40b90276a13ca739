// Saving and opening a large job, and an undo step of the whole job: 500,000 points in 5,000
// closed curves of 100 points on 10 layers, each layer 100 nests of 5 concentric curves side
// by side. Save writes the job document atomically, load reads it into a separate job that
// then replaces the open one; an UndoAll is pushed (its scratch file written) and performed.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/JobFile.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoScratch.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorStream.h"
#include "platform/files/InputFile.h"
#include "platform/ui/CArchive.h"
#include "resources/editor/EditorIds.h"

namespace {

using benchjob::MakeJob;

bool Save(const CorvaneData& job, const std::filesystem::path& path) {
    std::error_code error;
    return WriteFileAtomically(
        path,
        [&](std::ostream& out) {
            CArchive archive(out, path.string());
            WriteJob(archive, job, JobForm::Normal);
            archive.Flush();
            return true;
        },
        error);
}

JobReadStatus Load(CorvaneData& job, const std::filesystem::path& path) {
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    DescriptorInputBuffer buffer(file.Get());
    std::istream in(&buffer);
    CArchive archive(in, path.string());
    return ReadJob(archive, job, JobForm::Normal);
}

void BM_SaveJob(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    const std::filesystem::path path = bench::Folder() / "large.Vtj";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Save(*job, path));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveJob)->Unit(benchmark::kMillisecond);

void BM_LoadJob(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    const std::filesystem::path path = bench::Folder() / "large.Vtj";
    Save(*job, path);
    for (auto _ : state) {
        const JobReadStatus status = Load(*job, path);
        if (status.outcome != JobReadOutcome::Complete) {
            state.SkipWithError("the job did not read back");
        }
    }
}
BENCHMARK(BM_LoadJob)->Unit(benchmark::kMillisecond);

void BM_UndoAllPush(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    for (auto _ : state) {
        AddUndo(std::make_unique<UndoAll>(job.get(), editor_ids::kCmdRemoveCurves));
        state.PauseTiming();
        ClearUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoAllPush)->Unit(benchmark::kMillisecond);

void BM_UndoAllPerform(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    for (auto _ : state) {
        state.PauseTiming();
        AddUndo(std::make_unique<UndoAll>(job.get(), editor_ids::kCmdRemoveCurves));
        state.ResumeTiming();
        PerformUndo(false);
    }
}
BENCHMARK(BM_UndoAllPerform)->Unit(benchmark::kMillisecond);

}  // namespace
