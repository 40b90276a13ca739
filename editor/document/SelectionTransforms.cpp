/*
 * Builds the matrices that rotate or mirror curves about a point. A centre choice becomes a
 * rectangle in TransformCenterRect, the rectangle a point in TransformCenterPoint, and the point
 * goes to RotationAbout or MirrorAbout. Both wrap their matrix in the same pair of translations.
 */
#include "editor/document/SelectionTransforms.h"

#include <numbers>

#include "editor/document/CorvaneData.h"

namespace {

// translate(−c), then middle, then translate(c).
GMatrix About(const GIntPoint& c, const GMatrix& middle) {
    GMatrix m;
    // Moving c to the origin first makes it the fixed point: the middle matrix leaves the origin
    // alone, and the last translation puts it back at c.
    m.SetTranslation(-static_cast<double>(c.x), -static_cast<double>(c.y));
    m.Multiply(middle);
    GMatrix back;
    back.SetTranslation(c.x, c.y);
    m.Multiply(back);
    return m;
}

}  // namespace

GRect TransformCenterRect(const CorvaneData& job, int32_t center) {
    switch (center) {
        case 0:
            return job.layers.GetOutsideRect(nullptr, true, true, &job);
        case 1:
            return job.layers.GetOutsideRect(nullptr, false, false, nullptr);
        case 3:
            // Its middle is (0, 0), since −1 and 1 add up to 0 on both axes.
            return GRect(-1, 1, 1, -1);
        default:
            return job.workArea;
    }
}

GIntPoint TransformCenterPoint(const GRect& rect) {
    // In 64 bits: the sum of two coordinates may not fit 32; the half always does.
    const auto x = (static_cast<int64_t>(rect.left) + rect.right) / 2;
    // A top of 0 and a bottom of −3 give −1, not −2, as integer division drops the fraction.
    const auto y = (static_cast<int64_t>(rect.top) + rect.bottom) / 2;
    return GIntPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

GMatrix RotationAbout(const GIntPoint& c, double angle, bool counterClockwise) {
    GMatrix rotation;
    // A clockwise turn by 90 degrees becomes 270 counter-clockwise, then 3π/2 radians.
    rotation.SetRotation((counterClockwise ? angle : 360.0 - angle) * std::numbers::pi / 180.0);
    return About(c, rotation);
}

GMatrix MirrorAbout(const GIntPoint& c, int32_t direction) {
    GMatrix scale;
    if (direction == 0) {
        scale.SetScale(1.0, -1.0);
    } else {
        scale.SetScale(-1.0, 1.0);
    }
    return About(c, scale);
}
