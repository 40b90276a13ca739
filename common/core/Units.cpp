#include "common/core/Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/geometry/Rounding.h"

bool UseInches = false;

namespace {

constexpr double kMicrometresPerMillimetre = 1000.0;
constexpr double kMicrometresPerInch = 25400.0;
constexpr std::size_t kMaxLengthTextChars = 18;
// Half the last decimal of an inch length as FormatLength shows it ("%8.4f").
constexpr double kHalfShownInchStep = 0.00005;
// What the decimal conversion of a millimetre text near the ends of the range may add, in
// micrometres: a few units in the last place of 2^31.
constexpr double kDecimalNoise = 1e-5;

double MicrometresPerUserUnit() {
    return UseInches ? kMicrometresPerInch : kMicrometresPerMillimetre;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Position of the first "mm" or "in" (either case), and which one it is.
std::size_t FindUnit(const std::string& text, bool& inches) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char c0 = Lower(text[i]);
        const char c1 = Lower(text[i + 1]);
        if (c0 == 'm' && c1 == 'm') {
            inches = false;
            return i;
        }
        if (c0 == 'i' && c1 == 'n') {
            inches = true;
            return i;
        }
    }
    return std::string::npos;
}

// Digits with at most one '.'; anything else makes the number invalid.
bool IsPlainDecimal(const std::string& number) {
    bool seenPoint = false;
    for (char c : number) {
        if (c == '.') {
            if (seenPoint) {
                return false;
            }
            seenPoint = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

double DecimalValue(const std::string& number) {
    double value = 0.0;
    // A lone "." reads as 0, as does anything from_chars refuses (only "." can reach here).
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

}  // namespace

double ToUserUnits(int32_t um) {
    return um / MicrometresPerUserUnit();
}

int32_t FromUserUnits(double value) {
    return static_cast<int32_t>(value * MicrometresPerUserUnit());
}

double FromUserUnitsExact(double value) {
    return value * MicrometresPerUserUnit();
}

std::string FormatLength(int64_t um, bool withUnit) {
    char buffer[64];
    if (UseInches) {
        std::snprintf(buffer, sizeof buffer, "%8.4f",
                      static_cast<double>(um) / kMicrometresPerInch);
    } else {
        std::snprintf(buffer, sizeof buffer, "%7.3f",
                      static_cast<double>(um) / kMicrometresPerMillimetre);
    }
    std::string text = buffer;
    if (withUnit) {
        text += UseInches ? " in" : " mm";
    }
    return text;
}

bool ParseLengthText(const std::string& fullText, int32_t& out) {
    const std::string text = fullText.substr(0, kMaxLengthTextChars);
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
    }
    std::string rest = text.substr(pos);

    bool inches = UseInches;
    const std::size_t unitAt = FindUnit(rest, inches);
    if (unitAt != std::string::npos) {
        rest.resize(unitAt);
    }
    std::size_t blankAt = 0;
    while (blankAt < rest.size() && !IsBlank(rest[blankAt])) {
        ++blankAt;
    }
    const std::string number = rest.substr(0, blankAt);
    if (!IsPlainDecimal(number)) {
        return false;
    }
    if (number.empty()) {
        out = 0;
        return true;
    }

    double value = DecimalValue(number);
    if (inches) {
        value *= 25.4;
    }
    value *= 1000.0;
    const double signedValue = negative ? -value : value;
    // Nothing beyond the int32 range is a length, even what would round into it
    // ("2147483.6471" mm). The only slack is for what the program shows at the ends, which
    // must read back: an inch text has four decimals, so the ends show rounded up to half a
    // step beyond them ("84546.6003" for 2147483647); a millimetre text is exact but for the
    // noise of the decimal conversion.
    const double showSlack = inches ? kMicrometresPerInch * kHalfShownInchStep : kDecimalNoise;
    const double beyond =
        signedValue > 0.0 ? signedValue - 2147483647.0 : -2147483648.0 - signedValue;
    if (!(beyond <= showSlack)) {
        return false;
    }
    out = RoundHalfAwayClamped(signedValue);
    return true;
}

int32_t RoundWorkAreaLimit(int32_t um) {
    if (um >= 0) {
        return 0;
    }
    // Positive micrometres, or thousandths of an inch; 64 bits so that -2^31 negates safely.
    int64_t v = -static_cast<int64_t>(um);
    if (UseInches) {
        v = static_cast<int64_t>(static_cast<double>(v) * 0.03937007874015748 + 0.5);
    }
    // Below half a thousandth of an inch there is nothing to round (and no logarithm of 0).
    if (v == 0) {
        return 0;
    }
    const int64_t step = static_cast<int64_t>(
        std::pow(10.0, std::floor(std::log10(static_cast<double>(v))) - 1.0) + 0.5);
    if (step == 0) {
        return 0;
    }
    // Two significant digits, rounded half up, plus one more step.
    const int64_t rounded = ((step / 2 + v) / step + 1) * step;
    int64_t result =
        UseInches ? static_cast<int64_t>(static_cast<double>(rounded) * 25.4 + 0.5) : rounded;
    // Near the end of the int32 range the rounding up can pass it: stay at the far end.
    result = std::min<int64_t>(result, -static_cast<int64_t>(std::numeric_limits<int32_t>::min()));
    return static_cast<int32_t>(-result);
}
