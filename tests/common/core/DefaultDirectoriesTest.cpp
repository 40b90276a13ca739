/*
 * Checks when stored default folders replace the current ones, and what a first start stores.
 * Everything passes through the settings store: a test writes folders and the ApplyDefault mode,
 * calls ApplyDefaultDirectories with a level and reads the current folders back. The store is
 * shared by all these calls, so current folders must be written again before each new case.
 */
#include "common/core/DefaultDirectories.h"

#include <string>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

// Paired by index with kDefaults: the default for Import is stored as ImportDefault.
const char* const kCurrent[] = {"Jobs", "Import", "Tools", "ProdOptions"};
const char* const kDefaults[] = {"JobDefault", "ImportDefault", "ToolDefault", "ProdOptionDefault"};

void StoreCurrentFolders(const std::string& folder) {
    for (const char* name : kCurrent) {
        WriteRegistryString(folder, name, "Directory");
    }
}

// Each test starts with an empty settings store.
class DefaultDirectoriesTest : public ::testing::Test {
protected:
    // Built anew for each test, which the first-start test depends on.
    test::ScopedRegistryDatabase database_;
};

TEST_F(DefaultDirectoriesTest, DefaultsReplaceTheCurrentFoldersFromTheirLevelOn) {
    for (int32_t i = 0; i < 4; ++i) {
        WriteRegistryString(std::string("/defaults/") + kCurrent[i], kDefaults[i], "Directory");
    }
    // The defaults apply when the mode is at least the level: mode 2 covers levels 1 and 2, mode 1
    // stops short of level 2.
    const struct {
        int32_t mode;
        int32_t level;
        bool applies;
    } cases[] = {
        {0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 1, true},
    };
    for (const auto& c : cases) {
        WriteRegistryInt(c.mode, "ApplyDefault", "Directory");
        // Undoes what the case before may have applied; otherwise a case that must change nothing
        // would find the defaults already in place.
        StoreCurrentFolders("/last");
        ApplyDefaultDirectories(c.level);
        for (const char* name : kCurrent) {
            EXPECT_EQ(ReadRegistryString("", name, "Directory"),
                      c.applies ? std::string("/defaults/") + name : "/last")
                << "mode " << c.mode << " level " << c.level << " " << name;
        }
    }
}

TEST_F(DefaultDirectoriesTest, FirstStartSetsEveryFolderToTheProgramFolder) {
    ApplyDefaultDirectories(1);
    // The fallback of -1 would come back if no mode had been stored, so 1 proves that the call
    // wrote it.
    EXPECT_EQ(ReadRegistryInt(-1, "ApplyDefault", "Directory"), 1);
    for (const char* name : kCurrent) {
        EXPECT_EQ(ReadRegistryString("", name, "Directory"), GetProgramDirectory()) << name;
    }
    for (const char* name : kDefaults) {
        EXPECT_EQ(ReadRegistryString("", name, "Directory"), GetProgramDirectory()) << name;
    }
}

}  // namespace
