// Decoding a barcode: the 12 profiles of 640 values of one capture, rendered from the code
// "JOB001CARDB712" with noise, decoded to its text. The barcode search wants at least 5,000
// decodes a second; the capture's head moves, not the decoding, are what the operator waits for.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "editor/barcode/BarcodeDecoder.h"
#include "tests/editor/barcode/BarcodeProfiles.h"

namespace {

void BM_DecodeBarcode(benchmark::State& state) {
    const std::vector<std::vector<int32_t>> rows = barcodetest::RenderProfiles("JOB001CARDB712");
    int64_t decoded = 0;
    for (auto _ : state) {
        DecodedBarcode code;
        decoded += DecodeBarcode(rows, 640, 12, code) ? 1 : 0;
        benchmark::DoNotOptimize(code);
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    state.counters["decodes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeBarcode);

}  // namespace
