// The argument readers of command scripts: number lists and their comma rule, lengths in the
// current unit, word fields by separator counting, and keywords by their first letters.
#include "editor/shell/script/ScriptArguments.h"

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Units.h"
#include "common/geometry/GPoint.h"

namespace {

using namespace script_arguments;

// The numbers read, or none and the item that is not wholly a number.
struct Reading {
    std::vector<double> values;
    std::string malformed;
    bool operator==(const Reading&) const = default;
};

Reading Numbers(std::string_view text, int32_t wanted) {
    std::vector<double> values(static_cast<size_t>(wanted));
    std::string_view malformed;
    const int32_t read = ReadNumbers(text, wanted, values.data(), &malformed);
    if (read < 0) {
        return {{}, std::string(malformed)};
    }
    values.resize(static_cast<size_t>(read));
    return {values, {}};
}

TEST(ScriptArgumentsTest, NumberListsNeedTheCommaRightAfterEachNumber) {
    const struct {
        std::string text;
        int32_t wanted;
        std::vector<double> read;
        std::string malformed = {};
    } cases[] = {
        {"10, 20", 2, {10, 20}},
        {"10,20,30", 3, {10, 20, 30}},
        {"10,\t 20 trailing words", 2, {10, 20}},
        {"-1.5, +.5, 2e3, 1.e-1", 4, {-1.5, 0.5, 2000, 0.1}},
        {"10 20", 2, {10}},     // no comma after the first number
        {"10 , 20", 2, {10}},   // white space before the comma
        {"10, , 20", 2, {10}},  // an empty field
        {"5, 5 Bezier", 3, {5, 5}},
        {"", 1, {}},
        // Too small for a double: 0, as the C library reads it, or the nearest subnormal.
        {"1e-400, 0", 2, {0, 0}},
        {"-1e-400, 5", 2, {0, 5}},
        {"0." + std::string(400, '0') + "1, 2", 2, {0, 2}},
        {"2.5e-320", 1, {2.5e-320}},
        {"7, 8, 9", 2, {7, 8}},
        {"90, Center", 1, {90}},  // a word after the numbers read
        // Not wholly a number: refused, not read as the number it begins with.
        {".", 1, {}, "."},
        {"1e", 1, {}, "1e"},
        {"nan, 1", 2, {}, "nan"},
        {"inf", 1, {}, "inf"},
        {"1e999", 1, {}, "1e999"},  // too large for a double
        {"1" + std::string(400, '0'), 1, {}, "1" + std::string(400, '0')},
        {"0x10", 1, {}, "0x10"},
        {"10mm, 5", 2, {}, "10mm"},
        {"1, 1, nan", 3, {}, "nan"},  // a comma promises the next number
        {"2147483.647x, 0", 2, {}, "2147483.647x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Numbers(c.text, c.wanted), (Reading{c.read, c.malformed})) << c.text;
    }
}

TEST(ScriptArgumentsTest, NumbersIgnoreTheDesktopLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(Numbers("1.5, 2,5", 3).values, (std::vector<double>{1.5, 2, 5}));
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) {
        GTEST_SKIP() << "no German locale installed";
    }
}

TEST(ScriptArgumentsTest, CountsAreWholeNumbersInTheInt32Range) {
    const struct {
        const char* text;
        std::vector<int32_t> read;
    } cases[] = {
        {"3, 2", {3, 2}},
        {"3, 2, 12", {3, 2, 12}},
        {"3.5, 2", {}},  // not a whole count: refused
        {"-2147483648, 2147483647", {INT32_MIN, INT32_MAX}},
        {"2147483648", {}},
        {"+4", {4}},
        {"x", {}},
        {"1, 1, nan", {}},
        {"2, 3 copies", {2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> values(3);
        const int32_t read = ReadCounts(c.text, 3, values.data());
        values.resize(static_cast<size_t>(std::max(read, 0)));
        EXPECT_EQ(values, c.read) << c.text;
    }
}

TEST(ScriptArgumentsTest, LengthsBecomeMicrometresInTheCurrentUnit) {
    const struct {
        bool inches;
        double length;
        bool fits;
        int32_t um;
    } cases[] = {
        {false, 10.0, true, 10000},       {false, 1.2345678, true, 1234},  // fraction dropped
        {false, -1.2345678, true, -1234}, {true, 1.0, true, 25400},
        {true, 0.5, true, 12700},         {false, 2147483.5, true, 2147483500},
        {false, 2147484.0, false, 0},     {true, -100000.0, false, 0},
    };
    for (const auto& c : cases) {
        UseInches = c.inches;
        int32_t um = 0;
        EXPECT_EQ(LengthToMicrometres(c.length, um), c.fits) << c.length;
        EXPECT_EQ(um, c.um) << c.length;
    }
    UseInches = false;
}

TEST(ScriptArgumentsTest, WordFieldsAreFoundByCountingSeparators) {
    const struct {
        const char* text;
        int32_t count;
        std::string_view separators;
        bool found;
        const char* rest;
    } cases[] = {
        {"10, 20, Open, Log", 3, kCommaOrBlank, true, "Log"},
        {"10 20 Closed My Layer", 3, kCommaOrBlank, true, "My Layer"},  // the last runs on
        {"10, 20, Open", 3, kCommaOrBlank, false, ""},
        {"10, 20,", 2, kCommaOrBlank, false, ""},  // nothing after the separator
        {",10", 1, kComma, false, ""},             // a separator may not come first
        {"1, 2, 0, 0, /tmp/a b.Vtj", 4, kComma, true, "/tmp/a b.Vtj"},
        {"1 2, 3, 4, path", 4, kComma, false, ""},  // blanks do not count as commas
        {"anything", 0, kComma, true, "anything"},
    };
    for (const auto& c : cases) {
        std::string_view rest;
        EXPECT_EQ(SkipSeparators(c.text, c.count, c.separators, rest), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(rest, c.rest) << c.text;
        }
    }
}

TEST(ScriptArgumentsTest, KeywordsGoByTheirFirstLetters) {
    const struct {
        const char* word;
        int32_t type;
    } types[] = {
        {"Arc", kPointArc},         {"Bezier", kPointBezier},
        {"bE", kPointBezier},       {"Bow", kPointBow},
        {"B", kPointBow},           {"corner", kPointCorner},
        {"Tangent", kPointTangent}, {"TrueType", kPointTrueType},
        {"t", kPointTrueType},      {"", kPointCorner},
        {"xyz", kPointCorner},
    };
    for (const auto& t : types) {
        EXPECT_EQ(PointTypeOfWord(t.word), t.type) << t.word;
    }
    const struct {
        const char* word;
        bool millimetres;
    } units[] = {{"mm", true}, {"MM", true},    {"mmx", true}, {"", true},
                 {"m", true},  {"inch", false}, {"in", false}, {"xx", false}};
    for (const auto& u : units) {
        EXPECT_EQ(IsMillimetreWord(u.word), u.millimetres) << u.word;
    }
    EXPECT_EQ(Trim(" \t\v\f line \r\n"), "line");
    EXPECT_EQ(Trim(" \r\n"), "");
}

}  // namespace
