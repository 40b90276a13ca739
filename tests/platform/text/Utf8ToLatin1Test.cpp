#include "platform/text/Utf8ToLatin1.h"

#include "platform/text/Latin1ToUtf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToLatin1, KeepsLatin1AndReplacesEverythingElse) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"plain ASCII ~", "plain ASCII ~"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xE4\xF6\xFC\xDF"},  // äöüß
        {"\xC2\xA0\xC2\xBF\xC3\xBF", "\xA0\xBF\xFF"},              // first and last of Latin-1
        {"5 \xE2\x82\xAC", "5 _"},                                 // euro sign: three bytes
        {"\xF0\x9F\x98\x80!", "_!"},                               // outside the BMP
        {"a\xFF"
         "b",
         "a_b"},             // not UTF-8 at all
        {"\xC3", "_"},       // cut sequence at the end
        {"\xC3(x", "_(x"},   // lead without continuation
        {"\xC0\xAF", "__"},  // overlong form
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    }
}

// Every Latin-1 byte survives the trip out to UTF-8 and back.
TEST(Latin1ToUtf8, GivesUtf8ThatConvertsBack) {
    EXPECT_EQ(Latin1ToUtf8("plain"), "plain");
    EXPECT_EQ(Latin1ToUtf8("\xE4\xDF\xFF"), "\xC3\xA4\xC3\x9F\xC3\xBF");
    std::string every;
    for (int c = 1; c < 256; ++c) {
        every += static_cast<char>(c);
    }
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(every)), every);
}

}  // namespace
