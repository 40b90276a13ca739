#include "editor/import/EpsColor.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/Rounding.h"

int32_t EpsComponent(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Scripts written by hand or damaged give values beyond 0..1; a colour component still
    // has to be one byte.
    return std::clamp(RoundHalfAwayClamped(value * 256.0), 0, 255);
}

namespace {

uint8_t ByteOf(int32_t value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

COLORREF EpsToColorRef(const EpsColor& color) {
    const int32_t* c = color.components;
    switch (color.kind) {
        case EpsColor::kGrey:
            return RGB(ByteOf(c[0]), ByteOf(c[0]), ByteOf(c[0]));
        case EpsColor::kCmyk:
            return RGB(ByteOf(255 - c[3] - c[0]), ByteOf(255 - c[3] - c[1]),
                       ByteOf(255 - c[3] - c[2]));
        case EpsColor::kRgb:
            return RGB(ByteOf(c[0]), ByteOf(c[1]), ByteOf(c[2]));
        default:
            return RGB(0, 0, 0);
    }
}
