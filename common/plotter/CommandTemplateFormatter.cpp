#include "common/plotter/CommandTemplateFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/plotter/CommandTemplateNumbers.h"

namespace {

constexpr std::string_view kConversionLetters = "dfcnDFCN";
constexpr std::string_view kPrintfFlags = "-+ #0";
constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Widths and precisions are read up to this value. Larger ones change nothing in the first
// kPlaceholderOutputLimit characters, and keep the formatting work small.
constexpr int32_t kLargestWidth = 999;

// What may stand between '%' and the letter: flags, then a width, then a precision.
struct PlaceholderSpec {
    std::string_view flags;  // a part of the template
    std::optional<int32_t> width;
    std::optional<int32_t> precision;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at the front of text (removing them); values above kLargestWidth are cut.
int32_t takeNumber(std::string_view& text) {
    int32_t value = 0;
    while (!text.empty() && isDigit(text.front())) {
        value = std::min(value * 10 + (text.front() - '0'), kLargestWidth + 1);
        text.remove_prefix(1);
    }
    return std::min(value, kLargestWidth);
}

std::optional<PlaceholderSpec> parseSpec(std::string_view text) {
    PlaceholderSpec parsed;
    size_t flagCount = 0;
    while (flagCount < text.size() &&
           kPrintfFlags.find(text[flagCount]) != std::string_view::npos) {
        ++flagCount;
    }
    parsed.flags = text.substr(0, flagCount);
    text.remove_prefix(flagCount);
    if (!text.empty() && isDigit(text.front())) {
        parsed.width = takeNumber(text);
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        parsed.precision = takeNumber(text);
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return parsed;
}

std::string printfFormat(const PlaceholderSpec& parsed, char conversion) {
    std::string format = "%" + std::string(parsed.flags);
    if (parsed.width) {
        format += std::to_string(*parsed.width);
    }
    if (parsed.precision) {
        format += "." + std::to_string(*parsed.precision);
    }
    format.push_back(conversion);
    return format;
}

// Half away from zero; values beyond the 32-bit range give the nearest limit, NaN gives 0.
int32_t roundForCommand(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    double rounded = value >= 0.0 ? value + 0.5 : value - 0.5;
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    size_t last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The plain forms nearly every template uses, "%d" and "%.Nf", written without printf: the
// standard conversions give the same characters as printf in the "C" locale. False for
// anything else (flags, a width, a value that is not finite or a text beyond the limit), which
// printf then formats.
bool AppendPlainNumber(std::string& out, char letter, const PlaceholderSpec& parsed, double value) {
    if (!parsed.flags.empty() || parsed.width) {
        return false;
    }
    char text[kPlaceholderOutputLimit];
    std::to_chars_result written{};
    if (letter == 'd' || letter == 'D') {
        if (parsed.precision) {
            return false;
        }
        written = std::to_chars(text, text + sizeof text, roundForCommand(value));
    } else {
        if (!std::isfinite(value)) {
            return false;
        }
        written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                parsed.precision.value_or(6));
    }
    if (written.ec != std::errc()) {
        return false;
    }
    out.append(text, written.ptr);
    return true;
}

class TemplateExpander {
public:
    explicit TemplateExpander(const std::array<double, 4>& values) : values_(values) {}

    void Expand(std::string_view rest, std::string& result) {
        for (;;) {
            size_t percent = rest.find('%');
            if (percent == std::string_view::npos) {
                result += rest;
                return;
            }
            result += rest.substr(0, percent);
            std::string_view afterPercent = rest.substr(percent + 1);
            std::string_view body = withoutLeadingBlanks(afterPercent);
            if (body.empty()) {
                return;
            }
            if (body.front() == '%') {
                result.push_back('%');
                rest = body.substr(1);
                continue;
            }
            size_t letter = body.find_first_of(kConversionLetters);
            if (letter == std::string_view::npos) {
                result += body;
                return;
            }
            std::string_view specText = withoutTrailingBlanks(body.substr(0, letter));
            std::optional<PlaceholderSpec> parsed = parseSpec(specText);
            if (!parsed) {
                // Not a placeholder we format: the '%' is an ordinary character.
                result.push_back('%');
                rest = afterPercent;
                continue;
            }
            Placeholder(body[letter], *parsed, specText, result);
            rest = body.substr(letter + 1);
        }
    }

private:
    void Placeholder(char letter, const PlaceholderSpec& parsed, std::string_view specText,
                     std::string& result) {
        switch (letter) {
            case 'f':
            case 'F':
                if (hasValue()) {
                    const double value = nextValue();
                    if (!AppendPlainNumber(result, letter, parsed, value)) {
                        result += FormatInCLocale(kPlaceholderOutputLimit,
                                                  printfFormat(parsed, 'f').c_str(), value);
                    }
                }
                return;
            case 'd':
            case 'D':
                if (hasValue()) {
                    const double value = nextValue();
                    if (!AppendPlainNumber(result, letter, parsed, value)) {
                        result += FormatInCLocale(kPlaceholderOutputLimit,
                                                  printfFormat(parsed, 'd').c_str(),
                                                  roundForCommand(value));
                    }
                }
                return;
            case 'n':
            case 'N':
                result += "\r\n";
                return;
            default:
                result += characterByCode(specText);
                return;
        }
    }

    // The character whose code the parsed gives; none for no number or code 0.
    static std::string characterByCode(std::string_view specText) {
        int32_t code = ParseLeadingInt(std::string(specText)) & 0xFF;
        if (code == 0) {
            return {};
        }
        return std::string(1, static_cast<char>(code));
    }

    bool hasValue() const { return next_ < values_.size(); }
    double nextValue() { return values_[next_++]; }

    const std::array<double, 4>& values_;
    size_t next_ = 0;
};

}  // namespace

std::string FormatCommandTemplate(std::string_view commandTemplate,
                                  const std::array<double, 4>& values) {
    std::string command;
    AppendCommandTemplate(command, commandTemplate, values);
    return command;
}

void AppendCommandTemplate(std::string& out, std::string_view commandTemplate,
                           const std::array<double, 4>& values) {
    TemplateExpander(values).Expand(commandTemplate, out);
}
