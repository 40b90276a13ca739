#pragma once

// A 3 x 3 transform applied to row vectors: x' = x*m00 + y*m10 + m20, y' = x*m01 + y*m11 + m21.
// The translation lies in the third row; the third column is carried along but never divides.
#include <cmath>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GVector.h"

struct GMatrix {
    double m00 = 1.0, m01 = 0.0, m02 = 0.0;
    double m10 = 0.0, m11 = 1.0, m12 = 0.0;
    double m20 = 0.0, m21 = 0.0, m22 = 1.0;

    constexpr GMatrix() = default;

    constexpr void SetIdentity() { *this = GMatrix(); }

    constexpr void SetScale(double sx, double sy) {
        SetIdentity();
        m00 = sx;
        m11 = sy;
    }

    constexpr void SetTranslation(double tx, double ty) {
        SetIdentity();
        m20 = tx;
        m21 = ty;
    }

    // Counter-clockwise by angle radians (y up).
    void SetRotation(double angle) {
        SetIdentity();
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        m00 = c;
        m01 = s;
        m10 = -s;
        m11 = c;
    }

    // this = this x other: the combined matrix applies this one first, then other.
    void Multiply(const GMatrix& other);

    // Replaces the matrix by its inverse. A (nearly) singular matrix, |det| < 1e-14, is left as
    // it is and false is returned.
    bool Invert();

    GVector Transform(const GIntPoint& p) const {
        const double x = p.x;
        const double y = p.y;
        return GVector(x * m00 + y * m10 + m20, x * m01 + y * m11 + m21);
    }

    // A length through the matrix, translation ignored: the mean of the two axes' scales.
    double TransformLength(double length) const {
        return (std::fabs(length * (m00 + m10)) + std::fabs(length * (m01 + m11))) / 2.0;
    }

    constexpr bool operator==(const GMatrix& b) const = default;
};
