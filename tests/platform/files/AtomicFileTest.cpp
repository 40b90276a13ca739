// Replacing a file whole: the target holds the old content or the new, never a part, and no
// temporary file stays behind, whatever the writer or the disk does.
#include "platform/files/AtomicFile.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

size_t entriesIn(const fs::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(WriteFileAtomically, StreamedContentReplacesTheFileWhole) {
    test::TempFolder folder;
    const fs::path target = folder.write("job.Vtj", "old");
    std::string expected;
    for (int i = 0; i < 200000; ++i) {
        expected += "line " + std::to_string(i) + "\n";  // several megabytes, many small writes
    }
    std::error_code error = std::make_error_code(std::errc::io_error);
    ASSERT_TRUE(WriteFileAtomically(
        target,
        [](std::ostream& out) {
            for (int i = 0; i < 200000; ++i) {
                out << "line " << i << "\n";
            }
            return true;
        },
        error));
    EXPECT_FALSE(error);
    EXPECT_EQ(test::readFile(target), expected);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, AWriterThatGivesUpOrThrowsLeavesTheOldFile) {
    test::TempFolder folder;
    const fs::path target = folder.write("job.Vtj", "old");
    std::error_code error;

    EXPECT_FALSE(WriteFileAtomically(
        target,
        [](std::ostream& out) {
            out << "half";
            return false;
        },
        error));
    EXPECT_EQ(error, std::errc::operation_canceled);

    EXPECT_THROW(WriteFileAtomically(
                     target,
                     [](std::ostream& out) -> bool {
                         out << std::string(100000, 'x');
                         throw std::runtime_error("writer failed");
                     },
                     error),
                 std::runtime_error);
    EXPECT_FALSE(error);  // the stream itself did not fail

    EXPECT_EQ(test::readFile(target), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, AFullDiskIsReportedWithItsReasonAndChangesNothing) {
    test::TempFolder folder;
    const fs::path target = folder.write("job.Vtj", "old");
    std::error_code error;
    bool streamed = false;
    std::error_code streamedError;
    bool whole = false;
    {
        // A file size limit fails the writes as a full disk would, with a reason of the system.
        test::FileSizeLimit limit(64 * 1024);
        streamed = WriteFileAtomically(
            target,
            [](std::ostream& out) {
                out << std::string(1024 * 1024, 'x');
                return true;
            },
            error);
        streamedError = error;
        whole = WriteFileAtomically(target, std::string(1024 * 1024, 'y'), error);
    }

    EXPECT_FALSE(streamed);
    EXPECT_EQ(streamedError, std::errc::file_too_large);
    EXPECT_FALSE(whole);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(test::readFile(target), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(WriteFileAtomically, TargetsThatCannotBeReplacedAreRefused) {
    test::TempFolder folder;
    const fs::path file = folder.write("plain", "x");
    const fs::path readOnly = folder.write("read-only.Vtj", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    struct Case {
        fs::path target;
        std::errc expected;
    };
    const Case cases[] = {
        {file / "job.Vtj", std::errc::not_a_directory},  // a path under a regular file
        {folder.path() / "missing" / "job.Vtj", std::errc::no_such_file_or_directory},
        {readOnly, std::errc::permission_denied},
    };
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_FALSE(WriteFileAtomically(
            c.target,
            [](std::ostream& out) {
                out << "new";
                return true;
            },
            error))
            << c.target;
        EXPECT_EQ(error, c.expected) << c.target;
    }
    EXPECT_EQ(test::readFile(readOnly), "kept");
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

}  // namespace
