#pragma once

// Conversion of a double coordinate to whole micrometres. Every such conversion in the editor
// rounds half away from zero, so that mirrored geometry stays mirrored to the micrometre.
#include <cmath>
#include <cstdint>

// The value must round into the int32 range; use the checked forms below for anything that
// comes from outside or may grow beyond it.
inline int32_t RoundHalfAway(double value) {
    return static_cast<int32_t>(value >= 0.0 ? value + 0.5 : value - 0.5);
}

// Whether the value rounds (half away from zero) into the int32 range; NaN and infinities do
// not.
inline bool RoundsIntoInt32(double value) {
    return std::isfinite(value) &&
           (value >= 0.0 ? value + 0.5 < 2147483648.0 : value - 0.5 > -2147483649.0);
}

// Rounds half away from zero into out and returns true when the result fits int32; otherwise
// returns false and leaves out as it was. Readers of outside files use this for every
// coordinate.
inline bool TryRoundHalfAway(double value, int32_t& out) {
    if (!RoundsIntoInt32(value)) {
        return false;
    }
    out = RoundHalfAway(value);
    return true;
}

// The same rounding kept as a double, for any size: the whole number RoundHalfAway would give
// where it fits int32. Sums of such numbers stay exact, so a point can be worked out in
// doubles as it would be in integers and be checked or clamped once where it is stored.
inline double RoundHalfAwayWhole(double value) {
    return std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5);
}

// Rounds half away from zero, giving the nearest int32 limit beyond the range and 0 for NaN.
inline int32_t RoundHalfAwayClamped(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (RoundsIntoInt32(value)) {
        return RoundHalfAway(value);
    }
    return value > 0.0 ? INT32_MAX : INT32_MIN;
}

// A 64-bit integer (a sum or product of int32 values) limited to the int32 range.
inline int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN   ? INT32_MIN
                                : value > INT32_MAX ? INT32_MAX
                                                    : value);
}
