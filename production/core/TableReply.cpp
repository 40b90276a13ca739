/*
 * Parses decimal numbers by taking characters off the front of a string view, without copying the
 * text. ParseEdgeSensorReply calls ScanInt32 five times on the same view, each call going on where
 * the last one stopped.
 */
#include "production/core/TableReply.h"

#include <cctype>
#include <limits>

namespace {

bool IsBlank(char c) {
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // above 127 can have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
}

// The status values the sensor reports for a crossing it measured.
constexpr int32_t kHighestGoodStatus = 3;

}  // namespace

bool ScanInt32(std::string_view& text, int32_t& value) {
    // All scanning happens on a copy, so each early return leaves the caller's text untouched.
    std::string_view rest = text;
    SkipBlanks(rest);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || !IsDigit(rest.front())) {
        return false;
    }
    // A negative number may reach one further than a positive one.
    int64_t magnitude = 0;
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    while (!rest.empty() && IsDigit(rest.front())) {
        magnitude = magnitude * 10 + (rest.front() - '0');
        // Tested after every digit, so magnitude cannot overflow 64 bits however long the number
        // is. "2147483648" fails at its tenth digit, while "-2147483648" passes.
        if (magnitude > limit) {
            return false;
        }
        rest.remove_prefix(1);
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    text = rest;
    return true;
}

bool ParseEdgeSensorReply(std::string_view line, std::array<int32_t, 5>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            // Blanks before the comma are skipped here, those after it by ScanInt32, so "10 , 20,3
            // ,4,1" gives 10, 20, 3, 4 and 1.
            SkipBlanks(line);
            if (line.empty() || line.front() != ',') {
                return false;
            }
            line.remove_prefix(1);
        }
        if (!ScanInt32(line, numbers[i])) {
            return false;
        }
    }
    return numbers[4] <= kHighestGoodStatus;
}
