/*
 * Builds a frame's left edge downward, toward smaller y: AddWeedingBow works out the positions,
 * AddFramePoint narrows each to the curve's 32 bits, and the cursor hands one bow's end to the
 * next.
 */
#include "editor/tools/WeedingBow.h"

#include <cmath>

#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"

bool AddFramePoint(GCurve& frame, int64_t x, int64_t y, int32_t type) {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
        return false;
    }
    return frame.AddPoint(GPoint(static_cast<int32_t>(x), static_cast<int32_t>(y), type, 0));
}

bool AddWeedingBow(GCurve& frame, WeedingCursor& cursor, int64_t bow, int64_t fillet, int64_t gap,
                   bool first, bool last) {
    const int64_t x0 = cursor.x - fillet;
    // An arc's middle point lies on the diagonal, so k is the fillet times cos 45°: a fillet of
    // 100 gives 71.
    const auto k =
        static_cast<int64_t>(RoundHalfAwayWhole(static_cast<double>(fillet) / std::sqrt(2.0)));
    int64_t y = cursor.y;
    bool fits = true;
    if (!first) {
        fits = fits && AddFramePoint(frame, x0 + k, cursor.y - k, kPointArc);
        y = cursor.y - fillet;
    }
    // After a refused point nothing more is appended, but the earlier points stay and the cursor
    // still moves on.
    fits = fits && AddFramePoint(frame, x0, y, kPointCorner);
    fits = fits && AddFramePoint(frame, x0 - bow, y - bow, kPointArc);
    fits = fits && AddFramePoint(frame, x0, y - 2 * bow, kPointCorner);
    y -= 2 * bow;
    if (last) {
        cursor = {x0 + fillet, y};
        return fits;
    }
    fits = fits && AddFramePoint(frame, x0 + k, y - fillet + k, kPointArc);
    fits = fits && AddFramePoint(frame, x0 + fillet, y - fillet, kPointCorner);
    fits = fits && AddFramePoint(frame, x0 + fillet, y - fillet - gap, kPointCorner);
    cursor = {x0 + fillet, y - fillet - gap};
    return fits;
}
