#pragma once

// The large job of the job benchmarks: 500,000 points in 5,000 closed curves of 100 points on
// 10 layers, each layer 100 nests of 5 concentric curves side by side, made in the benchmark's
// private folder (bench/BenchFolder.h).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "bench/BenchFolder.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"

namespace benchjob {

constexpr int32_t kLayers = 10;
constexpr int32_t kNestsPerLayer = 100;
constexpr int32_t kCurvesPerNest = 5;
constexpr int32_t kPointsPerCurve = 100;

// A closed 100-gon of corner points around (x, y).
inline GCurve* Polygon(int32_t x, int32_t y, int32_t radius) {
    auto* curve = new GCurve(GCurve::kTypeTyped, true);
    for (int32_t i = 0; i < kPointsPerCurve; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kPointsPerCurve;
        curve->AddPoint(GPoint(x + static_cast<int32_t>(std::lround(radius * std::cos(angle))),
                               y + static_cast<int32_t>(std::lround(radius * std::sin(angle))),
                               kPointCorner));
    }
    return curve;
}

inline std::unique_ptr<CorvaneData> MakeJob() {
    bench::Folder();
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

// Selects every curve of every layer, as the editing commands expect before they run.
inline void SelectAll(CorvaneData& job) {
    class SelectEverything : public GRunThroughCallback {
    public:
        explicit SelectEverything(CorvaneData& job) : job_(job) {}
        bool Visit(GCurveTree* node, int32_t) override {
            job_.SelectCurve(node, true, false);
            return true;
        }

    private:
        CorvaneData& job_;
    };
    SelectEverything select(job);
    for (int32_t l = 0; l < job.layers.GetSize(); ++l) {
        if (job.layers.GetAt(l)->CurveTree != nullptr) {
            job.layers.GetAt(l)->CurveTree->RunThrough(select, false);
        }
    }
}

// The large job with every curve selected.
inline std::unique_ptr<CorvaneData> MakeSelectedJob() {
    std::unique_ptr<CorvaneData> job = MakeJob();
    SelectAll(*job);
    return job;
}

}  // namespace benchjob
