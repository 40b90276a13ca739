// Flattening throughput of the segment walk: output points per second for curves of cubic
// Bezier segments, three-point arcs, smooth runs and plain corners.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"

namespace {

// Counts the stream and folds it into a sum, so that nothing is optimised away.
class CountingCallback : public GCurveCallback {
public:
    CountingCallback(double segLengthValue, double toleranceValue)
        : GCurveCallback(false, segLengthValue, toleranceValue, nullptr) {}

    bool Point(const GVector& p, int32_t kind) override {
        ++points;
        sum += p.x + p.y;
        current = p;
        return true;
    }

    int64_t points = 0;
    double sum = 0.0;
};

// A closed wavy band of `segments` cubics, each 20 mm long with controls 8 mm off the line.
std::unique_ptr<GCurve> CubicCurve(int32_t segments) {
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
    for (int32_t k = 0; k < segments; ++k) {
        const int32_t x = k * 20000;
        const int32_t side = (k % 2 == 0) ? 8000 : -8000;
        curve->AddPoint(GPoint(x, 0, kPointCorner));
        curve->AddPoint(GPoint(x + 5000, side, kPointBezier));
        curve->AddPoint(GPoint(x + 15000, -side, kPointBezier));
    }
    curve->AddPoint(GPoint(segments * 20000, 0, kPointCorner));
    return curve;
}

// A closed chain of `segments` half circles of radius 10 mm, each a corner and an arc middle.
std::unique_ptr<GCurve> ArcCurve(int32_t segments) {
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
    for (int32_t k = 0; k < segments; ++k) {
        const int32_t x = k * 20000;
        curve->AddPoint(GPoint(x, 0, kPointCorner));
        curve->AddPoint(GPoint(x + 10000, (k % 2 == 0) ? 10000 : -10000, kPointArc));
    }
    curve->AddPoint(GPoint(segments * 20000, 0, kPointCorner));
    return curve;
}

// A closed polygon of `points` corners on a circle.
std::unique_ptr<GCurve> CornerCurve(int32_t points) {
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
    for (int32_t k = 0; k < points; ++k) {
        const double a = 2.0 * std::numbers::pi * k / points;
        curve->AddPoint(GPoint(static_cast<int32_t>(std::lround(1e6 * std::cos(a))),
                               static_cast<int32_t>(std::lround(1e6 * std::sin(a))), kPointCorner));
    }
    return curve;
}

// A closed wavy ring of `points` points on a circle of radius 1 m with a 2 % ripple: every
// `period`-th point a corner, the others smooth (Bow) points fitted by the interpolation.
std::unique_ptr<GCurve> SmoothRing(int32_t points, int32_t period) {
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
    for (int32_t k = 0; k < points; ++k) {
        const double a = 2.0 * std::numbers::pi * k / points;
        const double r = 1e6 * (1.0 + 0.02 * std::sin(40.0 * a));
        const int32_t type = (k % period == 0) ? kPointCorner : kPointBow;
        curve->AddPoint(GPoint(static_cast<int32_t>(std::lround(r * std::cos(a))),
                               static_cast<int32_t>(std::lround(r * std::sin(a))), type));
    }
    return curve;
}

void Walk(benchmark::State& state, const GCurve& curve, double segLength, double tolerance) {
    int64_t total = 0;
    for (auto _ : state) {
        CountingCallback callback(segLength, tolerance);
        curve.RunThroughSegments(false, callback);
        benchmark::DoNotOptimize(callback.sum);
        total += callback.points;
    }
    state.SetItemsProcessed(total);
    state.counters["points_per_walk"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}

// Segment length and tolerance as the production output uses them for fine curves (10 um)
// and as the nesting copies do (1 um).
void BM_FlattenCubics(benchmark::State& state) {
    const auto curve = CubicCurve(10000);
    const double fine = static_cast<double>(state.range(0));
    Walk(state, *curve, fine, fine);
}
BENCHMARK(BM_FlattenCubics)->Arg(10)->Arg(1);

void BM_FlattenArcs(benchmark::State& state) {
    const auto curve = ArcCurve(10000);
    const double fine = static_cast<double>(state.range(0));
    Walk(state, *curve, fine, fine);
}
BENCHMARK(BM_FlattenArcs)->Arg(10)->Arg(1);

// Runs of 20 smooth points between corners, the common shape of imported outlines.
void BM_FlattenSmoothRuns(benchmark::State& state) {
    const auto curve = SmoothRing(100000, 21);
    const double fine = static_cast<double>(state.range(0));
    Walk(state, *curve, fine, fine);
}
BENCHMARK(BM_FlattenSmoothRuns)->Arg(10)->Arg(1);

void BM_WalkCorners(benchmark::State& state) {
    const auto curve = CornerCurve(300000);
    Walk(state, *curve, 500.0, 1000.0);
}
BENCHMARK(BM_WalkCorners);

}  // namespace
