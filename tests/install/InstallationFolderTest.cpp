// The installation folder as the setup program records it: outside input naming a folder to
// write into. Only an absolute path outside the medium is taken, with or without its "/".
#include "install/core/InstallationFolder.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Feeds recorded folder texts to CheckInstallationFolder and compares both its verdict and the
// folder it hands back. The first test uses a table of paths that need not exist, so it covers how
// the text itself is judged; the second builds real folders and a link, which only the file system
// can resolve.
TEST(InstallationFolderTest, OnlyAnAbsolutePathOutsideTheMediumIsTaken) {
    const fs::path medium = "/media/stick/Velto-1.0.0";
    struct Case {
        std::string recorded;
        InstallationFolderCheck check;
        std::string folder;
    };
    // Paths are compared by whole components after tidying: "Velto-1.0.0.old" begins with the
    // medium's name but is a sibling, and "/media/stick" is its parent, so both pass.
    // "other/../Velto-1.0.0/Velto" leads back into the medium and is refused.
    const Case cases[] = {
        {"/home/shop/.local/opt/Velto/", InstallationFolderCheck::accepted,
         "/home/shop/.local/opt/Velto"},
        {"/home/shop/.local/opt/Velto", InstallationFolderCheck::accepted,
         "/home/shop/.local/opt/Velto"},
        {"/opt//Velto/./", InstallationFolderCheck::accepted, "/opt/Velto"},
        {"/media/stick/Velto-1.0.0.old/", InstallationFolderCheck::accepted,
         "/media/stick/Velto-1.0.0.old"},
        {"/media/stick", InstallationFolderCheck::accepted, "/media/stick"},
        {"", InstallationFolderCheck::empty, ""},
        {"Velto/", InstallationFolderCheck::notAbsolute, ""},
        {"~/Velto", InstallationFolderCheck::notAbsolute, ""},
        {"C:\\Velto\\", InstallationFolderCheck::notAbsolute, ""},
        {"/media/stick/Velto-1.0.0", InstallationFolderCheck::insideMedium, ""},
        {"/media/stick/Velto-1.0.0/", InstallationFolderCheck::insideMedium, ""},
        {"/media/stick/Velto-1.0.0/Extra", InstallationFolderCheck::insideMedium, ""},
        {"/media/stick/other/../Velto-1.0.0/Velto", InstallationFolderCheck::insideMedium, ""},
    };
    for (const Case& c : cases) {
        // Starts with a stale value to show that a refusal clears the folder and does not leave
        // the caller an old one.
        fs::path folder = "left over";
        EXPECT_EQ(CheckInstallationFolder(c.recorded, medium, folder), c.check) << c.recorded;
        EXPECT_EQ(folder.string(), c.folder) << c.recorded;
    }
}

TEST(InstallationFolderTest, ALinkIntoTheMediumIsFoundOut) {
    test::TempFolder folder;
    const fs::path medium = folder.path() / "medium";
    fs::create_directories(medium / "Extra");
    fs::create_directory_symlink(medium, folder.path() / "shortcut");
    fs::path chosen;
    // "Velto" does not exist yet below the link, so the link must be resolved even though the full
    // path cannot be found.
    EXPECT_EQ(CheckInstallationFolder((folder.path() / "shortcut/Velto/").string(), medium, chosen),
              InstallationFolderCheck::insideMedium);
    EXPECT_EQ(CheckInstallationFolder((folder.path() / "Velto/").string(), medium, chosen),
              InstallationFolderCheck::accepted);
    EXPECT_EQ(chosen, folder.path() / "Velto");
}

}  // namespace
