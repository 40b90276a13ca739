#include "common/core/Units.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The unit flag is process-wide: every test starts and ends in millimetres.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override { UseInches = false; }
    void TearDown() override { UseInches = false; }
};

TEST_F(UnitsTest, ConversionsFollowTheUnitFlag) {
    EXPECT_DOUBLE_EQ(ToUserUnits(12700), 12.7);
    EXPECT_EQ(FromUserUnits(1.9999), 1999);
    EXPECT_EQ(FromUserUnits(-1.9999), -1999);
    EXPECT_DOUBLE_EQ(FromUserUnitsExact(1.2345), 1234.5);

    UseInches = true;
    EXPECT_DOUBLE_EQ(ToUserUnits(12700), 0.5);
    EXPECT_EQ(FromUserUnits(0.5), 12700);
    EXPECT_EQ(FromUserUnits(0.00009), 2);  // 2.286 truncated, not rounded
    EXPECT_EQ(FromUserUnits(-0.00009), -2);
    EXPECT_DOUBLE_EQ(FromUserUnitsExact(0.0001), 2.54);
}

TEST_F(UnitsTest, FormatLengthInBothUnits) {
    EXPECT_EQ(FormatLength(12700, true), " 12.700 mm");
    EXPECT_EQ(FormatLength(12700, false), " 12.700");
    EXPECT_EQ(FormatLength(-1500, true), " -1.500 mm");
    EXPECT_EQ(FormatLength(123456789, false), "123456.789");
    UseInches = true;
    EXPECT_EQ(FormatLength(12700, true), "  0.5000 in");
    EXPECT_EQ(FormatLength(12700, false), "  0.5000");
    EXPECT_EQ(FormatLength(-254000, true), "-10.0000 in");
}

TEST_F(UnitsTest, ParseLengthTextTable) {
    const struct {
        const char* text;
        bool inches;  // the user unit at the time of the call
        bool valid;
        int32_t um;
    } cases[] = {
        {"12.5", false, true, 12500},
        {"12.5", true, true, 317500},
        {"12.5in", false, true, 317500},
        {"12.5in", true, true, 317500},
        {" 12.5 IN", false, true, 317500},
        {"12.5 inch", false, true, 317500},
        {"12.5mm", true, true, 12500},
        {"12.5 mM", true, true, 12500},
        {"  -  12.5", false, true, -12500},
        {"-12.5in", false, true, -317500},
        {"12 34", false, true, 12000},  // the number ends at the first blank
        {".5", false, true, 500},
        {"7.", false, true, 7000},
        {"0.0005", false, true, 1},  // half a micrometre rounds away from zero
        {"-0.0005", false, true, -1},
        {"0.00049", false, true, 0},
        {"2147483.647", false, true, 2147483647},
        {"-2147483.647", false, true, -2147483647},
        {"2147483.648", false, false, 0},
        // Beyond the range even where rounding would bring the value back into it.
        {"2147483.6471", false, false, 0},
        {"2147483.6474999", false, false, 0},
        {"-2147483.6481", false, false, 0},
        {"84546.6", true, true, 2147483640},
        {"84546.7", true, false, 0},
        {"", false, true, 0},
        {"     ", true, true, 0},
        {"-", false, true, 0},
        {"mm", false, true, 0},
        {"-12,5", false, false, 0},
        {"12.5.3", false, false, 0},
        {"+5", false, false, 0},
        {"1e3", false, false, 0},
        {"abc", false, false, 0},
        {"\xE2\x88\x92"
         "12",
         false, false, 0},                           // only the ASCII minus is a sign
        {"                 12", false, true, 1000},  // only 18 characters are read
    };
    for (const auto& c : cases) {
        UseInches = c.inches;
        int32_t out = 4242;
        EXPECT_EQ(ParseLengthText(c.text, out), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(out, c.valid ? c.um : 4242) << '"' << c.text << '"';
    }
}

TEST_F(UnitsTest, ParseLengthTextReadsWhatFormatLengthWrites) {
    // Inch texts carry four decimals (2.54 um), so only whole hundredths survive the round trip.
    for (int32_t um : {0, 1, -999, 12700, 2000000000, -2147483647}) {
        int32_t out = 0;
        ASSERT_TRUE(ParseLengthText(FormatLength(um, true), out)) << um;
        EXPECT_EQ(out, um);
    }
    UseInches = true;
    for (int32_t um : {0, 254, -254000, 12700, 1270000000}) {
        int32_t out = 0;
        ASSERT_TRUE(ParseLengthText(FormatLength(um, true), out)) << um;
        EXPECT_EQ(out, um);
    }
}

TEST_F(UnitsTest, LengthsShownAtTheEndsOfTheRangeReadBack) {
    // Fuzz regressions length_text/mm-int32-min and length_text/inch-int32-max: a field
    // showing either end could not be confirmed unchanged.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        bool inches;
        int32_t um;
        const char* shown;
    } cases[] = {
        {false, kMin, "-2147483.648 mm"},
        {false, kMax, "2147483.647 mm"},
        {true, kMax, "84546.6003 in"},  // 2147483647.62 um, rounded up by four decimals
        {true, kMin, "-84546.6003 in"},
    };
    for (const auto& c : cases) {
        UseInches = c.inches;
        EXPECT_EQ(FormatLength(c.um, true), c.shown);
        int32_t out = 0;
        EXPECT_TRUE(ParseLengthText(c.shown, out)) << c.shown;
        EXPECT_EQ(out, c.um) << c.shown;
    }
    // Beyond what rounding for the display can explain, the range still ends.
    int32_t out = 4242;
    UseInches = true;
    EXPECT_FALSE(ParseLengthText("84546.6004", out));
    UseInches = false;
    EXPECT_FALSE(ParseLengthText("2147483.648", out));
    EXPECT_FALSE(ParseLengthText("-2147483.649", out));
    EXPECT_EQ(out, 4242);
}

TEST_F(UnitsTest, RoundWorkAreaLimitTable) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        int32_t um;
        bool inches;
        int32_t expected;
    } cases[] = {
        {0, false, 0},
        {5000, false, 0},
        {-123456, false, -130000},
        {-125000, false, -140000},  // half rounds up before the extra step
        {-124999, false, -130000},
        {-5, false, 0},  // step rounds to 0 below 10 micrometres
        {-9, false, 0},
        {-10, false, -11},
        {-15, false, -16},
        {-99, false, -100},
        {-100, false, -110},
        {-2000000000, false, -2100000000},
        {kMin, false, kMin},  // rounding up would pass the int32 range
        {0, true, 0},
        {-1, true, 0},
        {-12, true, 0},  // 0 thousandths of an inch: no logarithm of 0
        {-13, true, 0},
        {-100, true, 0},  // 4 thousandths: step 0
        {-254, true, -279},
        {-300, true, -330},
        {-25400, true, -27940},
        {-2000000000, true, -2032000000},
        {kMin, true, kMin},
    };
    for (const auto& c : cases) {
        UseInches = c.inches;
        EXPECT_EQ(RoundWorkAreaLimit(c.um), c.expected) << c.um << (c.inches ? " in" : " mm");
    }
}

}  // namespace
