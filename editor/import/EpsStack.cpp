#include "editor/import/EpsStack.h"

#include <cstdint>

#include "editor/import/DrawingNumbers.h"

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                        1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                        1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;
constexpr size_t kMostDigits = 19;  // any 19 digits fit a 64-bit integer

}  // namespace

EpsStack::~EpsStack() = default;

bool EpsStack::ReadPlainDecimal(std::string_view token, double& value) {
    const char* at = token.data();
    const char* const end = at + token.size();
    const bool negative = at < end && *at == '-';
    if (negative) {
        ++at;
    }
    uint64_t digits = 0;
    // Digits up to a non-digit; beyond 19 of them the sum may wrap, but the number is refused
    // below anyway.
    auto takeDigits = [&digits, &at, end] {
        const char* const start = at;
        for (; at < end; ++at) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
            if (digit > 9) {
                break;
            }
            digits = digits * 10 + digit;
        }
        return static_cast<size_t>(at - start);
    };
    size_t digitCount = takeDigits();
    size_t fractionDigits = 0;
    if (at < end && *at == '.') {
        ++at;
        fractionDigits = takeDigits();
        digitCount += fractionDigits;
    }
    if (at != end) {
        return false;
    }
    if (digitCount == 0 || digitCount > kMostDigits || digits > kLargestExactInteger) {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

double EpsStack::FullReal(int32_t index) const {
    return ParseDrawingReal(Text(index));
}

int32_t EpsStack::Int(int32_t index) const {
    return ParseDrawingInt(Text(index));
}
