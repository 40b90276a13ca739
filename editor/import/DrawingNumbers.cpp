#include "editor/import/DrawingNumbers.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/text/ScopedCLocale.h"

namespace {

// The blanks the C library skips before a number.
bool isCBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t skipBlanks(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isCBlank(text[at])) {
        ++at;
    }
    return at;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The full conversion of the C library, for what the quick path leaves (hexadecimal numbers,
// infinities, values beyond the range).
double parseWithCLibrary(std::string_view text) {
    std::string copy(text);
    ScopedCLocale cLocale;
    return std::strtod(copy.c_str(), nullptr);
}

// Exactly representable powers of ten: a quotient by one of them is rounded once.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;

// The most common number of a drawing, digits with at most one point and no exponent, whose
// digits make an integer a double holds exactly: the integer divided by an exactly held power
// of ten is the correctly rounded value, the same the full conversion gives. False (value
// untouched) for anything else, which the full conversion then reads.
bool ParsePlainDecimal(const char* at, const char* end, double& value) {
    // Digits are counted by position rather than one by one: at most 19 of them fit a 64-bit
    // integer without overflow, and longer numbers (rare: leading or trailing zeros) go to the
    // full conversion, which gives the same bits.
    uint64_t digits = 0;
    auto takeDigits = [&] {
        const char* start = at;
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
    // No digit at all ("." alone), more digits than an integer of 64 bits surely holds, an
    // exponent or a hexadecimal prefix: the full conversion decides.
    if (digitCount == 0 || digitCount > 19 || digits > kLargestExactInteger) {
        return false;
    }
    if (at < end && (*at == 'e' || *at == 'E' || *at == 'x' || *at == 'X')) {
        return false;
    }
    value = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
    return true;
}

}  // namespace

int32_t ParseDrawingInt(std::string_view text) {
    size_t at = skipBlanks(text);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Accumulated as a negative number, whose range holds INT32_MIN.
    int64_t value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 - (text[at] - '0');
        if (value < INT32_MIN) {
            return negative ? INT32_MIN : INT32_MAX;
        }
    }
    if (negative) {
        return static_cast<int32_t>(value);
    }
    return value < -INT32_MAX ? INT32_MAX : static_cast<int32_t>(-value);
}

double ParseDrawingReal(std::string_view text) {
    size_t at = skipBlanks(text);
    bool negative = false;
    size_t numberStart = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The quick path takes plain decimal numbers, which are nearly all of a drawing.
    if (at < text.size() && (isDigit(text[at]) || text[at] == '.')) {
        double value = 0.0;
        if (ParsePlainDecimal(text.data() + at, text.data() + text.size(), value)) {
            return negative ? -value : value;
        }
        std::from_chars_result result =
            std::from_chars(text.data() + at, text.data() + text.size(), value);
        bool hexadecimal =
            result.ptr < text.data() + text.size() && (*result.ptr == 'x' || *result.ptr == 'X');
        if (result.ec == std::errc() && !hexadecimal) {
            return negative ? -value : value;
        }
        if (result.ec == std::errc::invalid_argument) {
            return 0.0;  // a lone "." or sign
        }
    }
    return parseWithCLibrary(text.substr(numberStart));
}
