/*
 * Checks removal of a folder with its content, on success and on failure. Failures must return
 * false with the matching error code, and a removal that stops on a hidden file leaves the other
 * deletions done.
 */
#include "platform/files/FolderTree.h"

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(RemoveFolderTree, SuccessClearsTheError) {
    test::TempFolder folder;
    folder.write("tree/sub/a.txt", "a");
    // A stale error goes in, so the check below proves that success resets it.
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_TRUE(RemoveFolderTree(folder.path() / "tree", error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(fs::exists(folder.path() / "tree"));
}

TEST(RemoveFolderTree, FailureTellsWhatStoppedIt) {
    test::TempFolder folder;
    const fs::path file = folder.write("file.txt", "x");
    folder.write("kept/.hidden", "k");
    folder.write("kept/a.txt", "a");
    // The hidden file keeps inner in place, and inner in turn keeps nested from being empty.
    folder.write("nested/inner/.hidden", "k");
    fs::create_directory_symlink(folder.path() / "kept", folder.path() / "link");
    struct Case {
        fs::path path;
        std::errc expected;
    };
    const Case cases[] = {
        {folder.path() / "missing", std::errc::no_such_file_or_directory},
        {file, std::errc::not_a_directory},
        {folder.path() / "link", std::errc::not_a_directory},  // a link is never followed
        {folder.path() / "kept", std::errc::directory_not_empty},
        {folder.path() / "nested", std::errc::directory_not_empty},
    };
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_FALSE(RemoveFolderTree(c.path, error)) << c.path;
        EXPECT_EQ(error, c.expected) << c.path << ": " << error.message();
    }
    // Nothing is rolled back: a.txt is gone although the call failed.
    EXPECT_TRUE(fs::exists(folder.path() / "kept" / ".hidden"));
    EXPECT_FALSE(fs::exists(folder.path() / "kept" / "a.txt"));
}

}  // namespace
