/*
 * Checks how reply text from a table becomes numbers, at two levels: a scan that takes one signed
 * 32-bit integer off the front of a view, and a parse that fills an array of five from a whole
 * reply. Both tests work on literals alone and need no port or window.
 */
#include "production/core/TableReply.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(TableReply, ScanInt32ReadsAsPercentD) {
    struct Case {
        std::string_view text;
        bool read;
        int32_t value;
        // After a successful scan, what follows the last digit; after a failed one the whole
        // input, skipped blanks and sign included, as "+ 5" shows.
        std::string_view rest;
    };
    const Case cases[] = {
        {"42", true, 42, ""},
        {"  -17,5", true, -17, ",5"},
        {"+8 x", true, 8, " x"},
        {"\t\r\n7", true, 7, ""},
        {"2147483647;", true, 2147483647, ";"},
        {"-2147483648", true, INT32_MIN, ""},
        {"2147483648", false, 0, "2147483648"},
        {"-2147483649", false, 0, "-2147483649"},
        {"99999999999999999999999", false, 0, "99999999999999999999999"},
        {"", false, 0, ""},
        {"   ", false, 0, "   "},
        {"-", false, 0, "-"},
        {"+ 5", false, 0, "+ 5"},
        {"x1", false, 0, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // A copy, because the scan moves the start of the view it is given and the cases are
        // const.
        std::string_view text = c.text;
        int32_t value = 0;
        EXPECT_EQ(ScanInt32(text, value), c.read);
        // The 0 in the failing rows is a filler: the value after a failed scan is not checked.
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(text, c.rest);
    }
}

TEST(TableReply, EdgeSensorReplyNeedsFiveNumbersAndAGoodStatus) {
    std::array<int32_t, 5> numbers{};
    ASSERT_TRUE(ParseEdgeSensorReply("1200 ,-340 ,5 ,6 ,3", numbers));
    EXPECT_EQ(numbers, (std::array<int32_t, 5>{1200, -340, 5, 6, 3}));
    // Blanks around the commas are optional, text behind the fifth number does not count.
    ASSERT_TRUE(ParseEdgeSensorReply("  1,2,  3\t,4 , -1 garbage", numbers));
    // Every element differs from the first reply's, so a leftover would show. The status -1
    // passes, while 4 is refused below.
    EXPECT_EQ(numbers, (std::array<int32_t, 5>{1, 2, 3, 4, -1}));

    for (std::string_view bad : {
             "1 ,2 ,3 ,4 ,4",            // status above 3
             "1 ,2 ,3 ,4",               // four numbers
             "",                         // nothing
             "1 ,2 ,x ,4 ,0",            // not a number
             "1 2 3 4 0",                // no commas
             "1 ,2 ,3 ,4 ,",             // the fifth missing
             "1 ,2 ,3 ,4 ,99999999999",  // beyond 32 bits
             "0,0,0,0,2147483648",       // just beyond
             "\x01\xff,\x80",            // binary garbage
         }) {
        EXPECT_FALSE(ParseEdgeSensorReply(bad, numbers)) << bad;
    }
}

}  // namespace
