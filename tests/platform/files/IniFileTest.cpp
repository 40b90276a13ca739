/*
 * Checks how loading a settings file tells a missing file from an unreadable one. A missing file
 * succeeds with an empty document, while other failures return false with their reason and also
 * leave the text empty.
 */
#include "platform/files/IniFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(IniFile, LoadTellsWhyAPathCannotBeRead) {
    test::TempFolder folder;
    const fs::path pipe = folder.path() / "pipe.opt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::errc expected;
    };
    // Sparse: a settings file of 16 MiB and one byte is refused unread.
    const fs::path huge = folder.write("huge.opt", "[Section]\nKey=1\n");
    fs::resize_file(huge, IniFile::kMaxFileBytes + 1);
    // The last path goes through a plain file as if it were a folder, which counts as a failure
    // and not as a missing file.
    const Case cases[] = {
        {folder.path(), std::errc::is_a_directory},
        {huge, std::errc::file_too_large},
        // A pipe is no settings file; refused at once, never waited on for a writer.
        {pipe, std::errc::invalid_argument},
        {folder.write("file", "x") / "below.opt", std::errc::not_a_directory},
    };
    for (const Case& c : cases) {
        IniFile ini;
        // Gives the object some text first, so that an empty Text() after the failed load shows it
        // was dropped.
        ini.SetText("[Old]\nA=1\n");
        std::error_code error;
        EXPECT_FALSE(ini.Load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.expected) << c.path << ": " << error.message();
        EXPECT_EQ(ini.Text(), "") << "nothing of an earlier document stays";
    }

    IniFile missing;
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_TRUE(missing.Load(folder.path() / "missing.opt", error));
    EXPECT_FALSE(error) << "a missing file is an empty document";
    EXPECT_EQ(missing.Text(), "");
}

}  // namespace
