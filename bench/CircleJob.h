#pragma once

// The 500,000-point job of the spool and production benchmarks: 100 closed circles of 5,000
// points in a 10 x 10 grid, on one layer, and the spool file the job editor's writer makes of
// it.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/ProduceHPGLCallback.h"

namespace circlejob {

constexpr int32_t kCurves = 100;
constexpr int32_t kPointsPerCurve = 5000;
constexpr int64_t kPoints = int64_t{kCurves} * kPointsPerCurve;

// The circles of the given radius, centred firstCentre + spacing × column (and row), all of
// points of the given kind.
inline std::unique_ptr<GCurveTree> CircleGrid(double firstCentre, double spacing, double radius,
                                              uint8_t pointKind) {
    auto tree = std::make_unique<GCurveTree>();
    for (int32_t k = 0; k < kCurves; ++k) {
        const double cx = firstCentre + spacing * (k % 10);
        const double cy = firstCentre + spacing * (k / 10);
        auto* curve = new GCurve(GCurve::kTypeTyped, true);
        for (int32_t i = 0; i < kPointsPerCurve; ++i) {
            const double angle = 2.0 * M_PI * i / kPointsPerCurve;
            curve->AddPoint(GPoint(static_cast<int32_t>(std::lround(cx + radius * std::cos(angle))),
                                   static_cast<int32_t>(std::lround(cy + radius * std::sin(angle))),
                                   pointKind));
        }
        tree->AddCurve(curve, 0);
    }
    return tree;
}

// Writes the tree as one cutting layer into a spool file in the temporary folder; its path,
// empty when it could not be written.
inline std::filesystem::path WriteSpoolJob(GCurveTree& tree) {
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    job.layerStart = "SP 1;";
    job.layerEnd = "PU;";
    if (!job.OpenJob() || !job.ProduceLayer("Contour", &tree, true, true) || !job.CloseJob()) {
        return {};
    }
    return job.GetJobPath();
}

}  // namespace circlejob
