#include "editor/shell/script/ScriptArguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/core/Units.h"
#include "common/geometry/GPoint.h"
#include "platform/text/ScopedCLocale.h"

namespace script_arguments {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

size_t SkipSign(std::string_view text, size_t pos) {
    return pos < text.size() && (text[pos] == '+' || text[pos] == '-') ? pos + 1 : pos;
}

// The length of the decimal number at the start of text, 0 when there is none.
size_t FloatLength(std::string_view text) {
    size_t pos = SkipSign(text, 0);
    const size_t wholeStart = pos;
    pos = SkipDigits(text, pos);
    size_t digits = pos - wholeStart;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fractionStart = pos + 1;
        const size_t fractionEnd = SkipDigits(text, fractionStart);
        digits += fractionEnd - fractionStart;
        pos = fractionEnd;
    }
    if (digits == 0) {
        return 0;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const size_t exponentStart = SkipSign(text, pos + 1);
        const size_t exponentEnd = SkipDigits(text, exponentStart);
        if (exponentEnd > exponentStart) {
            pos = exponentEnd;
        }
    }
    return pos;
}

size_t IntegerLength(std::string_view text) {
    const size_t start = SkipSign(text, 0);
    const size_t end = SkipDigits(text, start);
    return end > start ? end : 0;
}

// from_chars takes no leading plus.
std::string_view WithoutPlus(std::string_view number) {
    return !number.empty() && number.front() == '+' ? number.substr(1) : number;
}

// A number too small for a double reads as 0 (or the nearest subnormal), as the C library
// reads it; one too large for a double is refused.
bool ParseFloat(std::string_view number, double& value) {
    number = WithoutPlus(number);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (end != number.data() + number.size()) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        const std::string copy(number);
        const ScopedCLocale cLocale;
        value = std::strtod(copy.c_str(), nullptr);
        return std::isfinite(value) && std::abs(value) <= std::numeric_limits<double>::min();
    }
    return error == std::errc() && std::isfinite(value);
}

bool ParseInteger(std::string_view number, int32_t& value) {
    number = WithoutPlus(number);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size();
}

bool EndsNumber(char c) {
    return c == ',' || kWhiteSpace.find(c) != std::string_view::npos;
}

// The item a reader stopped at: the text up to the next comma or white space.
std::string_view ItemAt(std::string_view text) {
    const size_t end = text.find_first_of(", \t\r\n\v\f");
    return text.substr(0, end);
}

// The reading shared by both kinds of list: length finds a number at the start of the text,
// parse converts it into the i-th value. A number must end at a comma, white space or the end
// of the text, and a comma after a number promises the next one while more are wanted: "0x10"
// or "1, 1, nan" is no list of numbers, and is not taken for a shorter one.
template <typename Value, typename Length, typename Parse>
int32_t ReadList(std::string_view text, int32_t wanted, Value* values, Length length, Parse parse,
                 std::string_view* malformed) {
    int32_t read = 0;
    std::string_view rest = text;
    const auto refuse = [&](std::string_view item) {
        if (malformed != nullptr) {
            *malformed = item;
        }
        return -1;
    };
    while (read < wanted) {
        if (read > 0) {
            if (rest.empty() || rest.front() != ',') {
                break;
            }
            rest = TrimLeft(rest.substr(1));
        }
        const size_t size = length(rest);
        const bool whole = size > 0 && (size == rest.size() || EndsNumber(rest[size]));
        if (!whole || !parse(rest.substr(0, size), values[read])) {
            // Nothing at all where the first number belongs is a list too short, not a number
            // gone wrong.
            if (ItemAt(rest).empty()) {
                break;
            }
            return refuse(ItemAt(rest));
        }
        rest = rest.substr(size);
        ++read;
    }
    return read;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string_view TrimLeft(std::string_view text) {
    const size_t start = text.find_first_not_of(kWhiteSpace);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view Trim(std::string_view text) {
    text = TrimLeft(text);
    const size_t end = text.find_last_not_of(kWhiteSpace);
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

int32_t ReadNumbers(std::string_view text, int32_t wanted, double* values,
                    std::string_view* malformed) {
    return ReadList(text, wanted, values, FloatLength, ParseFloat, malformed);
}

int32_t ReadCounts(std::string_view text, int32_t wanted, int32_t* values,
                   std::string_view* malformed) {
    return ReadList(text, wanted, values, IntegerLength, ParseInteger, malformed);
}

bool ScaledToInt32(double value, double factor, int32_t& out) {
    const double scaled = std::trunc(value * factor);
    if (!std::isfinite(scaled) || scaled < -2147483648.0 || scaled > 2147483647.0) {
        return false;
    }
    out = static_cast<int32_t>(scaled);
    return true;
}

bool LengthToMicrometres(double length, int32_t& um) {
    return ScaledToInt32(length, UseInches ? 25400.0 : 1000.0, um);
}

bool SkipSeparators(std::string_view text, int32_t count, std::string_view separators,
                    std::string_view& rest) {
    std::string_view remaining = text;
    for (int32_t n = 0; n < count; ++n) {
        const size_t at = remaining.find_first_of(separators);
        if (at == std::string_view::npos || at == 0 || at + 1 >= remaining.size()) {
            return false;
        }
        remaining = TrimLeft(remaining.substr(at + 1));
    }
    rest = remaining;
    return true;
}

char UpperAt(std::string_view word, size_t index) {
    return index < word.size() ? Upper(word[index]) : '\0';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsMillimetreWord(std::string_view text) {
    return text.size() < 2 || EqualsNoCase(text.substr(0, 2), "mm");
}

int32_t PointTypeOfWord(std::string_view word) {
    switch (UpperAt(word, 0)) {
        case 'A':
            return kPointArc;
        case 'B':
            return UpperAt(word, 1) == 'E' ? kPointBezier : kPointBow;
        case 'T':
            return UpperAt(word, 1) == 'A' ? kPointTangent : kPointTrueType;
        default:
            return kPointCorner;
    }
}

}  // namespace script_arguments
