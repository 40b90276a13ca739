#pragma once

// Cuts the self-intersection loops off a raw offset polyline. Each segment S(k) = (P(k), P(k+1))
// is tested, from k = 2 on, against the earlier segments from the nearest down to the first
// (the one just before it excepted; the closing segment of a closed polyline not against
// S(0), with which it shares P(0)). Where they cross at X, the points P(j) ... P(k) leave the
// polyline as a closed loop that starts with X, X takes their place and the scan goes on
// from there; the remaining earlier segments are still tested against the whole S(k).
//
// The plain scan is quadratic in the point count. Blocks of consecutive segments keep their
// common bounding box, blocks of blocks theirs and so on, so a block that lies wholly beside
// the tested segment is passed over at once and a long stretch far from it in a few steps:
// the segments of such a block would each have been passed over by the same test, so the
// loops found, and their order, are those of the plain scan.
#include <functional>
#include <vector>

#include "common/geometry/GPoint.h"

// Hands every loop (X first, then the points it cuts off) to takeLoop as it is cut, and
// returns what is left of the polyline.
std::vector<GPoint> CutLoops(const std::vector<GPoint>& points, bool closed, bool skipBlocks,
                             const std::function<void(std::vector<GPoint>&&)>& takeLoop);
