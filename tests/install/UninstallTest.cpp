// Uninstall and Setup against a tampered installation: Uninstall removes only the regular files
// of its own folder that no link leads to and the two desktop files at the places Setup
// writes them, reports everything else it leaves, and reads a manifest with CR LF line ends
// as Setup wrote it; Setup refuses a file name with a line break before it writes anything.
// The installations are made by hand from the medium's own scripts, small and quick.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/install/InstallTestKit.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class UninstallTest : public ::testing::Test {
protected:
    UninstallTest() {
        fs::create_directories(Prefix());
        fs::copy_file(test::BuiltMedium() / "Velto/Uninstall", Prefix() / "Uninstall");
        fs::copy_file(test::BuiltMedium() / "Velto/bin/settings-store.sh",
                      Prefix() / "settings-store.sh");
    }

    fs::path Prefix() const { return fs::canonical(folder.path()) / "Velto"; }
    fs::path DataHome() const { return folder.path() / "data"; }

    // Setup's checksum of a file ("sum:length").
    std::string Checksum(const fs::path& file) {
        const test::ProgramRun run = test::RunWithoutDisplay(
            {"/bin/sh", "-c",
             "cksum <\"$0\" | tr -s ' ' | cut -d' ' -f1,2 | tr ' ' :", file.string()},
            folder);
        std::string sum = run.output;
        while (!sum.empty() && sum.back() == '\n') {
            sum.pop_back();
        }
        return sum;
    }

    test::ProgramRun RunUninstall() {
        return test::RunWithoutDisplay({"env", "XDG_DATA_HOME=" + DataHome().string(), "/bin/sh",
                                        (Prefix() / "Uninstall").string()},
                                       folder);
    }

    test::TempFolder folder;
};

// A folder of the installation that is a link to a folder outside, an installed name that is
// a link to a file outside, names that climb out, and desktop lines naming files elsewhere with
// their true checksums: none of it is touched, each is reported, and the exit status says so.
// The same with CR LF line ends, which once removed nothing and reported success.
TEST_F(UninstallTest, RemovesOnlyItsOwnFilesAndReportsWhatItLeft) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd.size() == 1 ? "LF" : "CR LF");
        const fs::path outside = folder.write("outside/Velto", "the user's own file");
        const fs::path outsideLink = folder.write("outside/linked.txt", "reached by a link");
        const fs::path outsideDesktop = folder.write("documents/velto.desktop", "a desktop file");
        const fs::path outsidePackage = folder.write("data/mime/other/velto.xml", "a package");
        folder.write("Velto/programs/Dravon", "installed");
        folder.write("Velto/PlotterMenu.xml", "installed");
        const fs::path entry = folder.write("data/applications/velto.desktop", "entry");
        const fs::path package = folder.write("data/mime/packages/velto.xml", "package");
        fs::create_directory_symlink(folder.path() / "outside", Prefix() / "bin");
        fs::create_symlink(outsideLink, Prefix() / "linked.txt");
        const std::vector<std::string> lines = {
            "F programs/Dravon",
            "F PlotterMenu.xml",
            "F bin/Velto",
            "F linked.txt",
            "F ../outside/Velto",
            "F " + outside.string(),
            "F programs/../../outside/Velto",
            "D " + Checksum(outsideDesktop) + " " + outsideDesktop.string(),
            "D " + Checksum(outsidePackage) + " " + outsidePackage.string(),
            "D " + Checksum(entry) + " " + entry.string(),
            "D " + Checksum(package) + " " + package.string(),
        };
        std::string manifest;
        for (const std::string& line : lines) {
            manifest += line + lineEnd;
        }
        folder.write("Velto/Manifest.txt", manifest);

        const test::ProgramRun run = RunUninstall();
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_FALSE(fs::exists(Prefix() / "programs"));
        EXPECT_FALSE(fs::exists(Prefix() / "PlotterMenu.xml"));
        EXPECT_FALSE(fs::exists(entry));
        EXPECT_FALSE(fs::exists(package));
        EXPECT_EQ(test::readFile(outside), "the user's own file");
        EXPECT_EQ(test::readFile(outsideLink), "reached by a link");
        EXPECT_EQ(test::readFile(outsideDesktop), "a desktop file");
        EXPECT_EQ(test::readFile(outsidePackage), "a package");
        EXPECT_TRUE(fs::is_symlink(Prefix() / "linked.txt"));
        for (const std::string& reported :
             {std::string("bin/Velto"), std::string("linked.txt"), outsideDesktop.string(),
              outsidePackage.string(), std::string("Not removed")}) {
            EXPECT_NE(run.output.find(reported), std::string::npos) << reported << "\n"
                                                                    << run.output;
        }

        // The next round starts from a fresh installation.
        fs::remove(Prefix() / "bin");
        fs::remove(Prefix() / "linked.txt");
        fs::copy_file(test::BuiltMedium() / "Velto/Uninstall", Prefix() / "Uninstall",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(test::BuiltMedium() / "Velto/bin/settings-store.sh",
                      Prefix() / "settings-store.sh", fs::copy_options::overwrite_existing);
    }
}

// A manifest with CR LF line ends and nothing tampered: everything goes, exit status 0.
TEST_F(UninstallTest, ACrLfManifestRemovesEverythingItLists) {
    folder.write("Velto/bin/Velto", "installed");
    folder.write("Velto/notes.txt", "the shop's own");
    folder.write("Velto/Manifest.txt",
                 "F bin/Velto\r\nF Uninstall\r\nF settings-store.sh\r\nF Manifest.txt\r\n");

    const test::ProgramRun run = RunUninstall();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(Prefix() / "bin"));
    EXPECT_FALSE(fs::exists(Prefix() / "Uninstall"));
    EXPECT_EQ(test::readFile(Prefix() / "notes.txt"), "the shop's own");
    EXPECT_EQ(run.output.find("Not removed"), std::string::npos) << run.output;
}

// A manifest of twenty thousand files (a shop's own extra folders go into an installation
// too): every one goes with its folders, a name with blanks or a leading dash among them,
// while the shop's own file stays. Removing them one program start at a time took over ten
// minutes; the run's limit is one only a hang exceeds.
TEST_F(UninstallTest, AManifestOfTwentyThousandFilesIsRemovedWhole) {
    std::string manifest;
    for (int folderNo = 0; folderNo < 100; ++folderNo) {
        const fs::path sub = Prefix() / "Extra" / ("set " + std::to_string(folderNo)) / "deep";
        fs::create_directories(sub);
        for (int fileNo = 0; fileNo < 200; ++fileNo) {
            const std::string name = (fileNo == 0 ? "-dash " : "piece ") + std::to_string(fileNo);
            std::ofstream(sub / name) << "x";
            manifest += "F Extra/set " + std::to_string(folderNo) + "/deep/" + name + "\n";
        }
    }
    folder.write("Velto/Extra/set 7/the shop's own.txt", "kept");
    manifest += "F Uninstall\nF settings-store.sh\nF Manifest.txt\n";
    folder.write("Velto/Manifest.txt", manifest);

    const test::ProgramRun run = RunUninstall();
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(test::readFile(Prefix() / "Extra/set 7/the shop's own.txt"), "kept");
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(Prefix())) {
        left.push_back(entry.path());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{Prefix() / "Extra", Prefix() / "Extra/set 7",
                                           Prefix() / "Extra/set 7/the shop's own.txt"}));
}

// A medium whose programs folder holds a name with a line feed or a carriage return: Setup
// says so and writes nothing, not even the installation folder.
TEST(SetupNamesTest, ANameWithALineBreakIsRefusedBeforeAnythingIsCopied) {
    for (const std::string name : {"two\nlines.txt", "carriage\rreturn.txt"}) {
        test::TempFolder folder;
        fs::create_directories(folder.path() / "medium/Velto/bin");
        fs::copy_file(test::BuiltMedium() / "Velto/Setup", folder.path() / "medium/Velto/Setup");
        fs::copy_file(test::BuiltMedium() / "Velto/bin/settings-store.sh",
                      folder.path() / "medium/Velto/bin/settings-store.sh");
        folder.write("medium/Velto/bin/Velto", "a program");
        folder.write("medium/Velto/bin/" + name, "odd");
        const fs::path prefix = folder.path() / "installed";

        const test::ProgramRun run =
            test::RunWithoutDisplay({"/bin/sh", (folder.path() / "medium/Velto/Setup").string(),
                                     "--prefix", prefix.string()},
                                    folder);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("a file name with a line break"), std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(prefix));
    }
}

}  // namespace
