// The undo scratch files: below the scratch disk of the settings, in a private folder of this
// editor that is gone with its files when the stack is cleared; abandoned folders of earlier
// runs go at start-up, a folder the user keeps there never does.
#include "editor/document/UndoScratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/FileUtilities.h"
#include "common/core/RegistrySettings.h"
#include "platform/files/ScratchFolder.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class UndoScratchTest : public ::testing::Test {
protected:
    ~UndoScratchTest() override { ResetScratchDisk(); }

    static fs::path createUndoFile(int32_t number) {
        fs::path path;
        std::error_code error;
        FileDescriptor file = CreateUndoFile(UndoFileName(number), path, error);
        EXPECT_TRUE(file.IsOpen()) << error.message();
        return path;
    }

    test::TempFolder scratch;
};

TEST_F(UndoScratchTest, TheScratchDiskComesFromTheSettings) {
    const std::string setting = scratch.path().string();  // no trailing slash
    WriteRegistryString(setting, "ScratchDisk", "Options");
    InitScratchDisk();
    EXPECT_EQ(GetScratchDisk(), setting + "/");
    EXPECT_TRUE(GetUndoFolder().empty());  // made at the first undo file

    const fs::path first = createUndoFile(0);
    EXPECT_EQ(first.parent_path().parent_path(), scratch.path());
    EXPECT_TRUE(IsScratchFolderName(first.parent_path().filename().string(), "Velto"));
    EXPECT_EQ(first.filename(), "File_0.undo");
    EXPECT_TRUE(fs::exists(first));
}

TEST_F(UndoScratchTest, AnEmptyScratchDiskIsTheTemporaryFolder) {
    WriteRegistryString("", "ScratchDisk", "Options");
    InitScratchDisk();
    EXPECT_EQ(GetScratchDisk(), GetTempDirectory());
}

TEST_F(UndoScratchTest, RemovingTheFolderTakesOnlyThisEditorsFiles) {
    WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
    const fs::path file = createUndoFile(3);
    const fs::path folder = file.parent_path();
    FileDescriptor read;
    std::error_code error;
    read = OpenUndoFile("File_3.undo", error);
    EXPECT_TRUE(read.IsOpen());
    RemoveUndoFile("File_3.undo");
    EXPECT_FALSE(fs::exists(file));

    createUndoFile(4);
    RemoveUndoFolder();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(GetUndoFolder().empty());
    const fs::path next = createUndoFile(0);
    EXPECT_NE(next.parent_path(), folder);  // a new folder of its own
}

TEST_F(UndoScratchTest, AtStartAbandonedFoldersGoAndTheUsersFolderStays) {
    // What an editor that crashed leaves, and a folder of the user that has the old fixed name.
    const fs::path abandoned = scratch.path() / "Velto-Ab12Cd";
    fs::create_directory(abandoned);
    fs::permissions(abandoned, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* name : {ScratchFolder::kLockName, "File_0.undo", "File_12.undo"}) {
        FileDescriptor fd(::open((abandoned / name).c_str(), O_WRONLY | O_CREAT, 0600));
    }
    scratch.write("Velto/File_0.undo", "the user's");
    scratch.write("Velto/letter.txt", "the user's");
    WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");

    InitScratchDisk();

    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_EQ(test::readFile(scratch.path() / "Velto/File_0.undo"), "the user's");
    EXPECT_TRUE(fs::exists(scratch.path() / "Velto/letter.txt"));
}

TEST_F(UndoScratchTest, AMissingScratchDiskFailsTheFileWithItsReason) {
    WriteRegistryString((scratch.path() / "gone").string(), "ScratchDisk", "Options");
    fs::path path;
    std::error_code error;
    EXPECT_FALSE(CreateUndoFile(UndoFileName(0), path, error).IsOpen());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(path, scratch.path() / "gone" / "File_0.undo");
}

TEST(UndoFileName, NamesAndPattern) {
    EXPECT_EQ(UndoFileName(0), "File_0.undo");
    EXPECT_EQ(UndoFileName(17), "File_17.undo");
    for (const char* name : {"File_0.undo", "File_123.undo"}) {
        EXPECT_TRUE(IsUndoFileName(name)) << name;
    }
    for (const char* name : {"File_.undo", "File_1.und", "file_1.undo", "File_1a.undo",
                             "File_1.undo.bak", "Scratch.lock", "File_-1.undo"}) {
        EXPECT_FALSE(IsUndoFileName(name)) << name;
    }
}

}  // namespace
