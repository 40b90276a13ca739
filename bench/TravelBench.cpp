// The travel optimiser on the curves of one tree level: its time, and the pen-up travel it
// leaves compared with the input order and with a greedy nearest-neighbour order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/VisitCounter.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/geometry/Travel.h"
#include "common/geometry/TravelPlan.h"

namespace {

constexpr int32_t kField = 1000000;  // one metre square
constexpr int32_t kBlockSize = 100;  // as the tree walk uses it

struct Curves {
    std::vector<GIntPoint> starts;
    std::vector<GIntPoint> ends;
};

// Short open cuts at random places. In ring order a level is sorted by left edge, as a tree
// keeps it; otherwise the order is random.
Curves MakeCurves(int64_t count, bool ringOrder) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int32_t> position(0, kField);
    std::uniform_int_distribution<int32_t> offset(-5000, 5000);
    Curves curves;
    for (int64_t i = 0; i < count; ++i) {
        const GIntPoint start(position(random), position(random));
        curves.starts.push_back(start);
        curves.ends.emplace_back(start.x + offset(random), start.y + offset(random));
    }
    if (ringOrder) {
        std::vector<int32_t> byLeft(count);
        std::iota(byLeft.begin(), byLeft.end(), 0);
        std::stable_sort(byLeft.begin(), byLeft.end(), [&](int32_t a, int32_t b) {
            const int32_t leftA = std::min(curves.starts[a].x, curves.ends[a].x);
            const int32_t leftB = std::min(curves.starts[b].x, curves.ends[b].x);
            return leftA < leftB;
        });
        Curves sorted;
        for (int32_t k : byLeft) {
            sorted.starts.push_back(curves.starts[k]);
            sorted.ends.push_back(curves.ends[k]);
        }
        return sorted;
    }
    return curves;
}

double Length(const Curves& curves, const std::vector<int32_t>& order) {
    double length = 0.0;
    for (size_t k = 1; k < order.size(); ++k) {
        const GIntPoint& from = curves.ends[order[k - 1]];
        const GIntPoint& to = curves.starts[order[k]];
        length +=
            std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
    }
    return length;
}

// From the first curve on, always to the nearest start not visited yet.
std::vector<int32_t> GreedyOrder(const Curves& curves) {
    const size_t count = curves.starts.size();
    std::vector<int32_t> order;
    std::vector<bool> visited(count, false);
    size_t current = 0;
    for (size_t step = 0; step < count; ++step) {
        order.push_back(static_cast<int32_t>(current));
        visited[current] = true;
        double best = 1e300;
        size_t nearest = current;
        for (size_t k = 0; k < count; ++k) {
            if (visited[k]) {
                continue;
            }
            const double dx = static_cast<double>(curves.starts[k].x) - curves.ends[current].x;
            const double dy = static_cast<double>(curves.starts[k].y) - curves.ends[current].y;
            const double d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                nearest = k;
            }
        }
        current = nearest;
    }
    return order;
}

void BM_Travel(benchmark::State& state) {
    RandomGenerator15::FixTimeSeed(1);
    const Curves curves = MakeCurves(state.range(0), state.range(1) != 0);
    std::vector<int32_t> order(curves.starts.size());
    for (auto _ : state) {
        Travel travel(curves.starts.data(), curves.ends.data(), order.data(),
                      static_cast<int32_t>(order.size()));
        travel.Optimize(kBlockSize);
        benchmark::DoNotOptimize(order.data());
    }
    std::vector<int32_t> input(order.size());
    std::iota(input.begin(), input.end(), 0);
    const double optimised = Length(curves, order);
    const double inputLength = Length(curves, input);
    const double greedy = Length(curves, GreedyOrder(curves));
    state.counters["travel_m"] = optimised / 1e6;
    state.counters["input_m"] = inputLength / 1e6;
    state.counters["greedy_m"] = greedy / 1e6;
    state.counters["vs_input"] = optimised / inputLength;
    state.counters["vs_greedy"] = optimised / greedy;
    RandomGenerator15::FixTimeSeed(std::nullopt);
}

// The children-first travel-order walk of 20 layers of 5,000 short cuts, each level ordered as
// the walk enters it (0) or all of them planned ahead in one batch (1), as the spool writer
// walks a job.
void BM_TravelWalk(benchmark::State& state) {
    RandomGenerator15::FixTimeSeed(1);
    constexpr int32_t kLayers = 20;
    std::vector<std::unique_ptr<GCurveTree>> layers;
    for (int32_t l = 0; l < kLayers; ++l) {
        const Curves curves = MakeCurves(5000, false);
        layers.push_back(std::make_unique<GCurveTree>());
        for (size_t k = 0; k < curves.starts.size(); ++k) {
            auto* curve = new GCurve(GCurve::kTypeTyped, false);
            curve->AddPoint(GPoint(curves.starts[k], kPointCorner));
            curve->AddPoint(GPoint(curves.ends[k], kPointCorner));
            layers.back()->AddCurve(curve, 0);
        }
    }
    VisitCounter counter;
    for (auto _ : state) {
        std::optional<TravelPlan> plan;
        if (state.range(0) != 0) {
            plan.emplace();
            for (const auto& layer : layers) {
                plan->AddTree(layer.get());
            }
            plan->Start();
        }
        for (const auto& layer : layers) {
            layer->RunThroughTravelOrder(counter, true, 0, plan ? &*plan : nullptr);
        }
    }
    state.counters["curves"] = static_cast<double>(counter.visits) / state.iterations();
    RandomGenerator15::FixTimeSeed(std::nullopt);
}

}  // namespace

// Arguments: number of curves, and 1 for ring order (sorted by left edge), 0 for random order.
BENCHMARK(BM_Travel)->ArgsProduct({{100, 1000, 5000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TravelWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
