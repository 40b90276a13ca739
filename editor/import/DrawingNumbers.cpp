#include "editor/import/DrawingNumbers.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "editor/import/PlainDecimal.h"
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

// The most common number of a drawing (see PlainDecimal.h), as a prefix of the text: false
// (value untouched) when it is followed by an exponent or is a hexadecimal number, or is no
// plain decimal at all, which the full conversion then reads.
bool ParsePlainDecimal(const char* at, const char* end, double& value) {
    double read = 0.0;
    if (!ScanPlainDecimal(at, end, read)) {
        return false;
    }
    if (at < end && (*at == 'e' || *at == 'E' || *at == 'x' || *at == 'X')) {
        return false;
    }
    value = read;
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
