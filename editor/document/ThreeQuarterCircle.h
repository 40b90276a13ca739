#pragma once

// The three-quarter circle of the weeding aids: three 90-degree arcs from 45 degrees round to
// 315 degrees around (x, y), open toward +x.
#include <cstdint>
#include <functional>

#include "common/geometry/GIntPoint.h"

class GCurve;

// Whether a position is clear enough of what the circle must not touch.
using ClearanceTest = std::function<bool(const GIntPoint&)>;

// A new open curve of type 4 with seven points, k = r / √2 + 0.5 truncated: (x + k, y + k),
// (x, y + r), (x − k, y + k), (x − r, y), (x − k, y − k), (x, y − r), (x + k, y − k); the first,
// third, fifth and seventh corners, the others arc middle points, all with the flag. With a
// clearance test each of the second to sixth points must pass it, and every point must lie in
// the coordinate range, else no curve is made (null); without one (the shapes) coordinates
// beyond the range take its nearest limit.
GCurve* MakeThreeQuarterCircle(int32_t x, int32_t y, uint8_t flag, int32_t radius,
                               const ClearanceTest& isClear = {});
