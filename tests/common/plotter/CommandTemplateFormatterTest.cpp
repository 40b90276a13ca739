/*
 * Checks the text that FormatCommandTemplate makes from a command template and up to four numbers.
 * Most tests list templates, values and exact results in a table that one helper runs through,
 * while long or computed results are compared directly. For plain numbers snprintf serves as the
 * reference, with a rounding rule worked out in the test for whole numbers. The tests share no
 * data, but the locale test changes a setting of the whole process and has to put it back, since
 * the comparison with snprintf depends on it.
 */
#include "common/plotter/CommandTemplateFormatter.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Values left out of a case are zero, so the formatter gets four numbers even where a row lists
// none.
struct FormatCase {
    const char* commandTemplate;
    std::array<double, 4> values;
    std::string expected;
};

void expectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string("template \"") + c.commandTemplate + "\"");
        EXPECT_EQ(FormatCommandTemplate(c.commandTemplate, c.values), c.expected);
    }
}

// Only number placeholders use up a value; %%, %n and %c do not. The code for %c is the number in
// the template, so %321c gives 321 - 256 = 65, the letter A. A tie rounds differently by letter:
// 2.5 becomes 3 with %d but 2 with %.0f, which goes to the even digit as printf does.
TEST(CommandTemplateFormatterTest, PlaceholdersOfTheTemplateLanguage) {
    expectFormats({
        {"PU %d,%d;", {1234.5, -1234.5}, "PU 1235,-1235;"},
        {"VS %.1f, %.1f;", {50, 100}, "VS 50.0, 100.0;"},
        {"G01 Z%.3f%nG01 X%.3fY%.3f%n", {0, 12.5, 7}, "G01 Z0.000\r\nG01 X12.500Y7.000\r\n"},
        {"%%1%nM90%n", {}, "%1\r\nM90\r\n"},
        {"%27c[", {}, "\x1b["},
        {"%321c", {}, "A"},  // low 8 bits of the code
        {"%c%0c", {}, ""},   // no number, code 0: nothing
        {"% d", {5}, "5"},
        {"%  5.1 f|", {2.5}, "  2.5|"},  // blanks after '%' and before the letter
        {"% %", {}, "%"},
        {"%N%D %F", {2.5, 2.5}, "\r\n3 2.500000"},
        {"%5d|%-5d|%05d|%+d", {42, 42, 42, 42}, "   42|42   |00042|+42"},
        {"%.f %.0f", {2.5, 3.5}, "2 4"},
        {"%d %d %d %d %d;", {1, 2, 3, 4}, "1 2 3 4 ;"},  // a fifth value does not exist
        {"X%", {}, "X"},                                 // a trailing '%' is dropped
        {"A% ", {}, "A"},
        {"A%xyz", {}, "Axyz"},  // no conversion letter: the text stays, the '%' goes
        {"no placeholder", {}, "no placeholder"},
        {"", {1}, ""},
    });
}

// -0.4 must give 0 without a minus sign. Values beyond 32 bits stop at the nearest limit, and NaN,
// which has no nearest limit, gives 0.
TEST(CommandTemplateFormatterTest, IntegersRoundHalfAwayFromZeroAndStayInRange) {
    expectFormats({
        {"%d %d %d %d", {0.49999, -0.4, -0.5, 2.5}, "0 0 -1 3"},
        {"%d %d", {1e20, -1e20}, "2147483647 -2147483648"},
        {"%d", {std::numeric_limits<double>::quiet_NaN()}, "0"},
        {"%d", {std::numeric_limits<double>::infinity()}, "2147483647"},
    });
}

// The percent sign stays in these texts because a conversion letter or another percent sign
// follows later; in "A%xyz" none does and the sign is dropped.
TEST(CommandTemplateFormatterTest, AnythingButFlagsWidthAndPrecisionIsPlainText) {
    // A template from the definition file must not make the formatter read an argument it was
    // not given or write past its buffer.
    expectFormats({
        {"%*d", {7}, "%*d"},
        {"%sd", {7}, "%sd"},
        {"%ld", {7}, "%ld"},
        {"%*d %d", {7}, "%*d 7"},  // the value is left for the next real placeholder
        {"%s%d", {7}, "%s7"},
        {"%lld %hhd %Lf %p %x %.*f", {7, 8}, "%lld %hhd %Lf %p %x %.*f"},
        {"%5-3d %1.2.3f %.-2f %#$f", {1}, "%5-3d %1.2.3f %.-2f %#$f"},
        {"%sn%sc", {}, "%sn%sc"},
    });
}

// The cut keeps the front of the field: %200d puts 199 blanks before its digit, so only blanks are
// left. Text around a placeholder does not count towards the 99.
TEST(CommandTemplateFormatterTest, EachPlaceholderIsCutToNinetyNineCharacters) {
    expectFormats({
        {"[%200d]", {1}, "[" + std::string(99, ' ') + "]"},
        {"[%-200d]", {1}, "[1" + std::string(98, ' ') + "]"},
        {"[%.300f]", {1}, "[1." + std::string(97, '0') + "]"},
        {"[%099999999999999999999d]", {1}, "[" + std::string(99, '0') + "]"},
        {"%n%n", {}, "\r\n\r\n"},
    });
    // 1e300 has 301 digits before the point.
    std::string huge = FormatCommandTemplate("[%.3f]", {1e300});
    // 99 characters of the number and the two brackets.
    EXPECT_EQ(huge.size(), 101u);
    EXPECT_EQ(huge.substr(0, 8), "[1000000");
    EXPECT_EQ(huge.back(), ']');
}

TEST(CommandTemplateFormatterTest, PlainNumbersAreWhatPrintfWrites) {
    // "%d" and "%.Nf" are written without printf; every value must come out as printf writes
    // it: ties at every precision, negative zero, large and tiny values, infinities and NaN.
    std::mt19937_64 random(24);
    std::vector<double> values = {0.0,   -0.0,   0.5,   -0.5,  1.5,   2.5,  0.125,    0.0625,
                                  1e15,  1e16,   1e22,  1e23,  -1e-7, 5e-5, 2.5e-3,   123456.5,
                                  1e300, -1e300, 4e9,   -3e9,  NAN,   -NAN, INFINITY, -INFINITY,
                                  0.1,   0.7,    1.005, 2.675, 1e-320};
    for (int i = 0; i < 3000; ++i) {
        // Powers from -6 to 9, and eighths of whole numbers, give many exact ties: 1/8 is 0.125, a
        // tie at two decimals.
        const double scale = std::pow(10.0, static_cast<double>(random() % 16) - 6.0);
        const auto whole = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000);
        values.push_back(whole * scale / 8.0);
        values.push_back(std::ldexp(static_cast<double>(random() % (uint64_t{1} << 53)),
                                    static_cast<int>(random() % 80) - 70));
    }
    for (double value : values) {
        for (int precision = 0; precision <= 10; ++precision) {
            const std::string format = "%." + std::to_string(precision) + "f";
            // Too short for 1e300, but snprintf cuts its output to fit and only the first 99
            // characters are compared.
            char expected[256];
            std::snprintf(expected, sizeof expected, format.c_str(), value);
            EXPECT_EQ(FormatCommandTemplate(format, {value}), std::string(expected).substr(0, 99))
                << format << " of " << value;
        }
        char expected[64];
        // NaN and the limits are sorted out first, because converting such a value to int32_t is
        // undefined.
        const double rounded = std::isnan(value)        ? 0.0
                               : value >= 2147483647.0  ? 2147483647.0
                               : value <= -2147483648.0 ? -2147483648.0
                               : value >= 0.0           ? std::floor(value + 0.5)
                                                        : std::ceil(value - 0.5);
        std::snprintf(expected, sizeof expected, "%d", static_cast<int32_t>(rounded));
        EXPECT_EQ(FormatCommandTemplate("%d", {value}), expected) << value;
    }
    EXPECT_EQ(FormatCommandTemplate("%f", {1.0 / 3.0}), "0.333333");
}

TEST(CommandTemplateFormatterTest, DecimalPointWhateverTheUserLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string it returned.
    std::string restore = previous ? previous : "C";
    // A failed setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE")) {
        GTEST_SKIP() << "no German locale installed";
    }
    std::string text = FormatCommandTemplate("G01 X%.3f", {12.5});
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_EQ(text, "G01 X12.500");
}

}  // namespace
