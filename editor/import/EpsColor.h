#pragma once

// The colour an Illustrator script gives a path, and its conversion to a layer colour.
#include <cstdint>
#include <string>

#include "platform/ui/CDCTypes.h"

struct EpsColor {
    // Kinds.
    static constexpr int32_t kNone = -1;  // a path not yet painted
    static constexpr int32_t kGrey = 0;
    static constexpr int32_t kCmyk = 1;
    static constexpr int32_t kRgb = 4;

    int32_t kind = kNone;
    // 0 to 255 each. Grey: the first only, the others 0; CMYK: c, m, y, k; RGB: r, g, b, 0.
    int32_t components[4] = {0, 0, 0, 0};
    // The Illustrator layer name current when the colour was made, as the script wrote it.
    std::string layerName;
    // The next older colour of the interpreter's colour list; null in a copy held by a path.
    EpsColor* next = nullptr;

    // The colour without its list link.
    EpsColor Unlinked() const {
        EpsColor copy = *this;
        copy.next = nullptr;
        return copy;
    }
    // Same kind, components and layer name (compared exactly).
    bool SameAs(const EpsColor& other) const {
        return kind == other.kind && layerName == other.layerName &&
               components[0] == other.components[0] && components[1] == other.components[1] &&
               components[2] == other.components[2] && components[3] == other.components[3];
    }
};

// A script value (nominally 0..1) as a colour component: round(v * 256) half away from zero,
// limited to 0..255 (a value that is not a number gives 0).
int32_t EpsComponent(double value);

// The layer colour of a path colour: grey v gives v, v, v; CMYK gives 255 - k - c,
// 255 - k - m, 255 - k - y, each at least 0; RGB its three components; none gives black.
COLORREF EpsToColorRef(const EpsColor& color);
