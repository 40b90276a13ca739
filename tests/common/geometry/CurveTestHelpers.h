#pragma once

// Building curves from point lists and reading them back, for the curve tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"

namespace curvetest {

inline std::unique_ptr<GCurve> MakeCurve(const std::vector<GPoint>& points, bool closed,
                                         int32_t type = GCurve::kTypeTyped) {
    auto curve = std::make_unique<GCurve>(type, closed);
    for (const GPoint& p : points) {
        curve->AddPoint(p);
    }
    return curve;
}

inline std::vector<GPoint> PointsOf(const GCurve& curve) {
    std::vector<GPoint> points;
    for (uint32_t k = 0; k < curve.GetCount(); ++k) {
        points.push_back(curve.GetPoint(static_cast<int32_t>(k)));
    }
    return points;
}

}  // namespace curvetest
