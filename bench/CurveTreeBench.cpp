// Inserting closed curves into a curve tree: side by side (a sheet of labels) and nested
// (concentric contours), with and without the sibling index.
#include <cstdint>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GPoint.h"

namespace {

GCurve* Square(int32_t left, int32_t bottom, int32_t size) {
    GCurve* curve = new GCurve(GCurve::kTypeTyped, true);
    curve->AddPoint(GPoint(left, bottom, kPointCorner));
    curve->AddPoint(GPoint(left + size, bottom, kPointCorner));
    curve->AddPoint(GPoint(left + size, bottom + size, kPointCorner));
    curve->AddPoint(GPoint(left, bottom + size, kPointCorner));
    return curve;
}

// Labels on a sheet, 200 to a row, row after row.
std::vector<GCurve*> SideBySide(int64_t count) {
    std::vector<GCurve*> curves;
    for (int64_t i = 0; i < count; ++i) {
        const int32_t column = static_cast<int32_t>(i % 200);
        const int32_t row = static_cast<int32_t>(i / 200);
        curves.push_back(Square(column * 10000, row * 10000, 8000));
    }
    return curves;
}

// Concentric squares, innermost first or outermost first.
std::vector<GCurve*> Nested(int64_t count, bool innermostFirst) {
    std::vector<GCurve*> curves;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t level = innermostFirst ? i : count - 1 - i;
        const int32_t corner = static_cast<int32_t>(-100 * level);
        curves.push_back(Square(corner, corner, static_cast<int32_t>(200 * level + 100)));
    }
    return curves;
}

void Insert(benchmark::State& state, std::vector<GCurve*> (*make)(int64_t), bool indexed) {
    GCurveTree::SetSiblingIndexThreshold(indexed ? 32 : std::numeric_limits<uint32_t>::max());
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GCurve*> curves = make(state.range(0));
        auto* head = new GCurveTree;
        state.ResumeTiming();
        for (GCurve* curve : curves) {
            head->AddCurve(curve, 0);
        }
        state.PauseTiming();
        delete head;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    GCurveTree::SetSiblingIndexThreshold(32);
}

void BM_InsertSideBySide(benchmark::State& state) {
    Insert(state, SideBySide, true);
}
void BM_InsertSideBySidePlainWalk(benchmark::State& state) {
    Insert(state, SideBySide, false);
}
void BM_InsertNestedInnermostFirst(benchmark::State& state) {
    Insert(
        state, [](int64_t n) { return Nested(n, true); }, true);
}
void BM_InsertNestedOutermostFirst(benchmark::State& state) {
    Insert(
        state, [](int64_t n) { return Nested(n, false); }, true);
}

}  // namespace

BENCHMARK(BM_InsertSideBySide)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// Without the sibling index every insertion walks the whole ring (50000 takes most of a
// minute, so it is left out here).
BENCHMARK(BM_InsertSideBySidePlainWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNestedInnermostFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
// Each curve descends through every level before it: the work grows with the square of the
// depth, as the nesting rule asks for one test per level.
BENCHMARK(BM_InsertNestedOutermostFirst)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
