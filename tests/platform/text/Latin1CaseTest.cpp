#include "platform/text/Latin1Case.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(FoldLatin1Case, FoldsAsciiAndAccentedCapitalsOnly) {
    // A to Z and À Ä Ö Ø Þ, with their small forms.
    const std::string capitals = "AMZ\xC0\xC4\xD6\xD8\xDE";
    const std::string smalls = "amz\xE0\xE4\xF6\xF8\xFE";
    for (size_t i = 0; i < capitals.size(); ++i) {
        EXPECT_EQ(FoldLatin1Case(capitals[i]), static_cast<unsigned char>(smalls[i])) << i;
    }
    // Small letters, the neighbours of A-Z, digits, × (D7), ß (DF, no capital here), ÷, ÿ
    // and the bytes just below the accented capitals stay as they are.
    const std::string unchanged = std::string("amz@[`{09\xD7\xDF\xE0\xF7\xFF\xBF\x80") + '\0';
    for (char c : unchanged) {
        EXPECT_EQ(FoldLatin1Case(c), static_cast<unsigned char>(c)) << int(c);
    }
}

TEST(EqualIgnoringLatin1Case, ComparesWholeTextsByFoldedBytes) {
    EXPECT_TRUE(EqualIgnoringLatin1Case("Options", "OPTIONS"));
    EXPECT_TRUE(EqualIgnoringLatin1Case("\xC4tzen", "\xE4TZEN"));  // Ätzen, äTZEN
    EXPECT_TRUE(EqualIgnoringLatin1Case("", ""));
    EXPECT_FALSE(EqualIgnoringLatin1Case("Option", "Options"));
    EXPECT_FALSE(EqualIgnoringLatin1Case("\xD7", "\xF7"));  // × and ÷ are no letters
}

}  // namespace
