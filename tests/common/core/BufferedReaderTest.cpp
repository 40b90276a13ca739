/*
 * Exercises a reader that loads a file piece by piece into a buffer its caller reads directly. The
 * caller advances position up to end and calls Fill when it needs more; Fill moves the unread rest
 * to the front and adds bytes from the file. If nothing is available after a Fill, the data has
 * ended. The tests also cover failed opens, which leave an exception in lastError, and the
 * exclusive hold on the file that lasts until Close.
 */
#include "common/core/BufferedReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Exceptions.h"
#include "tests/support/TempFolder.h"

namespace {

// i * 7 alone repeats every 256 bytes, so every 8192-byte load would look the same and a repeated
// or swapped one would pass. The i / 251 term breaks that: byte 0 is 0, byte 8192 is 32 and byte
// 16384 is 65.
std::string patternBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

// Takes bytes the way the importer does: straight from the buffer, filling when empty.
std::string readAll(BufferedReader& reader, size_t* fills = nullptr) {
    std::string out;
    for (;;) {
        if (reader.position + 1 > reader.end) {
            reader.Fill();
            if (fills != nullptr) {
                ++*fills;
            }
            // Only a check made after Fill tells the end; before it, an empty buffer just means
            // that the next piece is due.
            if (reader.position + 1 > reader.end) {
                return out;
            }
        }
        out += static_cast<char>(reader.buffer[reader.position++]);
    }
}

TEST(BufferedReader, DeliversEveryByteOfAFileLargerThanTheBufferThenEnds) {
    test::TempFolder folder;
    std::string bytes = patternBytes(20000);
    BufferedReader reader(8192, folder.write("plot.plt", bytes));
    ASSERT_TRUE(reader.file.IsOpen());
    EXPECT_EQ(reader.lastError, nullptr);
    EXPECT_EQ(reader.fileLength, 20000u);
    size_t fills = 0;
    EXPECT_EQ(readAll(reader, &fills), bytes);
    EXPECT_EQ(fills, 4u);  // 8192 + 8192 + 3616, then one that adds nothing
    EXPECT_EQ(reader.bytesRead, 20000u);
    // Further fills at the end keep reporting the end.
    reader.Fill();
    // The end is a plain state and not an error: no bytes available and lastError still null.
    EXPECT_TRUE(reader.position + 1 > reader.end);
    EXPECT_EQ(reader.lastError, nullptr);
}

TEST(BufferedReader, FillKeepsUnreadBytesAtTheStart) {
    test::TempFolder folder;
    std::string bytes = patternBytes(100);
    BufferedReader reader(16, folder.write("plot.plt", bytes));
    reader.Fill();
    ASSERT_EQ(reader.end, 16u);
    // The second Fill moves bytes 11 to 15 to the front and reads 11 more behind them. The buffer
    // then holds file bytes 11 to 26, and bytesRead, which counts what came from the file, is 16 +
    // 11 = 27.
    reader.position = 11;  // five bytes still unread, e.g. a command looked ahead
    reader.Fill();
    EXPECT_EQ(reader.position, 0u);
    EXPECT_EQ(reader.end, 16u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reader.buffer.get()), 16), bytes.substr(11, 16));
    EXPECT_EQ(reader.bytesRead, 27u);
}

TEST(BufferedReader, EmptyFileEndsAtOnce) {
    test::TempFolder folder;
    BufferedReader reader(8192, folder.write("empty.plt", ""));
    ASSERT_TRUE(reader.file.IsOpen());
    EXPECT_EQ(readAll(reader), "");
    EXPECT_EQ(reader.lastError, nullptr);
}

TEST(BufferedReader, OpenFailureKeepsTheFileException) {
    test::TempFolder folder;
    std::filesystem::path locked = folder.write("locked.plt", "x");
    // A flock belongs to the open file description, so this lock conflicts with the reader's own
    // open even within one process.
    int holder = open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    struct Case {
        std::filesystem::path path;
        int32_t cause;
    };
    // A missing parent folder gives the same cause as a missing file, and a folder in place of a
    // file gives accessDenied.
    const Case cases[] = {
        {folder.path() / "missing.plt", CFileException::fileNotFound},
        {folder.path() / "missing" / "x.plt", CFileException::fileNotFound},
        {folder.path(), CFileException::accessDenied},
        {locked, CFileException::sharingViolation},
    };
    for (const Case& c : cases) {
        // Made without a path, so that the result of Open itself can be checked.
        BufferedReader reader(8192);
        EXPECT_FALSE(reader.Open(c.path)) << c.path;
        ASSERT_NE(reader.lastError, nullptr) << c.path;
        EXPECT_EQ(reader.lastError->m_cause, c.cause) << c.path;
        EXPECT_EQ(reader.lastError->m_strFileName, c.path.string());
        EXPECT_FALSE(reader.file.IsOpen());
        EXPECT_EQ(reader.buffer, nullptr);
        // A reader that failed to open gives no data and does not crash when filled.
        reader.Fill();
        EXPECT_TRUE(reader.position + 1 > reader.end);
    }
    // Closing the descriptor also gives up the lock.
    close(holder);
}

TEST(BufferedReader, CloseReleasesTheFileAndForgetsTheError) {
    test::TempFolder folder;
    std::filesystem::path file = folder.write("plot.plt", patternBytes(50));
    BufferedReader failed(8192, folder.path() / "missing.plt");
    ASSERT_NE(failed.lastError, nullptr);
    failed.Close();
    EXPECT_EQ(failed.lastError, nullptr);

    BufferedReader reader(8192, file);
    reader.Fill();
    // Position, end and bytesRead are all above zero by now, so the checks below show that Close
    // resets them.
    reader.position = 10;
    reader.Close();
    EXPECT_FALSE(reader.file.IsOpen());
    EXPECT_EQ(reader.buffer, nullptr);
    EXPECT_EQ(reader.position, 0u);
    EXPECT_EQ(reader.end, 0u);
    EXPECT_EQ(reader.bytesRead, 0u);
    // The exclusive hold ends with Close: the file can be opened again.
    BufferedReader again(8192, file);
    EXPECT_TRUE(again.file.IsOpen());
    // The hold is exclusive, so a second reader cannot open the file while the first has it.
    BufferedReader meanwhile(8192, file);
    EXPECT_FALSE(meanwhile.file.IsOpen());
}

}  // namespace
