/*
 * Converts between numbers and text through the C library, holding a ScopedCLocale for the calls
 * where the decimal sign matters. The integer parser needs none and clamps instead.
 */
#include "common/plotter/CommandTemplateNumbers.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/text/ScopedCLocale.h"

std::string FormatInCLocale(size_t maxLength, const char* format, ...) {
    // One extra char holds vsnprintf's terminator, so maxLength characters of text fit.
    std::vector<char> buffer(maxLength + 1);
    va_list arguments;
    va_start(arguments, format);
    int written;
    {
        ScopedCLocale numbersWithPoint;
        written = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    }
    va_end(arguments);
    if (written < 0) {
        return {};
    }
    // The length comes from the terminator, because written counts the uncut text and can exceed
    // the buffer.
    return std::string(buffer.data());
}

double ParseLeadingDouble(const std::string& text) {
    ScopedCLocale numbersWithPoint;
    return std::strtod(text.c_str(), nullptr);
}

int32_t ParseLeadingInt(const std::string& text) {
    // strtoll stops at the 64-bit limits on overflow, so the clamps below still work: "3000000000"
    // gives 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}
