#pragma once

// Small inline helpers of the curve code: distances and angles in doubles, so that far-apart
// integer coordinates never overflow.
#include <cmath>
#include <cstdint>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GVector.h"
#include "common/geometry/Rounding.h"

namespace curvemath {

inline GVector ToVector(const GIntPoint& p) {
    return GVector(static_cast<double>(p.x), static_cast<double>(p.y));
}

inline double Length(const GVector& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

inline double Dot(const GVector& a, const GVector& b) {
    return a.x * b.x + a.y * b.y;
}

inline GVector Scaled(const GVector& v, double factor) {
    return GVector(v.x * factor, v.y * factor);
}

// Direction angle (atan2) of a vector.
inline double Angle(const GVector& v) {
    return std::atan2(v.y, v.x);
}

// b - a in doubles.
inline GVector Difference(const GIntPoint& b, const GIntPoint& a) {
    return GVector(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Euclidean distance between two positions.
inline double DistanceBetween(const GIntPoint& a, const GIntPoint& b) {
    return Length(Difference(b, a));
}

// An exact position through a matrix (row vector, translation in the third row).
inline GVector TransformVector(const GMatrix& m, const GVector& p) {
    return GVector(p.x * m.m00 + p.y * m.m10 + m.m20, p.x * m.m01 + p.y * m.m11 + m.m21);
}

// The same, rounded half away from zero to whole micrometres (clamped to the int32 range).
inline GIntPoint TransformRounded(const GMatrix& m, const GVector& p) {
    GIntPoint result;
    result.SetRounded(TransformVector(m, p));
    return result;
}

// Rounded half away from zero to whole micrometres but kept in doubles: a circle centre or an
// offset that may lie far beyond the int32 range, used as the rounded integer would be.
inline GVector RoundedWhole(const GVector& v) {
    return GVector(RoundHalfAwayWhole(v.x), RoundHalfAwayWhole(v.y));
}

// A point worked out in whole micrometres (doubles), stored clamped to the int32 range.
inline GIntPoint ClampedPoint(const GVector& v) {
    return GIntPoint(RoundHalfAwayClamped(v.x), RoundHalfAwayClamped(v.y));
}

// Conic (TrueType) and Bezier control points: the clean-ups never drop a point next to one.
inline bool IsControlPoint(int32_t type) {
    return type == kPointTrueType || type == kPointBezier;
}

}  // namespace curvemath
