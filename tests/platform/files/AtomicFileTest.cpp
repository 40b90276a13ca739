// Replacing a file whole: the target holds the old content or the new, never a part, and no
// temporary file stays behind, whatever the writer or the disk does.
#include "platform/files/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <latch>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// A name at the longest a folder takes still gets its temporary file beside it.
TEST(WriteFileAtomically, AFileOfTheLongestNameIsWritten) {
    test::TempFolder folder;
    const fs::path target = folder.path() / (std::string(251, 'n') + ".Vtj");
    ASSERT_EQ(target.filename().string().size(), kLongestFileName);
    std::error_code error;
    EXPECT_TRUE(WriteFileAtomically(target, "new", error)) << error.message();
    EXPECT_EQ(test::readFile(target), "new");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

std::function<bool(std::ostream&)> Writes(const std::string& content) {
    return [content](std::ostream& out) {
        out << content;
        return true;
    };
}

// A new file never replaces another: a name held takes the next one, also when the file under
// it appears while the content is being written (another program, or a second writer).
TEST(WriteNewFileAtomically, TakesTheFirstNameNoFileHoldsAndReplacesNone) {
    test::TempFolder folder;
    const std::vector<fs::path> names{folder.path() / "a", folder.path() / "b",
                                      folder.path() / "c"};
    folder.write("a", "held");
    std::error_code error;
    EXPECT_EQ(WriteNewFileAtomically(names, Writes("first"), error), names[1]);
    EXPECT_FALSE(error);

    const fs::path taken = WriteNewFileAtomically(
        names,
        [&](std::ostream& out) {
            folder.write("c", "appeared meanwhile");
            out << "second";
            return true;
        },
        error);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_EQ(test::readFile(names[0]), "held");
    EXPECT_EQ(test::readFile(names[1]), "first");
    EXPECT_EQ(test::readFile(names[2]), "appeared meanwhile");
    EXPECT_EQ(entriesIn(folder.path()), 3u);

    // A link under a name counts as held and stays as it is.
    fs::remove(names[2]);
    fs::create_symlink(names[0], names[2]);
    EXPECT_TRUE(WriteNewFileAtomically(names, Writes("third"), error).empty());
    EXPECT_TRUE(fs::is_symlink(names[2]));
    EXPECT_EQ(test::readFile(names[0]), "held");
}

// Two writers that finish at the same moment with the same names each keep their content.
TEST(WriteNewFileAtomically, WritersFinishingTogetherTakeNamesOfTheirOwn) {
    test::TempFolder folder;
    std::vector<fs::path> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back(folder.path() / ("copy " + std::to_string(i)));
    }
    constexpr int kWriters = 4;
    std::latch allWritten(kWriters);
    std::vector<fs::path> taken(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            std::error_code error;
            taken[static_cast<size_t>(w)] = WriteNewFileAtomically(
                names,
                [&](std::ostream& out) {
                    out << "writer " << w;
                    allWritten.arrive_and_wait();
                    return true;
                },
                error);
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_FALSE(taken[static_cast<size_t>(w)].empty());
        EXPECT_EQ(test::readFile(taken[static_cast<size_t>(w)]), "writer " + std::to_string(w));
    }
    EXPECT_EQ(entriesIn(folder.path()), static_cast<size_t>(kWriters));
}

}  // namespace
