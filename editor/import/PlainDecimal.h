#pragma once

// The numbers nearly every drawing is made of (DXF values, Illustrator operands): plain decimal
// numbers, an optional "-", digits with at most one point, at least one digit and no more than
// 19, whose integer a double holds exactly. Such a number's value is that integer divided by an
// exactly held power of ten, which is the correctly rounded value strtod gives for it.
#include <cstddef>
#include <cstdint>

namespace plain_decimal {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;
constexpr size_t kMostDigits = 19;  // any 19 digits fit a 64-bit integer

// Digits from at up to a non-digit or end, added to digits; how many there were. Beyond 19 of
// them the sum may wrap, but such a number is refused anyway.
inline size_t TakeDigits(const char*& at, const char* end, uint64_t& digits) {
    const char* const start = at;
    for (; at < end; ++at) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
        if (digit > 9) {
            break;
        }
        digits = digits * 10 + digit;
    }
    return static_cast<size_t>(at - start);
}

}  // namespace plain_decimal

// Reads a plain decimal from at on, up to end or the first character that cannot continue it;
// at is left there. False (value untouched) when what was read is no plain decimal.
inline bool ScanPlainDecimal(const char*& at, const char* end, double& value) {
    using namespace plain_decimal;
    const bool negative = at < end && *at == '-';
    if (negative) {
        ++at;
    }
    uint64_t digits = 0;
    size_t digitCount = TakeDigits(at, end, digits);
    size_t fractionDigits = 0;
    if (at < end && *at == '.') {
        ++at;
        fractionDigits = TakeDigits(at, end, digits);
        digitCount += fractionDigits;
    }
    if (digitCount == 0 || digitCount > kMostDigits || digits > kLargestExactInteger) {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}
