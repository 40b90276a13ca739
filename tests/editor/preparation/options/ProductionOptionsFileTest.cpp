// The production option file: what is written, what reads back, and what a damaged or partial
// file leaves alone.
#include "editor/preparation/options/ProductionOptionsFile.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// Values that put the format to the test: outer blanks that need quotes, semicolons inside texts
// and an odd diameter. Other tests use them as the current values, to see which of them survive a
// read.
ProductionOptionValues Sample() {
    ProductionOptionValues values;
    values.feedAfterLast = true;
    values.afterLastTable = "PU;V-FF;";
    values.afterTable = "PU;";
    values.beforeFirstTable = "IN;PU;PA;";
    values.beforeTable = "  SP 1;  ";
    values.extendedEnable = true;
    values.extendedLevel = 2;
    values.regmarkDiameter = 6351;
    values.plotterLanguage = 259;
    return values;
}

TEST(ProductionOptionsFileTest, WritesTheNineKeysAndReadsThemBack) {
    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "Vinyl.opt";
    std::error_code error;
    ASSERT_TRUE(WriteProductionOptionsFile(file, Sample(), error)) << error.message();
    EXPECT_EQ(test::readFile(file),
              "[Options]\n"
              "FeedAfterLast=True\n"
              "AFTER_LAST=PU;V-FF;\n"
              "AFTER_TABLE=PU;\n"
              "BEFORE_FIRST=IN;PU;PA;\n"
              "BEFORE_TABLE=\"  SP 1;  \"\n"
              "EXTENDED_ENABLE=True\n"
              "EXTENDED_LEVEL=2\n"
              "EXTENDED_RADIUS=3175\n"
              "PLOTTER_LANGUAGE=259\n");
    // Reads into a fresh object, so the values checked below come from the file and not from
    // Sample().
    ProductionOptionValues read;
    ReadProductionOptionsFile(file, read);
    EXPECT_TRUE(read.feedAfterLast);
    EXPECT_EQ(read.afterLastTable, "PU;V-FF;");
    EXPECT_EQ(read.beforeTable, "  SP 1;  ");
    EXPECT_TRUE(read.extendedEnable);
    EXPECT_EQ(read.extendedLevel, 2);
    // The radius is stored: an odd diameter loses its last micrometre.
    EXPECT_EQ(read.regmarkDiameter, 6350);
    EXPECT_EQ(read.plotterLanguage, 259);
}

// A value starting with "F", "f" or "0" is false and everything else is true, even "no" and an
// empty value.
TEST(ProductionOptionsFileTest, FlagsReadByTheirFirstCharacter) {
    const std::pair<const char*, bool> cases[] = {
        {"False", false}, {"false", false}, {"0", false}, {"F", false},
        {"True", true},   {"no", true},     {"1", true},  {"", true},
    };
    test::TempFolder folder;
    for (const auto& [text, flag] : cases) {
        std::filesystem::path file =
            folder.write("flags.opt", std::string("[Options]\nFeedAfterLast=") + text + "\n");
        ProductionOptionValues values;
        // Starts from the opposite flag, so a read that leaves the value untouched fails.
        values.feedAfterLast = !flag;
        ReadProductionOptionsFile(file, values);
        EXPECT_EQ(values.feedAfterLast, flag) << text;
    }
}

// Each key is judged by itself: level 7, a radius that is no number and a negative language are
// passed over, while the good AFTER_TABLE in the same file is taken.
TEST(ProductionOptionsFileTest, MissingKeysAndGarbageKeepTheCurrentValues) {
    test::TempFolder folder;
    std::filesystem::path file = folder.write("partial.opt",
                                              "[Options]\n"
                                              "AFTER_TABLE=PU;SP 0;\n"
                                              "EXTENDED_LEVEL=7\n"
                                              "EXTENDED_RADIUS=lots\n"
                                              "PLOTTER_LANGUAGE=-3\n"
                                              "BEFORE_FIRST=" +
                                                  std::string(600, 'x') + "\n");
    ProductionOptionValues values = Sample();
    ReadProductionOptionsFile(file, values);
    EXPECT_EQ(values.afterTable, "PU;SP 0;");
    // An overlong text is not rejected but cut to its first 511 characters.
    EXPECT_EQ(values.beforeFirstTable, std::string(511, 'x'));
    EXPECT_EQ(values.extendedLevel, 2);
    EXPECT_EQ(values.regmarkDiameter, 6351);
    EXPECT_EQ(values.plotterLanguage, 259);
    EXPECT_TRUE(values.feedAfterLast);
    EXPECT_EQ(values.afterLastTable, "PU;V-FF;");

    // A radius whose diameter does not fit, and a file that is not there.
    file = folder.write("huge.opt", "[Options]\nEXTENDED_RADIUS=1073741824\n");
    // Twice 1073741824 is 2147483648, one more than a signed 32-bit integer holds, so the old
    // diameter stays.
    ReadProductionOptionsFile(file, values);
    EXPECT_EQ(values.regmarkDiameter, 6351);
    ReadProductionOptionsFile(folder.path() / "none.opt", values);
    EXPECT_EQ(values.afterTable, "PU;SP 0;");
}

TEST(ProductionOptionsFileTest, ATextNoLineCanHoldReadsAsMissingSoTheFileSavesAgain) {
    test::TempFolder folder;
    // The length 74 is given because the text contains a NUL, at which a string built from the
    // bare literal would end.
    const std::filesystem::path file =
        folder.write("damaged.opt", std::string("[Options]\n"
                                                "AFTER_TABLE=SP 2;\0SP 0;\n"
                                                "BEFORE_TABLE=SP 1;\rPU;\r\n"
                                                "AFTER_LAST=PU;\r\n",
                                                74));
    ProductionOptionValues values = Sample();
    ReadProductionOptionsFile(file, values);
    // The NUL inside the value makes the key count as missing, so the text from Sample() stays;
    // the lone CR inside BEFORE_TABLE has the same effect.
    EXPECT_EQ(values.afterTable, "PU;");
    EXPECT_EQ(values.beforeTable, "  SP 1;  ");
    EXPECT_EQ(values.afterLastTable, "PU;");  // a line's CR LF end is no part of its text
    std::error_code error;
    // Had a text with such a character been taken over, saving these values could be refused, as a
    // text with a line break is in the next test.
    EXPECT_TRUE(WriteProductionOptionsFile(file, values, error)) << error.message();
}

TEST(ProductionOptionsFileTest, AFailedWriteLeavesTheFileAsItWas) {
    test::TempFolder folder;
    std::filesystem::path file = folder.write("keep.opt", "[Options]\nAFTER_TABLE=old\n");
    ProductionOptionValues values = Sample();
    // A line break would split the value over two lines of the file, so the write is refused and
    // the old content stays.
    values.afterTable = "two\nlines";
    std::error_code error;
    EXPECT_FALSE(WriteProductionOptionsFile(file, values, error));
    EXPECT_EQ(test::readFile(file), "[Options]\nAFTER_TABLE=old\n");
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(
        WriteProductionOptionsFile(folder.path() / "no/such/folder/x.opt", Sample(), error));
}

}  // namespace
