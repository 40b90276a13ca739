#pragma once

// A curve point: position in micrometres, point type and a flag byte the geometry code carries
// without giving it a meaning. Stored as 16 bytes in the production job (the flag followed by
// three zero bytes); the writers put the fields out one by one.
#include <cstdint>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/Rounding.h"

// Point types of a curve.
enum GPointType : int32_t {
    kPointUnclassified = 0,
    kPointBow = 1,
    kPointCorner = 2,
    kPointTrueType = 4,
    kPointBezier = 6,
    kPointArc = 7,
    kPointTangent = 8,
};

// Position first, so every GIntPoint operation works on a GPoint's position.
struct GPoint : GIntPoint {
    int32_t type = 0;
    uint8_t flag = 0;

    constexpr GPoint() = default;
    constexpr GPoint(int32_t xValue, int32_t yValue, int32_t typeValue, uint8_t flagValue = 0)
        : GIntPoint(xValue, yValue), type(typeValue), flag(flagValue) {}
    constexpr GPoint(const GIntPoint& position, int32_t typeValue, uint8_t flagValue = 0)
        : GIntPoint(position), type(typeValue), flag(flagValue) {}

    constexpr GPoint Translated(const GIntPoint& offset) const {
        return GPoint(Plus(offset), type, flag);
    }
    constexpr GPoint TranslatedBack(const GIntPoint& offset) const {
        return GPoint(Minus(offset), type, flag);
    }

    void Transform(const GMatrix& m) { SetRounded(m.Transform(*this)); }

    void TransformInto(const GMatrix& m, GPoint& out) const {
        out.SetRounded(m.Transform(*this));
        out.type = type;
        out.flag = flag;
    }

    // Clamped to the int32 range like SetRounded.
    void Scale(double factor) {
        x = RoundHalfAwayClamped(x * factor);
        y = RoundHalfAwayClamped(y * factor);
    }

    GPoint Scaled(double factor) const {
        GPoint result = *this;
        result.Scale(factor);
        return result;
    }

    const GIntPoint& Position() const { return *this; }

    constexpr bool operator==(const GPoint& b) const {
        return x == b.x && y == b.y && type == b.type && flag == b.flag;
    }
    constexpr bool operator!=(const GPoint& b) const { return !(*this == b); }
};

static_assert(sizeof(GPoint) == 16, "a curve point is 16 bytes");
