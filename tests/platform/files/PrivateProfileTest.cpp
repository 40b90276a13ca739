/*
 * Checks reading and writing single values in settings files made of sections and key lines. Reads
 * go through a file written as a person or another program might leave it, and fall back to the
 * caller's default when there is no such entry. Writes are judged by the exact bytes of the file
 * afterwards: the wanted line changes, and comments, order, line ends, permissions and links stay.
 * Failed writes must leave the old file whole and no extra file in the folder, which is why the
 * folder is listed after them.
 */
#include "platform/files/PrivateProfile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A file as a person might have edited it: comments, padding, odd letter case, quotes.
const std::string kEditedFile =
    "; production options\n"
    "[Options]\n"
    "  FeedAfterLast =  False  \n"
    "AFTER_LAST=\"  PG; \"\n"
    "BEFORE_FIRST='IN;'\n"
    "BEFORE_TABLE=\"IN;\n"
    "INNER=say \"hi\" now\n"
    "EMPTY=\n"
    "no equals sign here\n"
    "EXTENDED_LEVEL = 2\n"
    "EXTENDED_LEVEL = 7\n"
    "\n"
    "[ tool ]\n"
    "Name=Knife\n"
    "[\xC4tzen]\n"  // Ätzen
    "Depth=3\n";

// The framework builds a new fixture for each test, so every test starts with its own folder and a
// clear error.
class PrivateProfileTest : public testing::Test {
protected:
    // Gives bare names in whatever order the system lists them, so it suits comparison with a
    // single expected entry; more would need sorting. Hidden names are listed too, so a leftover
    // temporary file would show.
    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            entries.push_back(entry.path().filename());
        }
        return entries;
    }

    test::TempFolder folder;
    std::error_code error;
};

TEST_F(PrivateProfileTest, ReadsValuesTrimmedUnquotedAndWithoutRegardToCase) {
    const fs::path file = folder.write("edited.opt", kEditedFile);
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"Options", "FeedAfterLast", "False"},
             {"OPTIONS", "feedafterlast", "False"},
             {"Options", "AFTER_LAST", "  PG; "},         // quotes keep the blanks inside
             {"Options", "BEFORE_FIRST", "IN;"},          // single quotes too
             {"Options", "BEFORE_TABLE", "\"IN;"},        // an unmatched quote stays
             {"Options", "INNER", "say \"hi\" now"},      // inner quotes stay
             {"Options", "EMPTY", ""},                    // present but empty: not the default
             {"Options", "EXTENDED_LEVEL", "2"},          // the first of two
             {"Tool", "NAME", "Knife"},                   // padded section name
             {"\xE4tzen", "depth", "3"},                  // ätzen: Latin-1 letters fold too
             {"Options", "no equals sign here", "dflt"},  // not an entry
             {"Options", "Name", "dflt"},                 // a key of another section
             {"Missing", "Name", "dflt"},
         }) {
        // 512 is more than any expected value needs, so nothing is cut here. The default differs
        // from every stored value, which separates an entry that is empty from one that is
        // missing.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", 512, file), c.expected)
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(GetPrivateProfileString("Tool", "Name", "dflt", 512, folder.path() / "none.opt"),
              "dflt");
    EXPECT_EQ(GetPrivateProfileString("Tool", "Name", "dflt", 512, folder.path()), "dflt")
        << "a folder reads like a missing file";
}

TEST_F(PrivateProfileTest, ResultIsCutToTheCallersBuffer) {
    const fs::path file =
        folder.write("long.tool", "[Tool]\nBEFORE_LAYER=" + std::string(600, 'x') + "\n");
    // The size counts a closing zero as in a C buffer, so 512 leaves room for 511 of the 600
    // characters. The default is cut by the same rule: size 4 turns "abcdef" into "abc". Sizes 1
    // and 0 leave no room for text.
    EXPECT_EQ(GetPrivateProfileString("Tool", "BEFORE_LAYER", "", 512, file).size(), 511u);
    EXPECT_EQ(GetPrivateProfileString("Tool", "Missing", "abcdef", 4, file), "abc");
    EXPECT_EQ(GetPrivateProfileString("Tool", "BEFORE_LAYER", "", 1, file), "");
    EXPECT_EQ(GetPrivateProfileString("Tool", "BEFORE_LAYER", "", 0, file), "");
}

TEST_F(PrivateProfileTest, ReadsIntegers) {
    const fs::path file = folder.write("numbers.opt",
                                       "[Options]\n"
                                       "Plain=42\nNegative= -7 \nPlus=+5\nTrailing=12abc\n"
                                       "Text=abc\nQuoted=\"8\"\nEmpty=\nHuge=99999999999\n"
                                       "Tiny=-99999999999\n");
    struct Case {
        const char* key;
        int32_t expected;
    };
    // Digits are read up to the first other character, so 12abc gives 12 and abc gives 0. An empty
    // value gives the default, unlike text without digits. Numbers beyond 32 bits stop at the
    // nearest limit instead of wrapping.
    for (const Case& c : std::vector<Case>{{"Plain", 42},
                                           {"Negative", -7},
                                           {"Plus", 5},
                                           {"Trailing", 12},
                                           {"Text", 0},
                                           {"Quoted", 8},
                                           {"Empty", 99},
                                           {"Missing", 99},
                                           {"Huge", INT32_MAX},
                                           {"Tiny", INT32_MIN}}) {
        EXPECT_EQ(GetPrivateProfileInt("options", c.key, 99, file), c.expected) << c.key;
    }
}

TEST_F(PrivateProfileTest, WriteCreatesTheFileThenTheKeyThenTheSection) {
    const fs::path file = folder.path() / "Knife.tool";
    ASSERT_TRUE(WritePrivateProfileString("Tool", "NAME", "Knife", file, error));
    EXPECT_EQ(test::readFile(file), "[Tool]\nNAME=Knife\n");
    ASSERT_TRUE(WritePrivateProfileString("tool", "UseSP", "True", file, error));
    ASSERT_TRUE(WritePrivateProfileString("Other", "A", "1", file, error));
    // Finds the section and key whatever their case and replaces the line where it stands. The
    // header keeps its spelling [Tool], while the key takes the caller's, so NAME=Knife becomes
    // name=Pen and stays ahead of UseSP.
    ASSERT_TRUE(WritePrivateProfileString("TOOL", "name", "Pen", file, error));
    EXPECT_EQ(test::readFile(file), "[Tool]\nname=Pen\nUseSP=True\n[Other]\nA=1\n");
}

TEST_F(PrivateProfileTest, WriteChangesOnlyItsOwnLine) {
    const std::string copiedFile =
        "; written elsewhere\r\n"
        "[Tool]\r\n"
        "NAME=Knife\r\n"
        "UseSP = True ; kept\r\n"
        "\r\n"
        "[Next]\r\n"
        "X=1";  // no line end at the very end
    const fs::path file = folder.write("copied.tool", copiedFile);
    ASSERT_TRUE(WritePrivateProfileString("Tool", "NAME", "Pen", file, error));
    ASSERT_TRUE(WritePrivateProfileString("Tool", "UseVS", "False", file, error));
    // The last line, X=1, has no line end. One must be added before Y=2 or the two would run
    // together, and it is \r\n like the rest of the file.
    ASSERT_TRUE(WritePrivateProfileString("Next", "Y", "2", file, error));
    EXPECT_EQ(test::readFile(file),
              "; written elsewhere\r\n"
              "[Tool]\r\n"
              "NAME=Pen\r\n"
              "UseSP = True ; kept\r\n"
              "UseVS=False\r\n"  // after the section's last entry, before its blank line
              "\r\n"
              "[Next]\r\n"
              "X=1\r\n"
              "Y=2\r\n");
}

TEST_F(PrivateProfileTest, ValuesReadBackAsWritten) {
    // Reading trims blanks and takes off a matching pair of quotes, so a value such as " leading"
    // or "'single'" must be stored in a form that survives this. The value a=b;c shows that the
    // line splits at its first equals sign and that a semicolon inside a value starts no comment.
    const fs::path file = folder.path() / "round.tool";
    for (const std::string value :
         {"PU;", "", " leading", "trailing\t", "\"quoted\"", "'single'", "\"", "a=b;c"}) {
        ASSERT_TRUE(WritePrivateProfileString("Tool", "TEXT", value, file, error)) << value;
        EXPECT_EQ(GetPrivateProfileString("Tool", "TEXT", "dflt", 512, file), value);
    }
}

TEST_F(PrivateProfileTest, RefusesWhatOneLineCannotHoldAndKeepsTheFile) {
    const std::string before = "[Tool]\nNAME=Knife\n";
    const fs::path file = folder.write("keep.tool", before);
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    // Each of these would read back as something else: a line break starts a new entry, A=B splits
    // at its equals sign, a leading semicolon makes a comment, padding is trimmed away, and a
    // bracket can pass for a section header or end it early. The text with a zero byte is given
    // its length of 5, as the literal would otherwise end at the zero.
    for (const Case& c : std::vector<Case>{
             {"Tool", "BEFORE_LAYER", "PU;\nNAME=Injected"},
             {"Tool", "BEFORE_LAYER", "PU;\rX"},
             {"Tool", "BEFORE_LAYER", std::string("PU;\0X", 5)},
             {"Tool", "", "x"},
             {"Tool", "A=B", "x"},
             {"Tool", " padded", "x"},
             {"Tool", "[Other]", "x"},
             {"Tool", ";comment", "x"},
             {"", "NAME", "x"},
             {"To]ol", "NAME", "x"},
             {"Tool\n[Other", "NAME", "x"},
         }) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file, error))
            << c.section << "/" << c.key;
        EXPECT_EQ(error, std::errc::invalid_argument) << c.section << "/" << c.key;
    }
    // Checked once after all the cases, so a single refused write that touched the file would show
    // here.
    EXPECT_EQ(test::readFile(file), before);
}

TEST_F(PrivateProfileTest, FailedWriteLeavesNothingBehind) {
    // A folder where the file should be: it can neither be read nor replaced.
    fs::create_directory(folder.path() / "Knife.tool");
    EXPECT_FALSE(
        WritePrivateProfileString("Tool", "NAME", "Knife", folder.path() / "Knife.tool", error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(folder.path() / "Knife.tool"));
    // A folder that does not exist.
    EXPECT_FALSE(WritePrivateProfileString("Tool", "NAME", "Knife",
                                           folder.path() / "missing" / "Knife.tool", error));
    // The missing parent folder is not created, and the listing below shows that the first failure
    // left nothing beside the folder either.
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"Knife.tool"});
}

TEST_F(PrivateProfileTest, WriteThatFailsMidwayKeepsTheOldFileWhole) {
    const std::string before = "[Tool]\nNAME=Knife\nBEFORE_LAYER=SP1;\n";
    const fs::path file = folder.write("Knife.tool", before);

    // Files may grow to 64 bytes only: writing the new content fails half-way through.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. It is ignored
    // before the limit is set, so the write fails with an error code instead.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, since a process without privileges could not raise a lowered
    // hard limit again. The old content has 36 bytes and fits; the new line adds 213, making 249,
    // which does not.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written =
        WritePrivateProfileString("Tool", "AFTER_LAYER", std::string(200, 'y'), file, error);
    // The limit holds for the whole process, test output to a file included, so it is lifted
    // before the checks and before the signal gets its old handling back.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"Knife.tool"}) << "no temporary left";
}

TEST_F(PrivateProfileTest, ReadOnlyFileIsNotReplaced) {
    const std::string before = "[Tool]\nNAME=Knife\n";
    const fs::path file = folder.write("Locked.tool", before);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Renaming a new file over this one would need write permission on the folder alone, so the
    // file's own mode must be respected for the write to be refused.
    EXPECT_FALSE(WritePrivateProfileString("Tool", "NAME", "Pen", file, error));
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{"Locked.tool"});
}

TEST_F(PrivateProfileTest, RewriteKeepsPermissionsAndLinks) {
    const fs::path file = folder.write("Knife.tool", "[Tool]\nNAME=Knife\n");
    // This mode, 0640, differs from a private 0600 and from the common 0644, so a new file that
    // merely took a default mode would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder.path() / "Link.tool";
    fs::create_symlink(file, link);

    // The write goes through the link. Replacing the link itself would leave Knife.tool with the
    // old text and turn Link.tool into a plain file.
    ASSERT_TRUE(WritePrivateProfileString("Tool", "NAME", "Pen", link, error));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(test::readFile(file), "[Tool]\nNAME=Pen\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
