#pragma once

// A pair of doubles: a direction, or an exact (unrounded) position in micrometres.
#include <cmath>

struct GVector {
    double x = 0.0;
    double y = 0.0;

    constexpr GVector() = default;
    constexpr GVector(double xValue, double yValue) : x(xValue), y(yValue) {}

    constexpr GVector Plus(const GVector& b) const { return GVector(x + b.x, y + b.y); }
    constexpr GVector Minus(const GVector& b) const { return GVector(x - b.x, y - b.y); }
    constexpr void AddInPlace(const GVector& b) {
        x += b.x;
        y += b.y;
    }
    constexpr void SubtractInPlace(const GVector& b) {
        x -= b.x;
        y -= b.y;
    }

    // The vector scaled to length 1; the zero vector stays (0, 0).
    GVector Unit() const {
        const double length = std::sqrt(x * x + y * y);
        if (length == 0.0) {
            return GVector();
        }
        return GVector(x / length, y / length);
    }

    constexpr bool operator==(const GVector& b) const = default;
};
