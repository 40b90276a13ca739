/*
 * Turns the stored code position, and later the marks found by the camera, into the head positions
 * of the images. Each function depends on its arguments alone, and coordinate sums are made in 64
 * bits and clamped, so extreme values saturate instead of wrapping.
 */
#include "production/core/BarcodeGeometry.h"

#include <cmath>

#include "common/geometry/Rounding.h"

namespace {

// The code's origin lies this far (micrometres) below the stored position.
constexpr int64_t kOriginBelow = 2500;

GIntPoint Offset(GIntPoint p, int64_t dx, int64_t dy) {
    return GIntPoint(ClampToInt32(p.x + dx), ClampToInt32(p.y + dy));
}

}  // namespace

// With x 10000, y 22500 and height 8000 the origin is (1000, 2000) and the unit 200, so mark 1 is
// (1200, 1400) and mark 2 (1400, 1800). Dividing by 40 takes the quarter and changes to hundredths
// in one step.
BarcodeNominal NominalBarcode(int32_t barcodeX, int32_t barcodeY, int32_t barcodeH) {
    BarcodeNominal nominal;
    nominal.origin =
        GIntPoint(RoundHalfAwayClamped(barcodeX / 10.0),
                  RoundHalfAwayClamped(static_cast<double>(barcodeY - kOriginBelow) / 10.0));
    nominal.unit = barcodeH / 40;
    const int64_t u = nominal.unit;
    nominal.mark1 = Offset(nominal.origin, u, -3 * u);
    nominal.mark2 = Offset(nominal.origin, 2 * u, -u);
    return nominal;
}

GIntPoint Mark2FromMark1(GIntPoint mark1, int32_t unit) {
    return Offset(mark1, unit, 2 * int64_t{unit});
}

GIntPoint OriginFromMark1(GIntPoint mark1, int32_t unit) {
    return Offset(mark1, -int64_t{unit}, 3 * int64_t{unit});
}

BarcodeImagePlan PlanBarcodeImages(GIntPoint nominal1, GIntPoint nominal2, GIntPoint found1,
                                   GIntPoint found2, GIntPoint camera, int32_t imageWidth,
                                   int32_t tableWidth) {
    BarcodeImagePlan plan;
    const auto angle = [](GIntPoint from, GIntPoint to) {
        return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
    };
    plan.rotation = angle(found1, found2) - angle(nominal1, nominal2);
    plan.halfStepX = tableWidth / 2.0;
    plan.halfStepY = tableWidth * std::tan(plan.rotation) / 2.0;
    const int64_t middleY = (int64_t{found2.y} + found1.y) / 2;
    plan.start =
        GIntPoint(ClampToInt32(int64_t{found2.x} + RoundHalfAwayClamped(plan.halfStepX) + camera.x),
                  ClampToInt32(middleY + RoundHalfAwayClamped(plan.halfStepY) + camera.y));
    // The marks lie two units apart in height: 1400 and 1800 give 200. Marks found in reverse
    // order give a negative unit, which BarcodeBandFits refuses.
    plan.unitTable = ClampToInt32((int64_t{found2.y} - found1.y) / 2);
    plan.unitPixels =
        tableWidth > 0 ? ClampToInt32(int64_t{imageWidth} * plan.unitTable / tableWidth) : 0;
    return plan;
}

GIntPoint BarcodeImagePosition(const BarcodeImagePlan& plan, int32_t index) {
    // Rounding the product keeps errors from adding up: a half step of 12.5 puts image 2 at 25,
    // not 26.
    return Offset(plan.start, RoundHalfAwayClamped(index * plan.halfStepX),
                  RoundHalfAwayClamped(index * plan.halfStepY));
}

bool BarcodeBandFits(int32_t unitPixels, int32_t height) {
    return unitPixels >= 1 && unitPixels <= height / 2;
}
