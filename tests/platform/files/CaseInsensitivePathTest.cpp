/*
 * Checks looking up and opening files whose path is spelled in another letter case than on disk.
 * Each test writes files into a temporary folder, asks for them in a changed spelling and compares
 * the returned path with the spelling on disk, or reads the opened file to see which one was
 * taken. Names that differ in case alone lie side by side here, so the tests need a file system
 * that tells case apart.
 */
#include "platform/files/CaseInsensitivePath.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/files/InputFile.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Takes the count from one read of at most 64 bytes to cut the buffer, so "header" leaves 6
// characters. A longer file would come back cut, and a failed read shows as an empty string.
std::string ReadAll(const FileDescriptor& file) {
    std::string bytes(64, '\0');
    std::error_code error;
    bytes.resize(ReadInputFile(file, bytes.data(), bytes.size(), error));
    return bytes;
}

TEST(CaseInsensitivePath, FindsEachComponentWithoutRegardToCase) {
    test::TempFolder folder;
    folder.write("jobi/sub/index.ab", "header");
    folder.write("JOBW/Sub/INDEX.AB", "vector");

    struct Case {
        const char* asked;
        const char* onDisk;
    } cases[] = {
        {"JOBI/SUB/INDEX.ab", "jobi/sub/index.ab"},
        {"jobi/sub/index.ab", "jobi/sub/index.ab"},
        {"jobw/sub/index.AB", "JOBW/Sub/INDEX.AB"},
        {"JobW/./SUB/../sub/Index.Ab", "JOBW/./Sub/../Sub/INDEX.AB"},
    };
    // Paths compare component by component without being normalised, so the "." and ".." of the
    // last case must still stand in the result.
    for (const Case& c : cases) {
        std::error_code error;
        fs::path found = FindPathIgnoringCase(folder.path() / c.asked, error);
        EXPECT_FALSE(error) << c.asked;
        EXPECT_EQ(found, folder.path() / c.onDisk) << c.asked;
    }

    std::error_code error;
    EXPECT_TRUE(FindPathIgnoringCase(folder.path() / "JOBI/SUB/INDEX.CD", error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // Here the first folder fails to match, above it was the file name; both give the same error.
    EXPECT_TRUE(FindPathIgnoringCase(folder.path() / "JOBX/SUB/INDEX.AB", error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(FindPathIgnoringCase({}, error).empty());
    EXPECT_TRUE(error);
}

// In byte order capitals come before small letters: NAME.TXT, Name.txt, name.txt. The exact
// name.txt wins although it sorts last, while nAME.txt has no exact match and gets NAME.TXT.
TEST(CaseInsensitivePath, ExactSpellingFirstThenFirstInByteOrder) {
    test::TempFolder folder;
    folder.write("Name.txt", "upper");
    folder.write("name.txt", "lower");
    folder.write("NAME.TXT", "capitals");

    std::error_code error;
    EXPECT_EQ(FindPathIgnoringCase(folder.path() / "name.txt", error), folder.path() / "name.txt");
    // Several differ in case alone: the first in byte order, so the choice never varies.
    EXPECT_EQ(FindPathIgnoringCase(folder.path() / "nAME.txt", error), folder.path() / "NAME.TXT");

    FileDescriptor file = OpenPathIgnoringCase(folder.path() / "Name.txt", false, error);
    ASSERT_TRUE(file.IsOpen()) << error.message();
    EXPECT_EQ(ReadAll(file), "upper");
}

TEST(CaseInsensitivePath, OnlyAsciiLettersFold) {
    test::TempFolder folder;
    folder.write("caf\xc3\xa9/x", "utf-8");

    std::error_code error;
    EXPECT_EQ(FindPathIgnoringCase(folder.path() / "CAF\xc3\xa9/X", error),
              folder.path() / "caf\xc3\xa9/x");
    // É (C3 89) is not é (C3 A9) here: the bytes of a name beyond ASCII must match.
    EXPECT_TRUE(FindPathIgnoringCase(folder.path() / "CAF\xc3\x89/X", error).empty());
}

TEST(CaseInsensitivePath, OpensTheFileOnDiskAndReportsWhatFailed) {
    test::TempFolder folder;
    folder.write("jobi/sub/index.ab", "header");

    std::error_code error;
    FileDescriptor file = OpenPathIgnoringCase(folder.path() / "JOBI/SUB/INDEX.AB", true, error);
    ASSERT_TRUE(file.IsOpen()) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadAll(file), "header");

    FileDescriptor missing = OpenPathIgnoringCase(folder.path() / "JOBI/SUB/OTHER", false, error);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    // A folder is no file, whatever its spelling.
    FileDescriptor asFolder = OpenPathIgnoringCase(folder.path() / "JOBI/SUB", false, error);
    EXPECT_FALSE(asFolder.IsOpen());
    EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(CaseInsensitivePath, RelativePathsStayRelative) {
    test::TempFolder folder;
    folder.write("Data/File.bin", "x");
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is put back right after the
    // lookup, before any check.
    fs::current_path(folder.path());

    std::error_code error;
    fs::path found = FindPathIgnoringCase("data/file.BIN", error);
    fs::current_path(before);
    EXPECT_FALSE(error);
    EXPECT_EQ(found, fs::path("Data/File.bin"));
}

}  // namespace
