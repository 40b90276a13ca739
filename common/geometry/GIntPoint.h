#pragma once

// A position, difference or offset in whole micrometres.
#include <cmath>
#include <cstdint>

#include "common/geometry/GVector.h"
#include "common/geometry/Rounding.h"

struct GIntPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr GIntPoint() = default;
    constexpr GIntPoint(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    constexpr GIntPoint Plus(const GIntPoint& b) const { return GIntPoint(x + b.x, y + b.y); }
    constexpr GIntPoint Minus(const GIntPoint& b) const { return GIntPoint(x - b.x, y - b.y); }
    constexpr void AddInPlace(const GIntPoint& b) {
        x += b.x;
        y += b.y;
    }
    constexpr void SubtractInPlace(const GIntPoint& b) {
        x -= b.x;
        y -= b.y;
    }

    // Direction of the point seen from the origin; (0, 0) for the origin itself.
    GVector UnitVector() const {
        const double dx = x;
        const double dy = y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0.0) {
            return GVector();
        }
        return GVector(dx / length, dy / length);
    }

    // Multiplies by the reciprocal rather than dividing: the curve code's results depend on it.
    GVector DividedBy(double divisor) const {
        const double factor = 1.0 / divisor;
        return GVector(x * factor, y * factor);
    }

    // Rounded half away from zero; a coordinate beyond the int32 range takes the nearest
    // limit (NaN gives 0), so no transform or flattening can wrap a point round.
    void SetRounded(const GVector& v) {
        x = RoundHalfAwayClamped(v.x);
        y = RoundHalfAwayClamped(v.y);
    }

    GVector AsVector() const { return GVector(x, y); }

    // Position only: a GPoint brings its own comparison that includes type and flag.
    constexpr bool operator==(const GIntPoint& b) const { return x == b.x && y == b.y; }
};
