#pragma once

// The three-quarter circle of the weeding aids: three 90-degree arcs from 45 degrees round to
// 315 degrees around (x, y), open toward +x.
#include <cstdint>

class GCurve;

// A new open curve of type 4 with seven points, k = r / √2 + 0.5 truncated: (x + k, y + k),
// (x, y + r), (x − k, y + k), (x − r, y), (x − k, y − k), (x, y − r), (x + k, y − k); the first,
// third, fifth and seventh corners, the others arc middle points, all with the flag.
GCurve* MakeThreeQuarterCircle(int32_t x, int32_t y, uint8_t flag, int32_t radius);
