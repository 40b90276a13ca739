#pragma once

// The bows of a weeding frame's left side. Positions are worked out in 64 bits, so that a
// frame near the edge of the coordinate range is refused instead of wrapping round.
#include <cstdint>

class GCurve;

struct WeedingCursor {
    int64_t x = 0;
    int64_t y = 0;
};

// Appends a corner (type 2) or arc middle point (type 7) at (x, y) with flag 0; false, with
// nothing appended, when the position lies outside the coordinate range.
bool AddFramePoint(GCurve& frame, int64_t x, int64_t y, int32_t type);

// One bow down the left side from the cursor: a fillet of radius fillet (none for the first),
// a half circle of radius bow bulging outward, a fillet back and a straight gap along the side
// (none for the last). The cursor ends where the next bow starts. False when a point left the
// coordinate range.
bool AddWeedingBow(GCurve& frame, WeedingCursor& cursor, int64_t bow, int64_t fillet, int64_t gap,
                   bool first, bool last);
