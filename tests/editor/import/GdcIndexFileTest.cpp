// The index of a GDC job: its entries and pens, and the paths of the files that belong to it.
#include "editor/import/GdcIndexFile.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/import/DxfTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using Entries = std::vector<std::pair<std::string, int16_t>>;

// Writes text as an index below a folder ending in Y, since an index elsewhere is not valid, and
// takes name and pen after each NextEntry that succeeds. IsValid has to hold before the first
// entry is read, even for an empty text, and has to be lost once the list has ended.
Entries EntriesOf(const std::string& text) {
    test::TempFolder folder;
    GdcIndexFile index(folder.write("JOBY/SUB/INDEX", text));
    EXPECT_TRUE(index.IsValid());
    Entries entries;
    while (index.NextEntry()) {
        entries.emplace_back(index.EntryName(), index.Pen());
    }
    EXPECT_FALSE(index.IsValid()) << "the list has ended";
    return entries;
}

struct IndexCase {
    const char* description;
    std::string text;
    Entries entries;
};

// GoogleTest finds this by argument-dependent lookup, so a failed case shows its description
// instead of the bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.description;
}

class GdcIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GdcIndex, ListsTheEntriesWithTheirPens) {
    EXPECT_EQ(EntriesOf(GetParam().text), GetParam().entries);
}

// Without a comma the pen is 0, while a comma with nothing behind it gives 2. The pen is kept in
// 16 bits: 70000 - 65536 is 4464. A name with a slash ends the list rather than being skipped, so
// CD after A/B is not delivered. In the long line, AB,3 and 250 blanks fill exactly one piece of
// 254 characters, and CD,4 starts the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdcIndex,
    ::testing::Values(
        IndexCase{"a pen number", "AB,5\n", {{"AB", 5}}},
        IndexCase{"no pen number", "AB\n", {{"AB", 0}}},
        IndexCase{
            "pens below two are two", "AB,1\nCD,-7\nEF,\n", {{"AB", 2}, {"CD", 2}, {"EF", 2}}},
        IndexCase{
            "a name field of four characters ends the list", "AB,5\nABCD,3\nEF\n", {{"AB", 5}}},
        IndexCase{"the name ends at a blank", "A B,4\n", {{"A", 4}}},
        IndexCase{"an empty name", ",3\n", {{"", 3}}},
        IndexCase{"comments and empty lines are passed over",
                  "* job\r\n\r\nAB,3\r\n*\r\nCD\r\n",
                  {{"AB", 3}, {"CD", 0}}},
        IndexCase{"the origin block ends the list",
                  "AB,12\n@BEGIN ORG\nWIDTH 100\nHEIGHT 50\nUNIT 1\nCD\n",
                  {{"AB", 12}}},
        IndexCase{"a pen number read as atoi does",
                  "AB, +17x\nCD,70000\nEF,99999999999999999999\n",
                  {{"AB", 17}, {"CD", 4464}, {"EF", 2}}},
        IndexCase{"a name that would lead into another folder", "AB\nA/B\nCD\n", {{"AB", 0}}},
        IndexCase{"the last line without its line end", "AB\nCD,7", {{"AB", 0}, {"CD", 7}}},
        // Lines are read in pieces of 254 characters: the rest of a long line is read as the
        // next line.
        IndexCase{"a long line",
                  "AB,3" + std::string(250, ' ') + "CD,4\nEF\n",
                  {{"AB", 3}, {"CD", 4}, {"EF", 0}}},
        IndexCase{"nothing", "", {}}),
    [](const ::testing::TestParamInfo<IndexCase>& info) {
        return test::CaseName(info.param.description);
    });

// The letter is exchanged at the end of the folder two levels above the index, and the entry name
// becomes the extension. The paths belong to the current entry, so NextEntry has to succeed first.
TEST(GdcIndexPaths, TheParallelFoldersPutIAndWInPlaceOfTheY) {
    test::TempFolder folder;
    GdcIndexFile index(folder.write("JOBY/SUB/INDEX", "AB\n"));
    ASSERT_TRUE(index.NextEntry());
    EXPECT_EQ(index.HeaderPath(), folder.path() / "JOBI/SUB/INDEX.AB");
    EXPECT_EQ(index.VectorPath(), folder.path() / "JOBW/SUB/INDEX.AB");

    GdcIndexFile lower(folder.write("work/joby/sub/index", "ab\n"));
    ASSERT_TRUE(lower.NextEntry()) << "a lower-case y is a Y";
    EXPECT_EQ(lower.HeaderPath(), folder.path() / "work/jobI/sub/index.ab");
}

TEST(GdcIndexPaths, AnIndexOutsideAYFolderOrMissingIsNoIndex) {
    test::TempFolder folder;
    // These files exist and open, but their top folder does not end in Y, so no entry comes
    // although AB is there to be read.
    for (const char* path : {"JOBX/SUB/INDEX", "JOB/SUB/INDEX"}) {
        GdcIndexFile index(folder.write(path, "AB\n"));
        EXPECT_TRUE(index.IsOpen()) << path;
        EXPECT_FALSE(index.IsValid()) << path;
        EXPECT_FALSE(index.NextEntry()) << path;
    }
    GdcIndexFile missing(folder.path() / "JOBY/SUB/NONE");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_NE(missing.ErrorCause(), 0);
    EXPECT_FALSE(missing.NextEntry());
}

}  // namespace
