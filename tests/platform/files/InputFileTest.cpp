/*
 * Checks the descriptor owner and the functions that open, measure, read and seek input files. A
 * FileDescriptor closes what it holds when it goes or is assigned over, and the tests follow raw
 * descriptor numbers through moves and release to see that. The input functions report through a
 * return value and an error code, so tests look at both: a count of 0 with a clear error is the
 * end of the file, 0 with an error is a failure. Pipes without a writer are used to show that
 * opening never waits.
 */
#include "platform/files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>

#include "platform/files/FileDescriptor.h"
#include "tests/support/HangMargin.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// F_GETFD asks about the number alone and changes nothing. A closed number can be given out again
// by the next open, so the answer counts only if taken before another descriptor is made.
bool isOpenDescriptor(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptor, ClosesWhatItOwnsExactlyOnce) {
    test::TempFolder folder;
    const fs::path file = folder.write("a.txt", "abc");

    int raw = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(raw, 0);
    {
        // Ownership goes from owner to moved to assigned under one unchanged number. If a
        // moved-from object still closed it, the descriptor would be shut before the check at the
        // end of the block.
        FileDescriptor owner(raw);
        EXPECT_TRUE(owner.IsOpen());
        FileDescriptor moved(std::move(owner));
        EXPECT_FALSE(owner.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_EQ(moved.Get(), raw);
        FileDescriptor assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Get(), raw);
        EXPECT_TRUE(isOpenDescriptor(raw));
    }
    EXPECT_FALSE(isOpenDescriptor(raw)) << "closed when its owner went";

    int other = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    FileDescriptor target(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // The number has to be noted before the assignment, since target then answers with the new
    // one.
    const int replaced = target.Get();
    target = FileDescriptor(other);
    EXPECT_FALSE(isOpenDescriptor(replaced)) << "assignment closes the old descriptor";
    EXPECT_EQ(target.Get(), other);

    // After the release the caller owns the descriptor and must close it, as done below.
    int released = target.Release();
    EXPECT_FALSE(target.IsOpen());
    EXPECT_TRUE(isOpenDescriptor(released)) << "released, not closed";
    close(released);

    std::error_code error = std::make_error_code(std::errc::io_error);
    FileDescriptor none;
    EXPECT_TRUE(none.Close(error)) << "closing nothing succeeds";
    EXPECT_FALSE(error);
    // A negative number such as -5 is held as -1, the same value an empty owner gives.
    EXPECT_EQ(FileDescriptor(-5).Get(), -1);
}

TEST(InputFile, ReadsTheBytesAndTellsTheLength) {
    test::TempFolder folder;
    const fs::path file = folder.write("plot.plt", "IN;PU0,0;");
    std::error_code error = std::make_error_code(std::errc::io_error);
    FileDescriptor input = OpenInputFile(file, false, error);
    ASSERT_TRUE(input.IsOpen());
    EXPECT_FALSE(error) << "success clears the error";
    // The text has 9 bytes. The reads below take 4, then the 5 that are left although 16 were
    // asked for, then 0, and none of them sets an error.
    EXPECT_EQ(InputFileLength(input, error), 9u);
    EXPECT_FALSE(error);
    char buffer[16] = {};
    EXPECT_EQ(ReadInputFile(input, buffer, 4, error), 4u);
    EXPECT_EQ(std::string(buffer, 4), "IN;P");
    EXPECT_EQ(ReadInputFile(input, buffer, sizeof buffer, error), 5u) << "short at the end";
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadInputFile(input, buffer, sizeof buffer, error), 0u);
    EXPECT_FALSE(error);
}

TEST(InputFile, FailuresCarryTheSystemsReason) {
    test::TempFolder folder;
    const fs::path file = folder.write("job.Vtj", "x");
    struct Case {
        fs::path path;
        std::errc expected;
    };
    const Case cases[] = {
        {folder.path() / "missing.Vtj", std::errc::no_such_file_or_directory},
        {folder.path() / "missing" / "job.Vtj", std::errc::no_such_file_or_directory},
        {file / "below", std::errc::not_a_directory},
        {folder.path(), std::errc::is_a_directory},
    };
    for (const Case& c : cases) {
        std::error_code error;
        FileDescriptor input = OpenInputFile(c.path, false, error);
        EXPECT_FALSE(input.IsOpen()) << c.path;
        EXPECT_EQ(error, c.expected) << c.path << ": " << error.message();
    }

    // A read on something that cannot be read keeps what it says.
    FileDescriptor folderHandle(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The folder is opened with the system call, because OpenInputFile refuses folders and would
    // give no handle to read from.
    ASSERT_TRUE(folderHandle.IsOpen());
    std::error_code error;
    char byte = 0;
    EXPECT_EQ(ReadInputFile(folderHandle, &byte, 1, error), 0u);
    EXPECT_EQ(error, std::errc::is_a_directory);
    // A length of 0 could also mean an empty file; the error code tells the two apart.
    EXPECT_EQ(InputFileLength(FileDescriptor(), error), 0u);
    EXPECT_EQ(error, std::errc::bad_file_descriptor);
}

TEST(InputFile, ExclusiveOpenRefusesWhileAnotherHoldsTheFile) {
    test::TempFolder folder;
    const fs::path file = folder.write("spool.plt", "x");
    std::error_code error;
    {
        FileDescriptor holder = OpenInputFile(file, true, error);
        ASSERT_TRUE(holder.IsOpen());
        // Both opens happen in one process, so the hold must belong to the open file and not to
        // the process, or the second would succeed. It is refused at once instead of waiting for
        // the holder.
        FileDescriptor second = OpenInputFile(file, true, error);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(error, std::errc::operation_would_block);
        // Without exclusive the file opens for reading all the same.
        EXPECT_TRUE(OpenInputFile(file, false, error).IsOpen());
    }
    EXPECT_TRUE(OpenInputFile(file, true, error).IsOpen()) << "the hold ends with the descriptor";
}

// Only a plain file is opened, and nothing in its place is waited for: a pipe without a writer
// opened for reading or writing would hold the caller.
TEST(InputFile, OpenRegularFileRefusesAnythingElseWithoutWaiting) {
    test::TempFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.write("target", "x"), folder.path() / "link");
    struct Case {
        fs::path path;
        int flags;
        std::errc expected;
    };
    const Case cases[] = {
        {pipe, O_RDONLY, std::errc::invalid_argument},
        {pipe, O_RDWR, std::errc::invalid_argument},
        {"/dev/null", O_RDONLY, std::errc::invalid_argument},
        {folder.path(), O_RDONLY, std::errc::is_a_directory},
        {folder.path() / "link", O_RDONLY | O_NOFOLLOW, std::errc::too_many_symbolic_link_levels},
        {folder.path() / "missing", O_RDONLY, std::errc::no_such_file_or_directory},
    };
    // The link case fails because of O_NOFOLLOW alone: the same link opens at the end of this test
    // without that flag. /dev/null stands for a device, which is refused like a pipe.
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_FALSE(OpenRegularFile(c.path, c.flags, error).IsOpen()) << c.path;
        EXPECT_EQ(error, c.expected) << c.path << ": " << error.message();
    }
    // A plain file opens, and one is made where the flags ask for it, private to the user;
    // reading then waits as usual (the descriptor is no longer non-blocking).
    std::error_code error;
    FileDescriptor made = OpenRegularFile(folder.path() / "made", O_RDWR | O_CREAT, error);
    ASSERT_TRUE(made.IsOpen()) << error.message();
    EXPECT_EQ(fcntl(made.Get(), F_GETFL) & O_NONBLOCK, 0);
    struct stat info {};
    ASSERT_EQ(fstat(made.Get(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(OpenRegularFile(folder.path() / "link", O_RDONLY, error).IsOpen());
}

TEST(InputFile, NamedPipeWithoutWriterOpensAtOnce) {
    test::TempFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The clock starts before the open and is read after the first read, so a wait in either
    // counts. A steady clock is not moved by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    std::error_code error;
    FileDescriptor input = OpenInputFile(pipe, false, error);
    ASSERT_TRUE(input.IsOpen()) << error.message();
    char byte = 0;
    EXPECT_EQ(ReadInputFile(input, &byte, 1, error), 0u) << "no writer: at its end at once";
    EXPECT_LT(std::chrono::steady_clock::now() - start, test::kHangMargin);
}

}  // namespace

namespace {

TEST(InputFile, SeekMovesTheReadPosition) {
    test::TempFolder folder;
    const fs::path file = folder.write("a.txt", "0123456789");
    std::error_code error;
    FileDescriptor input = OpenInputFile(file, false, error);
    ASSERT_TRUE(input.IsOpen());
    char buffer[4] = {};
    // Offsets count from the start of the file: 6 gives "6789" and leaves the position at 10, yet
    // seeking to 2 then gives "23".
    ASSERT_TRUE(SeekInputFile(input, 6, error));
    EXPECT_EQ(ReadInputFile(input, buffer, 4, error), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    ASSERT_TRUE(SeekInputFile(input, 2, error));
    EXPECT_EQ(ReadInputFile(input, buffer, 2, error), 2u);
    EXPECT_EQ(std::string(buffer, 2), "23");
    // Beyond the end: reading gives nothing. Beyond the 63-bit range: refused.
    ASSERT_TRUE(SeekInputFile(input, uint64_t{1} << 40, error));
    EXPECT_EQ(ReadInputFile(input, buffer, 4, error), 0u);
    // UINT64_MAX does not fit a signed 64-bit offset and would turn into -1 if merely converted,
    // so the range has to be checked first.
    EXPECT_FALSE(SeekInputFile(input, UINT64_MAX, error));
    EXPECT_EQ(error, std::errc::invalid_argument);
}

}  // namespace
