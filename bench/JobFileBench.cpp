// Saving and opening a large job, and an undo step of the whole job: 500,000 points in 5,000
// closed curves of 100 points on 10 layers, each layer 100 nests of 5 concentric curves side
// by side. Save writes the job document atomically, load reads it into a separate job that
// then replaces the open one; an UndoAll is pushed (its scratch file written) and performed.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include <benchmark/benchmark.h>

#include "common/core/RegistrySettings.h"
#include "common/geometry/GCurve.h"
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

constexpr int32_t kLayers = 10;
constexpr int32_t kNestsPerLayer = 100;
constexpr int32_t kCurvesPerNest = 5;
constexpr int32_t kPointsPerCurve = 100;

// The benchmark's settings, job file and undo files live in a folder of its own.
class PrivateFolder {
public:
    PrivateFolder() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/velto-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            setenv("VELTO_REGISTRY", (folder_ / "registry.sqlite").c_str(), 1);
            WriteRegistryString(folder_.string(), "ScratchDisk", "Options");
        }
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

PrivateFolder& Folder() {
    static PrivateFolder folder;
    return folder;
}

GCurve* Polygon(int32_t x, int32_t y, int32_t radius) {
    auto* curve = new GCurve(GCurve::kTypeTyped, true);
    for (int32_t i = 0; i < kPointsPerCurve; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kPointsPerCurve;
        curve->AddPoint(GPoint(x + static_cast<int32_t>(std::lround(radius * std::cos(angle))),
                               y + static_cast<int32_t>(std::lround(radius * std::sin(angle))),
                               kPointCorner));
    }
    return curve;
}

std::unique_ptr<CorvaneData> MakeJob() {
    Folder();
    auto job = std::make_unique<CorvaneData>();
    for (int32_t l = 0; l < kLayers; ++l) {
        Layer& layer = *job->layers.GetAt(
            job->layers.Add(std::make_unique<Layer>("Layer " + std::to_string(l), 0, 0, 0)));
        for (int32_t n = 0; n < kNestsPerLayer; ++n) {
            const int32_t x = (n % 10) * 30000 + l * 400000;
            const int32_t y = (n / 10) * 30000;
            for (int32_t c = 0; c < kCurvesPerNest; ++c) {
                layer.AddCurve(Polygon(x, y, 12000 - 2000 * c));
            }
        }
    }
    return job;
}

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
    const std::filesystem::path path = Folder().Path() / "large.Vtj";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Save(*job, path));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveJob)->Unit(benchmark::kMillisecond);

void BM_LoadJob(benchmark::State& state) {
    std::unique_ptr<CorvaneData> job = MakeJob();
    const std::filesystem::path path = Folder().Path() / "large.Vtj";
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
