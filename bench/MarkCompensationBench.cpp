// Correcting points by registration marks as full compensation does: 500,000 points spread
// over a 1 m x 0.8 m sheet, each with its own choice of the three nearest reference marks among
// 64 (an 8 x 8 grid, each found up to 0.3 mm off and the sheet turned slightly). Figure: points
// per second.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/geometry/GVector.h"
#include "production/core/marks/RegMarkArray.h"

namespace {

constexpr int32_t kPoints = 500000;
constexpr int32_t kSide = 8;

RegMarkArray SheetMarks() {
    RegMarkArray marks;
    marks.mode = RegMarkArray::kModeAffine;
    for (int32_t row = 0; row < kSide; ++row) {
        for (int32_t column = 0; column < kSide; ++column) {
            const GIntPoint nominal(1000 + column * 14000, 1000 + row * 11000);
            // Turned by about 0.3 degrees, shifted, and each mark a little off.
            const GIntPoint found(nominal.x - nominal.y / 200 + 150 + (row * 7 + column * 3) % 30,
                                  nominal.y + nominal.x / 200 - 80 + (row * 5 + column * 11) % 30);
            marks.Add(RegMark(nominal, found));
        }
    }
    return marks;
}

void BM_CorrectPointsFullCompensation(benchmark::State& state) {
    RegMarkArray marks = SheetMarks();
    std::vector<GVector> points;
    points.reserve(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) {
        points.emplace_back((int64_t{i} * 7919) % 100000, (int64_t{i} * 104729) % 80000);
    }
    int64_t checksum = 0;
    for (auto _ : state) {
        for (const GVector& point : points) {
            GVector p = point;
            marks.SelectReferenceMarks(p, 0, false);
            checksum += static_cast<int64_t>(p.x) + static_cast<int64_t>(p.y);
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_CorrectPointsFullCompensation)->Unit(benchmark::kMillisecond);

}  // namespace
