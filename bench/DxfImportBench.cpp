// Reading DXF drawings: our reader against Debian's dxflib, parse only against parse only, on
// the same generated files in the same run (bench/DxfBenchFiles.h), and our full import into
// nested layer trees, also as the drawing grows.
#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/DxfBenchFiles.h"
#include "editor/import/DxfImport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace {

using dxfbench::Files;
using dxfbench::Version;

// dxflib's reading, counted and dropped.
class CountingAdapter : public DL_CreationAdapter {
public:
    void addLayer(const DL_LayerData&) override { ++count; }
    void addLine(const DL_LineData&) override { ++count; }
    void addArc(const DL_ArcData&) override { ++count; }
    void addCircle(const DL_CircleData&) override { ++count; }
    void addEllipse(const DL_EllipseData&) override { ++count; }
    void addPolyline(const DL_PolylineData&) override { ++count; }
    void addVertex(const DL_VertexData&) override { ++count; }
    void addSpline(const DL_SplineData&) override { ++count; }
    void addControlPoint(const DL_ControlPointData&) override { ++count; }
    void addKnot(const DL_KnotData&) override { ++count; }

    uint64_t count = 0;
};

void BM_DxfImportParse(benchmark::State& state, Version version, bool crlf) {
    dxfbench::RunDxfImportParse(state, Files().Get(version, crlf, state.range(0)));
}

void BM_DxflibParse(benchmark::State& state, Version version, bool crlf) {
    const std::filesystem::path& path = Files().Get(version, crlf, state.range(0));
    for (auto _ : state) {
        CountingAdapter adapter;
        DL_Dxf reader;
        reader.in(path.string(), &adapter);
        benchmark::DoNotOptimize(adapter.count);
    }
    dxfbench::SetBytesOfFile(state, path);
}

void BM_DxfImportIntoLayerTrees(benchmark::State& state, Version version, bool crlf) {
    const std::filesystem::path& path = Files().Get(version, crlf, state.range(0));
    uint64_t curves = 0;
    for (auto _ : state) {
        test::RecordingImportTarget target;
        DxfImport importer(target);
        importer.SetUnitFactor(1000.0);
        importer.Import(path);
        curves = target.curvesAdded;
        state.PauseTiming();  // taking the trees down is not part of the import
        target.layers.clear();
        state.ResumeTiming();
    }
    state.counters["curves"] = static_cast<double>(curves);
    dxfbench::SetBytesOfFile(state, path);
}

// What the import command does to the curves after the reader, with the job's default
// settings: ends within 100 micrometres joined, contours oriented outside against inside.
void BM_DxfImportCleanUp(benchmark::State& state, Version version, bool crlf) {
    const std::filesystem::path& path = Files().Get(version, crlf, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        test::RecordingImportTarget target;
        DxfImport importer(target);
        importer.SetUnitFactor(1000.0);
        importer.Import(path);
        state.ResumeTiming();
        for (test::RecordedLayer& layer : target.layers) {
            if (layer.tree != nullptr) {
                layer.tree->ConnectCurves(100);
                layer.tree->OrientContours(0, true);
            }
        }
        state.PauseTiming();
        target.layers.clear();
        state.ResumeTiming();
    }
}

// The import into layer trees as the drawing grows, 20 MiB up to 1.2 GiB: the rate (bytes
// per second of the program's own time, so that a busy machine blurs it less) should stay the
// same at every size. Above 20 MiB the files take minutes to make
// and the import gigabytes of memory, so those sizes run only when the environment variable
// VELTO_BENCH_IMPORT_GROWTH is 1.
void BM_DxfImportGrowth(benchmark::State& state) {
    const std::filesystem::path& path = Files().Get(Version::kR12, false, state.range(0));
    for (auto _ : state) {
        test::RecordingImportTarget target;
        DxfImport importer(target);
        importer.SetUnitFactor(1000.0);
        importer.Import(path);
        state.PauseTiming();
        target.layers.clear();
        state.ResumeTiming();
    }
    dxfbench::SetBytesOfFile(state, path);
}

const bool kGrowthRegistered = [] {
    benchmark::internal::Benchmark* growth =
        benchmark::RegisterBenchmark("BM_DxfImportGrowth/r12_lf", BM_DxfImportGrowth)->Arg(20);
    const char* large = std::getenv("VELTO_BENCH_IMPORT_GROWTH");
    if (large != nullptr && std::string(large) == "1") {
        growth->Arg(80)->Arg(320)->Arg(640)->Arg(1229);
    }
    growth->Unit(benchmark::kMillisecond);
    return true;
}();

#define VELTO_DXF_BENCH(function, label, version, crlf) \
    BENCHMARK_CAPTURE(function, label, version, crlf)   \
        ->Arg(1)                                        \
        ->Arg(20)                                       \
        ->Unit(benchmark::kMillisecond)

VELTO_DXF_BENCH(BM_DxfImportParse, r12_lf, Version::kR12, false);
VELTO_DXF_BENCH(BM_DxflibParse, r12_lf, Version::kR12, false);
VELTO_DXF_BENCH(BM_DxfImportParse, r12_crlf, Version::kR12, true);
VELTO_DXF_BENCH(BM_DxflibParse, r12_crlf, Version::kR12, true);
VELTO_DXF_BENCH(BM_DxfImportParse, r2000_lf, Version::kR2000, false);
VELTO_DXF_BENCH(BM_DxflibParse, r2000_lf, Version::kR2000, false);
VELTO_DXF_BENCH(BM_DxfImportParse, r2000_crlf, Version::kR2000, true);
VELTO_DXF_BENCH(BM_DxflibParse, r2000_crlf, Version::kR2000, true);
VELTO_DXF_BENCH(BM_DxfImportIntoLayerTrees, r12_lf, Version::kR12, false);
VELTO_DXF_BENCH(BM_DxfImportIntoLayerTrees, r2000_lf, Version::kR2000, false);
VELTO_DXF_BENCH(BM_DxfImportIntoLayerTrees, r2000_crlf, Version::kR2000, true);
VELTO_DXF_BENCH(BM_DxfImportCleanUp, r12_lf, Version::kR12, false);
VELTO_DXF_BENCH(BM_DxfImportCleanUp, r2000_lf, Version::kR2000, false);

}  // namespace
