#pragma once

// A rectangle in micrometres with y up: left <= right and bottom <= top for a proper one.
// All four fields 0 is the empty rectangle, which a union ignores and a transform keeps.
#include <algorithm>
#include <cstdint>

#include "common/geometry/GMatrix.h"

struct GRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr GRect() = default;
    constexpr GRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l), top(t), right(r), bottom(b) {}

    constexpr bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    // this = the rectangle holding a and b, an empty one counting as none; true when the
    // result is not empty.
    constexpr bool Union(const GRect& a, const GRect& b) {
        if (a.IsEmpty()) {
            *this = b;
        } else if (b.IsEmpty()) {
            *this = a;
        } else {
            *this = GRect(std::min(a.left, b.left), std::max(a.top, b.top),
                          std::max(a.right, b.right), std::min(a.bottom, b.bottom));
        }
        return !IsEmpty();
    }

    constexpr bool UnionWith(const GRect& b) { return Union(*this, b); }

    // this = the common part of a and b; rectangles that only touch give a degenerate one.
    // When they do not overlap the result is empty and false is returned. An empty input is
    // treated like any other rectangle.
    constexpr bool Intersect(const GRect& a, const GRect& b) {
        *this = GRect(std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
                      std::max(a.bottom, b.bottom));
        if (left > right || bottom > top) {
            *this = GRect();
            return false;
        }
        return true;
    }

    constexpr GRect Intersection(const GRect& b) const {
        GRect result;
        result.Intersect(*this, b);
        return result;
    }

    constexpr bool Equals(const GRect& b) const { return *this == b; }

    // The smallest rectangle holding the four corners through the matrix (rounded).
    GRect Transform(const GMatrix& m) const;
    void TransformInPlace(const GMatrix& m) { *this = Transform(m); }

    constexpr bool operator==(const GRect& b) const = default;
};

static_assert(sizeof(GRect) == 16, "a rectangle is 16 bytes");
