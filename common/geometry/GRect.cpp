/*
 * Bounds a transformed rectangle by mapping and rounding all four corners, since under rotation
 * any of them can be the extreme.
 */
#include "common/geometry/GRect.h"

#include "common/geometry/GIntPoint.h"

GRect GRect::Transform(const GMatrix& m) const {
    if (IsEmpty()) {
        return *this;
    }
    const GIntPoint corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    GIntPoint first;
    first.SetRounded(m.Transform(corners[0]));
    // Seeded from a real corner: a default GRect would pull the origin into the bounds.
    GRect result(first.x, first.y, first.x, first.y);
    for (int i = 1; i < 4; ++i) {
        GIntPoint p;
        p.SetRounded(m.Transform(corners[i]));
        result.left = std::min(result.left, p.x);
        result.right = std::max(result.right, p.x);
        result.top = std::max(result.top, p.y);
        result.bottom = std::min(result.bottom, p.y);
    }
    return result;
}
