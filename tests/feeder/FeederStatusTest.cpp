/*
 * Checks each stage that turns the loader's raw characters into status values. CompleteStatusLine
 * finds a finished line in what was received, CutStatusReply cuts it at fixed columns into five
 * words and the numbers behind them, and DecodeStatusWords turns the words into bits or reports
 * why it cannot. The stages are called directly with literal strings, so no port or window is
 * needed and the tests share no state.
 */
#include "feeder/core/FeederStatus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using jtq::DecodeResult;

std::array<std::string, 5> Words(const std::string& reply) {
    return jtq::CutStatusReply(reply).words;
}

// The bits of one word as a string, bit 0 first.
std::string BitsOf(const jtq::StatusBits& bits, size_t word) {
    std::string text;
    for (uint8_t bit : bits[word]) {
        // The sum is an int, hence the cast; a bit of 0 or 1 becomes its digit.
        text += static_cast<char>('0' + bit);
    }
    return text;
}

TEST(FeederStatus, FieldsAreDecimalNumbersInFixedColumns) {
    struct Case {
        const char* reply;
        size_t first;
        size_t last;
        int32_t value;
    };
    // Columns count from 1 and both ends are included; a text that ends early is read as far as it
    // goes, so columns 5-8 of "1234567" give 567. Reading stops at the first character after the
    // number, and a field without a number gives 0.
    const Case cases[] = {
        {"  12", 1, 4, 12},        {"12  ", 1, 4, 12},       {" 1 2", 1, 4, 1},  {"  -3", 1, 4, -3},
        {"abcd", 1, 4, 0},         {"    ", 1, 4, 0},        {"", 1, 4, 0},      {"12", 1, 4, 12},
        {"1234567", 5, 8, 567},    {"0001", 1, 4, 1},        {"12x4", 1, 4, 12}, {"1234", 5, 8, 0},
        {"    \xff\x01", 1, 6, 0}, {"999999", 1, 6, 999999},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(jtq::ReadStatusField(one.reply, one.first, one.last), one.value)
            << "\"" << one.reply << "\" " << one.first << "-" << one.last;
    }
}

TEST(FeederStatus, WordsBecomeElevenBitsEach) {
    struct Case {
        const char* reply;  // five words of four columns
        DecodeResult result;
        std::array<const char*, 5> bits;
    };
    // Only the columns separate the words: "   22047" is 2 and 2047. Bit 0 is written first, so 5
    // = 1 + 4 shows as "101...", and 2047 sets all eleven.
    const Case cases[] = {
        {"   0   1   5   22047",
         DecodeResult::kOk,
         {"00000000000", "10000000000", "10100000000", "01000000000", "11111111111"}},
        // Only the first 20 columns: the words are all there.
        {"  16   8   3   6 512",
         DecodeResult::kOk,
         {"00001000000", "00010000000", "11000000000", "01100000000", "00000000010"}},
    };
    for (const Case& one : cases) {
        jtq::StatusBits bits{};
        // Starts as true so that the test sees the decoder clear it.
        bool noCommunication = true;
        EXPECT_EQ(jtq::DecodeStatusWords(Words(one.reply), bits, noCommunication), one.result);
        EXPECT_FALSE(noCommunication);
        for (size_t word = 0; word < 5; ++word) {
            EXPECT_EQ(BitsOf(bits, word), one.bits[word]) << one.reply << " word " << word + 1;
        }
    }
}

TEST(FeederStatus, AReplyWithoutWordFourLeavesTheBitsAsTheyWere) {
    // In the last reply word four is there but 0, which counts the same as a missing one.
    for (const char* reply : {"", "   1", "garbage", "\x01\xff\x80", "   1   1   1   0   1"}) {
        jtq::StatusBits bits{};
        // A bit from an earlier poll, which must survive the failed decoding.
        bits[0][2] = 1;
        bool noCommunication = false;
        EXPECT_EQ(jtq::DecodeStatusWords(Words(reply), bits, noCommunication),
                  DecodeResult::kNoCommunication);
        EXPECT_TRUE(noCommunication) << reply;
        EXPECT_EQ(BitsOf(bits, 0), "00100000000");
    }
}

TEST(FeederStatus, AWordBeyondElevenBitsStopsTheDecoding) {
    // The first reply cuts into 1, 3, 2048, 2048, 1, and 2048 needs a twelfth bit. A negative word
    // is out of range too.
    for (const char* reply : {"   1   320482048   1", "   1   3  -1   2   1"}) {
        jtq::StatusBits bits{};
        // Old bits in the bad word and in one behind it: both must be gone, although decoding
        // never reaches word five.
        bits[2][0] = 1;
        bits[4][0] = 1;
        bool noCommunication = true;
        EXPECT_EQ(jtq::DecodeStatusWords(Words(reply), bits, noCommunication),
                  DecodeResult::kWordOutOfRange);
        EXPECT_FALSE(noCommunication);
        EXPECT_EQ(BitsOf(bits, 0), "10000000000");  // decoded before the bad word
        EXPECT_EQ(BitsOf(bits, 1), "11000000000");
        EXPECT_EQ(BitsOf(bits, 2), "00000000000");  // cleared, none of it set
        EXPECT_EQ(BitsOf(bits, 4), "00000000000");
    }
}

TEST(FeederStatus, TheRestOfTheLineHoldsScaleCycleTimeAndTotals) {
    // Behind the 20 columns of words come four fields of six columns each, with the second total
    // before the first.
    const jtq::StatusReply full =
        jtq::CutStatusReply("  21   0   0   2   0     9    -5   123     4");
    EXPECT_EQ(full.scaleField, 9);
    EXPECT_EQ(full.cycleTime, -5);
    EXPECT_EQ(full.totalCyclesSecond, 123);
    EXPECT_EQ(full.totalCyclesFirst, 4);
    // A reply of 20 characters: the fields behind read 0 (the scale then is -6).
    const jtq::StatusReply shortReply = jtq::CutStatusReply("  21   0   0   2   0");
    EXPECT_EQ(shortReply.scaleField, 0);
    EXPECT_EQ(shortReply.cycleTime, 0);
    EXPECT_EQ(shortReply.totalCyclesFirst, 0);
    // Over the receive buffer's size: only the columns count.
    const jtq::StatusReply longReply = jtq::CutStatusReply(
        "  21   0   0   2   0     9    12     1     2" + std::string(2000, '7'));
    // Reading on past column 44 would take the sevens into the number.
    EXPECT_EQ(longReply.totalCyclesFirst, 2);
}

TEST(FeederStatus, AStatusLineIsCompleteAtItsLineEnd) {
    struct Case {
        const char* received;
        std::optional<std::string_view> line;
    };
    // Line ends in front are skipped, and the line is returned without its own.
    const Case cases[] = {
        {"", std::nullopt},
        {"  20   0   0   3", std::nullopt},  // still coming
        {"\r\n", std::nullopt},              // only the end of an earlier line
        {"  20   0   0   3   0\r", "  20   0   0   3   0"},
        {"  20   0\n", "  20   0"},
        {"\n  20   0\r\n", "  20   0"},  // the LF of the line before is no empty reply
        {"  20\r  59\r", "  20"},        // a second line belongs to no poll
    };
    for (const Case& one : cases) {
        EXPECT_EQ(jtq::CompleteStatusLine(one.received), one.line) << one.received;
    }
}

}  // namespace
