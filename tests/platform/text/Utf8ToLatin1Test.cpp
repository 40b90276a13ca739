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

// Texts shown to the user keep the code page's own characters: "€" is 0x80 there.
TEST(Utf8ToCodePage, KeepsTheCodePagesCharactersAndReplacesEverythingElse) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Pl\xC3\xA4ne 5 \xE2\x82\xAC.Vtj", "Pl\xE4ne 5 \x80.Vtj"},  // "Pläne 5 €.Vtj"
        {"\xE2\x80\x9E\xE2\x80\x93\xE2\x84\xA2", "\x84\x96\x99"},    // „–™
        {"\xC2\x81", "\x81"},   // a byte the code page leaves unassigned stands for itself
        {"\xC2\x80", "_"},      // the control character whose byte holds "€"
        {"\xE2\x82\xAD", "_"},  // no such character in the code page
        {"\xE0\x82\xAC", "_"},  // "€" written overlong is no character at all
        {"\xF0\x9F\x98\x80!", "_!"},
        {"a\xFF", "a_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCodePage(c.utf8), c.bytes) << c.utf8;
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
