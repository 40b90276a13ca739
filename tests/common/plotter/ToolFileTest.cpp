/*
 * Checks the writing and reading of tool files, which hold one [Tool] section of KEY=value lines.
 * A write goes out whole through WriteToolFile, while reading is split into three calls, for the
 * name, the flags and the texts with the defaults, that can be made separately. KnifeFields
 * supplies the sample tool for the round trip and for overwriting an existing file. Other tests
 * feed in hand-made files to show what the readers do with missing keys, missing names and
 * overlong values. Files written during a test go into a TempFolder.
 */
#include "common/plotter/ToolFile.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The arrays are positional: texts run BEFORE_LAYER, AFTER_LAYER, BEFORE_CURVE, AFTER_CURVE, and
// flags and defaults follow the key order of the expected file text further down. The empty third
// text shows that a key without a value is still written.
ToolFileFields KnifeFields() {
    ToolFileFields fields;
    fields.name = "Knife";
    fields.texts = {"SP1;", "PU;", "", "PU0,0;"};
    fields.flags = {true, true, false, true, false, true, true, true, false, false, false};
    fields.defaults = {"1",  "500", "1000", "2",  "4",     "500",   "10.000", "2.000",
                       "10", "10",  "10",   "10", "0.000", "0.000", "0"};
    return fields;
}

// Only the first character after leading blanks decides: "  f" and "Fred" read as false because of
// the F, "000" because of the 0. "No" and an empty value therefore read as true.
TEST(ToolFileTest, UseFlagIsFalseOnlyWhenItBeginsWithFOrZero) {
    struct Case {
        const char* value;
        bool flag;
    };
    for (const Case& c : std::vector<Case>{{"False", false},
                                           {"false", false},
                                           {"FALSE", false},
                                           {"0", false},
                                           {"  f", false},
                                           {"Fred", false},
                                           {"000", false},
                                           {"True", true},
                                           {"No", true},
                                           {"", true},
                                           {"   ", true},
                                           {"1", true},
                                           {"yes", true},
                                           {"x0", true}}) {
        EXPECT_EQ(DecodeToolFileFlag(c.value), c.flag) << '"' << c.value << '"';
    }
    EXPECT_STREQ(EncodeToolFileFlag(true), "True");
    EXPECT_STREQ(EncodeToolFileFlag(false), "False");
}

TEST(ToolFileTest, WritesTheKeysInTheEditorsOrderAndReadsThemBack) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "Knife.tool";
    std::error_code error;
    ASSERT_TRUE(WriteToolFile(file, KnifeFields(), error)) << error.message();
    EXPECT_EQ(test::readFile(file),
              "[Tool]\nNAME=Knife\n"
              "BEFORE_LAYER=SP1;\nAFTER_LAYER=PU;\nBEFORE_CURVE=\nAFTER_CURVE=PU0,0;\n"
              "UseSP=True\nUseVS=True\nUseVS2=False\nUseAS=True\nUseAS2=False\nUseFS=True\n"
              "UseZP=True\nUsePW=True\nUseLL=False\nUseML=False\nUseLF=False\n"
              "DEFAULT_SP=1\nDEFAULT_VS=500\nDEFAULT_VS2=1000\nDEFAULT_AS=2\nDEFAULT_AS2=4\n"
              "DEFAULT_FS=500\nDEFAULT_ZP1=10.000\nDEFAULT_ZP2=2.000\nDEFAULT_PW1=10\n"
              "DEFAULT_PW2=10\nDEFAULT_PW3=10\nDEFAULT_PW4=10\nDEFAULT_LL=0.000\n"
              "DEFAULT_ML=0.000\nDEFAULT_LF=0\n");

    ToolFileFields read;
    // Starting from false means that each true flag found below must have come from the file.
    read.flags.fill(false);
    EXPECT_EQ(ReadToolFileName(file), "Knife");
    ReadToolFileFlags(file, read.flags);
    ReadToolFileTexts(file, read.texts, read.defaults);
    EXPECT_EQ(read.flags, KnifeFields().flags);
    EXPECT_EQ(read.texts, KnifeFields().texts);
    EXPECT_EQ(read.defaults, KnifeFields().defaults);
}

TEST(ToolFileTest, ReadsAFileWrittenElsewhereAndKeepsTheGivenValuesForMissingKeys) {
    const fs::path file = test::dataFile("tools/Knife.tool");
    EXPECT_EQ(ReadToolFileName(file), "Kiss Cut Knife");

    std::array<bool, 11> flags{};
    flags[9] = true;  // UseML, missing from the file: stays as given
    ReadToolFileFlags(file, flags);
    EXPECT_EQ(flags, (std::array<bool, 11>{true, true, false, false, false, false, true, true, true,
                                           true, false}));

    // Tells a missing key from an empty one: "c" is replaced by the empty value in the file, while
    // "shown" survives because its key is absent.
    std::array<std::string, 4> texts{"a", "b", "c", "shown"};
    std::array<std::string, 15> defaults;
    defaults.fill("kept");
    ReadToolFileTexts(file, texts, defaults);
    EXPECT_EQ(texts, (std::array<std::string, 4>{"SP1;VS 200; ", "PU;", "", "shown"}));
    EXPECT_EQ(defaults[0], "2");
    EXPECT_EQ(defaults[1], "kept");
    EXPECT_EQ(defaults[5], "650");
    // Defaults are kept as text, so the unit after the number comes through unparsed.
    EXPECT_EQ(defaults[6], "10.000 mm");
    EXPECT_EQ(defaults[12], "37.500");
}

// The reader answers with an empty name in each case: an empty or absent NAME, a NAME in another
// section or before any section, an empty file, and no file at all.
TEST(ToolFileTest, FileWithoutANameIsNotAToolFile) {
    test::TempFolder folder;
    for (const std::string text : {"[Tool]\nNAME=\nUseSP=True\n", "[Tool]\nUseSP=True\n",
                                   "[Other]\nNAME=Knife\n", "NAME=Knife\n", ""}) {
        EXPECT_EQ(ReadToolFileName(folder.write("x.tool", text)), "") << text;
    }
    EXPECT_EQ(ReadToolFileName(folder.path() / "missing.tool"), "");
}

TEST(ToolFileTest, ValuesAreReadAsIntoA512CharacterBuffer) {
    test::TempFolder folder;
    const fs::path file =
        folder.write("long.tool", "[Tool]\nNAME=Long\nBEFORE_LAYER=" + std::string(700, 'x'));
    std::array<std::string, 4> texts;
    std::array<std::string, 15> defaults;
    ReadToolFileTexts(file, texts, defaults);
    // One of the 512 characters goes to the terminator, so 511 of the 700 remain.
    EXPECT_EQ(texts[0], std::string(511, 'x'));
}

TEST(ToolFileTest, OverwritingKeepsTheRestOfTheFileAndAFailureKeepsAllOfIt) {
    test::TempFolder folder;
    const fs::path file = folder.write("Knife.tool",
                                       "; my knife\n[Tool]\nNAME=Old\nCOMMENT=keep me\n"
                                       "[Other]\nX=1\n");
    std::error_code error;
    ASSERT_TRUE(WriteToolFile(file, KnifeFields(), error));
    const std::string written = test::readFile(file);
    // NAME is replaced where it stood, and keys the section lacked are added after its last line,
    // COMMENT. Searching backwards from position 0 can match only at the start, so this is a
    // prefix test.
    EXPECT_EQ(written.rfind("; my knife\n[Tool]\nNAME=Knife\nCOMMENT=keep me\nBEFORE_LAYER=", 0),
              0u);
    EXPECT_NE(written.find("[Other]\nX=1\n"), std::string::npos);

    ToolFileFields broken = KnifeFields();
    broken.name = "Evil";
    // A line break inside a value would start a line of its own, here a second NAME key, so the
    // write is refused with invalid_argument.
    broken.texts[1] = "PU;\nNAME=Injected";
    EXPECT_FALSE(WriteToolFile(file, broken, error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    // The new name is valid and comes before the bad text in key order, so a writer going key by
    // key would already have stored it.
    EXPECT_EQ(test::readFile(file), written) << "not even the name changed";

    // A folder already holds the target's name, so the write has to report failure.
    fs::create_directory(folder.path() / "Folder.tool");
    EXPECT_FALSE(WriteToolFile(folder.path() / "Folder.tool", KnifeFields(), error));
}

}  // namespace
