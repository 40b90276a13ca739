// The spool file: writing a 500,000-point job (100 closed curves of 5,000 points) into the
// temporary folder with the spool writer, and reading it back record by record from the file
// and from memory. Figures: points per second and bytes per second.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/SpoolReader.h"

namespace {

constexpr int32_t kCurves = 100;
constexpr int32_t kPointsPerCurve = 5000;
constexpr int64_t kPoints = int64_t{kCurves} * kPointsPerCurve;

// 100 circles of 5,000 smooth points in a 10 x 10 grid.
std::unique_ptr<GCurveTree> MakeJob() {
    auto tree = std::make_unique<GCurveTree>();
    for (int32_t k = 0; k < kCurves; ++k) {
        const double cx = 50000.0 + 100000.0 * (k % 10);
        const double cy = 50000.0 + 100000.0 * (k / 10);
        auto* curve = new GCurve(GCurve::kTypeTyped, true);
        for (int32_t i = 0; i < kPointsPerCurve; ++i) {
            const double angle = 2.0 * M_PI * i / kPointsPerCurve;
            curve->AddPoint(GPoint(
                static_cast<int32_t>(std::lround(cx + 40000.0 * std::cos(angle))),
                static_cast<int32_t>(std::lround(cy + 40000.0 * std::sin(angle))), kPointBow));
        }
        tree->AddCurve(curve, 0);
    }
    return tree;
}

// Writes the job; the spool file's path.
std::filesystem::path WriteJob(GCurveTree& tree) {
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    job.layerStart = "SP 1;";
    job.layerEnd = "PU;";
    if (!job.OpenJob() || !job.ProduceLayer("Contour", &tree, true, true) || !job.CloseJob()) {
        return {};
    }
    return job.GetJobPath();
}

int64_t ReadJob(SpoolReader& reader) {
    SpoolRecord record;
    int64_t points = 0;
    while (reader.ReadRecord(record).ok() && record.type != spool_type::kEnd) {
        if (record.payload == SpoolPayload::points) {
            points += static_cast<int64_t>(record.points.size());
        }
    }
    return points;
}

void BM_SpoolWrite(benchmark::State& state) {
    RandomGenerator15::FixTimeSeed(1u);
    std::unique_ptr<GCurveTree> tree = MakeJob();
    uint64_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::path path = WriteJob(*tree);
        if (path.empty()) {
            state.SkipWithError("the job could not be written");
            return;
        }
        bytes = std::filesystem::file_size(path);
        std::filesystem::remove(path);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SpoolWrite)->Unit(benchmark::kMillisecond);

void BM_SpoolReadFile(benchmark::State& state) {
    std::unique_ptr<GCurveTree> tree = MakeJob();
    std::filesystem::path path = WriteJob(*tree);
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        SpoolReader reader;
        if (!reader.Open(path).ok() || ReadJob(reader) != kPoints) {
            state.SkipWithError("the job did not read back");
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SpoolReadFile)->Unit(benchmark::kMillisecond);

void BM_SpoolReadBytes(benchmark::State& state) {
    std::unique_ptr<GCurveTree> tree = MakeJob();
    std::filesystem::path path = WriteJob(*tree);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    for (auto _ : state) {
        SpoolReader reader;
        if (!reader.OpenBytes(bytes).ok() || ReadJob(reader) != kPoints) {
            state.SkipWithError("the job did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SpoolReadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
