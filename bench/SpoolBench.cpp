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

#include "bench/CircleJob.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/SpoolReader.h"

namespace {

using circlejob::kPoints;

// The job of smooth points.
std::unique_ptr<GCurveTree> MakeJob() {
    return circlejob::CircleGrid(50000.0, 100000.0, 40000.0, kPointBow);
}

// Adds up the points of the point records until the end record. A failed read also ends the loop
// and returns the count so far without an error, so the callers compare the result with kPoints to
// notice a job that broke off.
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
    // Fixed before the job is built, so that random draws while building and writing it start from
    // the same seed in each run.
    RandomGenerator15::FixTimeSeed(1u);
    std::unique_ptr<GCurveTree> tree = MakeJob();
    uint64_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::path path = circlejob::WriteSpoolJob(*tree);
        if (path.empty()) {
            state.SkipWithError("the job could not be written");
            return;
        }
        // The size has to be taken before the file is removed. Both steps lie inside the timed
        // loop, and the last size stands for all passes in the byte figure.
        bytes = std::filesystem::file_size(path);
        std::filesystem::remove(path);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SpoolWrite)->Unit(benchmark::kMillisecond);

void BM_SpoolReadFile(benchmark::State& state) {
    std::unique_ptr<GCurveTree> tree = MakeJob();
    std::filesystem::path path = circlejob::WriteSpoolJob(*tree);
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        SpoolReader reader;
        if (!reader.Open(path).ok() || ReadJob(reader) != kPoints) {
            state.SkipWithError("the job did not read back");
            // Leaves the loop instead of returning, so the file is still removed below.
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
    std::filesystem::path path = circlejob::WriteSpoolJob(*tree);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are in memory by now, so the file can go before the timed loop, which measures
    // reading without file access.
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
