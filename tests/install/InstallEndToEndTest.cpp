// The medium the build assembles, installed as a user would: Install on the headless host
// answering Continue, the medium's real setup script installing into a folder with a blank in
// its name, the extra files copied; then the installed programs at work from there (the editor
// registering itself over the same desktop files, the production program playing the sample
// job on the simulated table), and Uninstall taking it all away but what the run made and the
// settings.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "install/core/CInstallApp.h"
#include "platform/process/ProgramSearch.h"
#include "platform/shell/DesktopRegistration.h"
#include "platform/ui/Constants.h"
#include "resources/install/InstallIds.h"
#include "resources/install/InstallResources.h"
#include "tests/install/InstallTestKit.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/SimulatedTable.h"

namespace fs = std::filesystem;
using namespace install_ids;

namespace {

std::vector<std::string> ManifestFiles(const fs::path& manifest) {
    std::vector<std::string> files;
    std::istringstream lines(test::readFile(manifest));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("F ", 0) == 0) {
            files.push_back(line.substr(2));
        }
    }
    return files;
}

class InstallEndToEndTest : public test::HeadlessUiTest {
protected:
    InstallEndToEndTest() {
        resources::InstallInstallerResources();
        // The medium as the build made it, with an "Extra" of the test's own beside its copy.
        fs::create_directories(Medium());
        fs::create_directory_symlink(test::BuiltMedium() / "Velto", Medium() / "Velto");
        fs::copy(test::BuiltMedium() / "Extra", Medium() / "Extra", fs::copy_options::recursive);
        folder.write("medium/Extra/.settings", "a dot file");
        folder.write("medium/Extra/.git/config", "a dot folder");
        folder.write("medium/Extra/notes.txt", "new notes");
        setenv("VELTO_PREFIX", Prefix().c_str(), 1);
    }
    ~InstallEndToEndTest() override { unsetenv("VELTO_PREFIX"); }

    fs::path Medium() const { return folder.path() / "medium"; }
    fs::path Prefix() const { return folder.path() / "shop programs" / "Velto"; }

    test::TempFolder folder;
};

TEST_F(InstallEndToEndTest, InstallRunAndUninstall) {
    // A read-only file of an earlier installation that "Extra" replaces.
    const fs::path notes = folder.write("shop programs/Velto/notes.txt", "old notes");
    fs::permissions(notes, fs::perms::owner_read);
    WriteSetting(shared_settings::kPortDevice, 2, "/dev/ttyUSB7");  // a setting that stays

    std::chrono::steady_clock::time_point continued;
    host.answerNextDialog(kDlgInstall, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlMainProgram), 1);
        continued = std::chrono::steady_clock::now();
        d.press(IDOK);
    });
    CInstallApp app;
    app.InitInstance(Medium());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - continued);
    std::cout << "From Continue to the end of the copy: " << took.count() << " ms\n";
    RecordProperty("InstallMilliseconds", static_cast<int>(took.count()));
    ASSERT_EQ(app.GetExitCode(), 0);

    // The programs and everything beside them, the folder recorded, the extra files copied.
    const fs::path prefix = fs::canonical(Prefix());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The installation in \"" + prefix.string() + "\" is complete.");
    EXPECT_EQ(ReadSetting(kProgramPath), prefix.string() + "/");
    for (const char* file :
         {"Velto", "Dravon", "Jtq", "Contour", "PlotterMenu.xml", "ps2Velto.Bat", "ps2Velto.ps",
          "NoConnection.wav", "NoMark.wav", "Knife.wav", "set-port-device.sh",
          "set-installation.sh", "settings-store.sh", "Uninstall", "Manifest.txt",
          "sample-job.spool", "play-sample-job.sh", ".settings"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    EXPECT_FALSE(fs::exists(prefix / "Install"));
    EXPECT_EQ(test::readFile(prefix / "notes.txt"), "new notes");
    EXPECT_FALSE(fs::exists(prefix / ".git"));
    const std::string wave = test::readFile(prefix / "NoMark.wav");
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");

    // The desktop knows the two file types and opens them with the installed editor.
    const fs::path entry = fs::path(DataHome()) / "applications/velto.desktop";
    const fs::path package = fs::path(DataHome()) / "mime/packages/velto.xml";
    const std::string entryText = test::readFile(entry);
    const std::string packageText = test::readFile(package);
    // The folder's name has a blank, which openers without a desktop environment cannot
    // take: the entry starts Velto through a link beside the desktop files.
    const fs::path launcher = fs::path(DataHome()) / "velto/Velto";
    EXPECT_NE(entryText.find("Exec=" + launcher.string() + " %f\n"), std::string::npos)
        << entryText;
    EXPECT_EQ(fs::read_symlink(launcher), prefix / "Velto");
    EXPECT_NE(packageText.find("<mime-type type=\"application/x-velto-job\">"), std::string::npos);
    EXPECT_NE(packageText.find("<mime-type type=\"application/x-velto-template\">"),
              std::string::npos);
    if (FindProgramInPath("desktop-file-validate").empty()) {
        std::cout << "desktop-file-validate is not installed: the entry is not validated\n";
    } else {
        const test::ProgramRun check =
            test::RunWithoutDisplay({"desktop-file-validate", entry.string()}, folder);
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output, "");
    }
    // The installed editor registers itself with the very same texts.
    const test::ProgramRun registered =
        test::RunWithoutDisplay({(prefix / "Velto").string(), "/Register"}, folder);
    EXPECT_EQ(registered.exitCode, 0) << registered.output;
    EXPECT_EQ(test::readFile(entry), entryText);
    EXPECT_EQ(test::readFile(package), packageText);

    // The installed production program plays the sample job from its folder, through the
    // script that lets it play a copy: the sample stays for the next time.
    {
        test::SimulatedTable table;
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
        const fs::path temporary = folder.path() / "tmp";
        fs::create_directory(temporary);
        const std::string sample = test::readFile(prefix / "sample-job.spool");
        const test::ProgramRun played =
            test::RunWithoutDisplay({"env", "TMPDIR=" + temporary.string(), "/bin/sh",
                                     (prefix / "play-sample-job.sh").string()},
                                    folder);
        EXPECT_EQ(played.exitCode, 0) << played.output;
        const std::string expected = test::readFile(test::dataFile("production/sample-job.table"));
        EXPECT_TRUE(table.waitForBytes(expected.size()));
        EXPECT_EQ(table.received(), expected);
        EXPECT_EQ(test::readFile(prefix / "sample-job.spool"), sample);
        EXPECT_TRUE(fs::is_empty(temporary));
    }
    ASSERT_TRUE(fs::exists(prefix / "Velto.mdb"));
    ASSERT_TRUE(fs::exists(prefix / "Statistics.log"));

    // Uninstall: every installed file goes, what the run made and the shop's files stay.
    const std::vector<std::string> installed = ManifestFiles(prefix / "Manifest.txt");
    EXPECT_GE(installed.size(), 14u);
    const test::ProgramRun removed =
        test::RunWithoutDisplay({"/bin/sh", (prefix / "Uninstall").string()}, folder);
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    for (const std::string& file : installed) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(prefix / file))) << file;
    }
    EXPECT_FALSE(fs::exists(prefix / "Manifest.txt"));
    for (const char* kept : {"Velto.mdb", "Statistics.log", "notes.txt", "sample-job.spool"}) {
        EXPECT_TRUE(fs::exists(prefix / kept)) << kept;
        EXPECT_NE(removed.output.find(kept), std::string::npos) << removed.output;
    }
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::exists(package));
    EXPECT_FALSE(fs::exists(fs::symlink_status(launcher)));
    EXPECT_EQ(ReadSetting(kProgramPath), "");
    EXPECT_EQ(ReadSetting(shared_settings::kPortDevice, 2), "/dev/ttyUSB7");
}

// Setup by hand with a folder it may not write into, or on a settings store it may not write:
// it says why, writes nothing there and records no folder.
TEST_F(InstallEndToEndTest, SetupRefusesAFolderItMayNotUseAndAStoreOfAnotherProgram) {
    const fs::path file = folder.write("a file", "x");
    const fs::path setup = Medium() / "Velto/Setup";
    struct Case {
        std::string prefix;
        std::string message;
    };
    const Case cases[] = {
        {file.string(), "exists and is not a folder"},
        {(file / "Velto").string(), "cannot be created"},
        {(Medium() / "Velto/bin/Velto2").string(), "lies inside the installation medium"},
        {(test::BuiltMedium() / "Velto2").string(), "lies inside the installation medium"},
        {(folder.path() / "x/../Velto").string(), "without . or .."},
    };
    WriteSetting(kProgramPath, "");
    for (const Case& c : cases) {
        const test::ProgramRun run =
            test::RunWithoutDisplay({"/bin/sh", setup.string(), "--prefix", c.prefix}, folder);
        EXPECT_EQ(run.exitCode, 1) << c.prefix;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(c.prefix + "/Manifest.txt")) << c.prefix;
    }
    EXPECT_FALSE(fs::exists(test::BuiltMedium() / "Velto2"));
    EXPECT_FALSE(fs::exists(folder.path() / "x"));

    // A settings store of another program: refused before anything is copied.
    const fs::path store = folder.path() / "photos.sqlite";
    ASSERT_EQ(
        test::RunWithoutDisplay({"sqlite3", store.string(), "CREATE TABLE photos (id);"}, folder)
            .exitCode,
        0);
    const test::ProgramRun run = test::RunWithoutDisplay(
        {"env", "VELTO_REGISTRY=" + store.string(), "/bin/sh", setup.string()}, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("is no settings store of these programs"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(Prefix() / "Velto"));
    EXPECT_EQ(ReadSetting(kProgramPath), "");
}

}  // namespace
