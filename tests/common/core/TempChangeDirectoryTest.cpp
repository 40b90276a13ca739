/*
 * Checks a scope object that moves the process to a remembered folder and back. Its constructor
 * enters the folder stored under a name and section; its destructor stores the folder that is
 * current by then and returns to the one before. The tests therefore open an inner block and look
 * at directory and setting after it has closed.
 */
#include "common/core/TempChangeDirectory.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every test starts and ends in a folder of its own, with an empty settings store.
class TempChangeDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::create_directories(start);
        fs::current_path(start);
    }
    // Runs before the members are destroyed, so the process has already left the temporary folder
    // when its owner goes away.
    void TearDown() override { fs::current_path(previous); }

    test::ScopedRegistryDatabase database_;
    test::TempFolder folder;
    // Initialised from folder, which must therefore stay declared above it.
    fs::path start = folder.path() / "start";
    fs::path previous;
};

TEST_F(TempChangeDirectoryTest, EntersTheRememberedFolderAndStoresWhereTheUserEnded) {
    const fs::path remembered = folder.path() / "imports";
    const fs::path chosen = folder.path() / "chosen";
    fs::create_directories(remembered);
    fs::create_directories(chosen);
    WriteRegistryString(remembered.string(), "Import", "Directory");
    {
        TempChangeDirectory change("Import", "Directory");
        EXPECT_EQ(fs::current_path(), remembered);
        EXPECT_EQ(change.GetDirectoryInUse(), remembered.string());
        // A file dialog moves on to another folder.
        fs::current_path(chosen);
    }
    EXPECT_EQ(fs::current_path(), start);
    // The empty default would come back if the destructor had stored nothing.
    EXPECT_EQ(ReadRegistryString("", "Import", "Directory"), chosen.string());
}

TEST_F(TempChangeDirectoryTest, AFolderThatCannotBeEnteredLeavesTheCurrentDirectory) {
    // This folder is never created, so entering it fails.
    WriteRegistryString((folder.path() / "gone").string(), "Tools", "Directory");
    {
        TempChangeDirectory change("Tools", "Directory");
        EXPECT_EQ(fs::current_path(), start);
        EXPECT_EQ(change.GetDirectoryInUse(), start.string());
    }
    EXPECT_EQ(fs::current_path(), start);
    // The folder in use when it ended is remembered instead.
    EXPECT_EQ(ReadRegistryString("", "Tools", "Directory"), start.string());
}

TEST_F(TempChangeDirectoryTest, WithoutSettingItStartsInTheProgramFolder) {
    {
        TempChangeDirectory change("ProdOptions", "Directory");
        // For a path ending in a separator, parent_path() only drops that separator: "/a/b/"
        // becomes "/a/b", the form current_path() reports.
        EXPECT_EQ(fs::current_path(), fs::path(GetProgramDirectory()).parent_path());
    }
    EXPECT_EQ(fs::current_path(), start);
}

TEST_F(TempChangeDirectoryTest, ApplyModeTwoResetsToTheDefaultBeforeEveryAccess) {
    const fs::path defaults = folder.path() / "defaults";
    const fs::path last = folder.path() / "last";
    fs::create_directories(defaults);
    fs::create_directories(last);
    // The default for "Import" is kept beside it, under the same name with "Default" appended.
    WriteRegistryString(defaults.string(), "ImportDefault", "Directory");
    WriteRegistryString(last.string(), "Import", "Directory");
    for (int32_t mode : {1, 2}) {
        WriteRegistryInt(mode, "ApplyDefault", "Directory");
        // Destroyed at the end of each pass. After mode 1 it stores the last folder again, so mode
        // 2 starts from the same remembered value and only the mode explains the different result.
        TempChangeDirectory change("Import", "Directory");
        EXPECT_EQ(fs::current_path(), mode == 2 ? defaults : last) << mode;
    }
}

}  // namespace
