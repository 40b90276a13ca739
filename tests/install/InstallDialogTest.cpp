// The installer on the headless host with media of the test's own: the component dialog, the
// About box on the system menu, Help, and how a run ends when the setup program records no
// folder or one that may not be written into.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "install/core/CInstallApp.h"
#include "install/core/CInstallDlg.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/Constants.h"
#include "platform/ui/SystemMenu.h"
#include "resources/install/InstallIds.h"
#include "resources/install/InstallResources.h"
#include "tests/install/InstallTestKit.h"
#include "tests/support/HangMargin.h"
#include "tests/support/HeadlessUiTest.h"

namespace fs = std::filesystem;
using namespace install_ids;

namespace {

// Runs the installer's InitInstance against a medium in a temporary folder, then checks the exit
// code, message boxes, settings and files it leaves. The setup program is a shell script that a
// test writes into the medium, so its exit code, its output and the folder it records can be
// chosen freely. InitInstance shows the dialogs and returns only when the run is over, so their
// answers must be queued before it is called. Two tests start the built installer as a process of
// its own instead, to see it without a display.
class InstallDialogTest : public test::HeadlessUiTest {
protected:
    // The medium starts without "Velto/Setup": a test that wants the main program on offer calls
    // WriteSetup first.
    InstallDialogTest() {
        resources::InstallInstallerResources();
        folder.write("medium/ReadMe.txt", "read me");
        folder.write("medium/Extra/sample.txt", "sample");
    }
    // The opener is kept outside the fixture, and tests point it into the temporary folder, so it
    // must not outlast that folder.
    ~InstallDialogTest() override { SetShellOpener(""); }

    fs::path Medium() const { return folder.path() / "medium"; }
    // Writing again replaces the earlier script, which lets one test run several setups in turn.
    void WriteSetup(const std::string& script) const { folder.write("medium/Velto/Setup", script); }
    // Runs the installer and presses Continue.
    int32_t RunContinue() {
        // One answer serves one dialog, so each call queues its own before InitInstance.
        host.answerNextDialog(kDlgInstall, [](ui::DialogDriver& d) { d.press(IDOK); });
        CInstallApp app;
        app.InitInstance(Medium());
        return app.GetExitCode();
    }

    test::TempFolder folder;
};

TEST_F(InstallDialogTest, WithoutItsSetupProgramTheBoxIsClearDisabledAndContinueDoesNothing) {
    // A folder recorded beforehand shows whether Continue touches the setting when there is
    // nothing to install.
    WriteSetting(kProgramPath, "/kept/");
    host.answerNextDialog(kDlgInstall, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Velto Installation");
        EXPECT_EQ(d.checked(kCtlMainProgram), 0);
        EXPECT_FALSE(d.isEnabled(kCtlMainProgram));
        d.press(IDOK);
    });
    CInstallApp app;
    app.InitInstance(Medium());
    EXPECT_EQ(app.GetExitCode(), 0);
    EXPECT_EQ(ReadSetting(kProgramPath), "/kept/");  // not even cleared
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(InstallDialogTest, AboutIsOnTheSystemMenuHelpOpensTheReadMeAndExitEndsIt) {
    // If this script ran it would leave "started-in" beside itself, so the missing file at the end
    // proves that Exit skips it.
    WriteSetup(test::RecordingSetup("/never/"));
    const fs::path opened = folder.path() / "opened.txt";
    // Writes its first argument without a line end, so the note can be compared with the path
    // exactly.
    const fs::path opener =
        folder.write("opener", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + "'\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(opener, fs::perms::owner_all);
    SetShellOpener(opener.string());
    host.answerNextDialog(kDlgInstall, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlMainProgram), 1);
        EXPECT_TRUE(d.isEnabled(kCtlMainProgram));
        const ui::MenuState* menu = ui::SystemMenuItems(d.dialog());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->items.size(), 2u);
        EXPECT_TRUE(menu->items[0].separator);
        EXPECT_EQ(menu->items[1].text, "&About Install...");
        // The About box opens while this answer is still running. Its own answer is queued further
        // down, but before InitInstance, so it is ready in time.
        EXPECT_TRUE(ui::UserSystemCommand(d.dialog(), kCmdAboutInstall));
        // An id that is not on the menu is reported as not handled.
        EXPECT_FALSE(ui::UserSystemCommand(d.dialog(), 17));
        EXPECT_TRUE(d.press(kCtlHelp));
        d.press(IDCANCEL);
    });
    host.answerNextDialog(kDlgAbout, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "About Install");
        d.press(IDOK);
    });
    CInstallApp app;
    app.InitInstance(Medium());
    EXPECT_EQ(app.GetExitCode(), 0);
    // The opener runs on its own: its note arrives when it does.
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(opened) && !test::readFile(opened).empty(); }));
    EXPECT_EQ(test::readFile(opened), (Medium() / "ReadMe.txt").string());
    EXPECT_FALSE(fs::exists(Medium() / "Velto/started-in"));  // Exit: setup never ran
}

TEST_F(InstallDialogTest, ASetupThatRecordsNoFolderEndsTheRunAfterTheGraceTime) {
    // Exit code 0 is no proof of an installation: the installer still waits for a folder to be
    // recorded.
    WriteSetup("#!/bin/sh\nexit 0\n");
    WriteSetting(kProgramPath, "/from/an/earlier/run/");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunContinue(), static_cast<int32_t>(InstallExitCode::failed));
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the whole grace time was waited out, the upper one that the wait
    // ends.
    EXPECT_GE(took, kFolderGraceTime);
    EXPECT_LT(took, kFolderGraceTime + test::kHangMargin);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The main program was not installed; nothing was copied.");
    EXPECT_EQ(ReadSetting(kProgramPath), "");  // the earlier run's folder was cleared first
    EXPECT_FALSE(fs::exists("/from/an/earlier/run/sample.txt"));
}

TEST_F(InstallDialogTest, AFolderThatIsRelativeOrOnTheMediumGetsNothingCopied) {
    struct Case {
        std::string recorded;
        std::string message;
    };
    // The recorded text appears in the message as it stands, with its closing "/".
    const std::string inside = (Medium() / "Extra/Velto/").string();
    const Case cases[] = {
        {"Velto/",
         "The installation folder \"Velto/\" is not an absolute path; nothing was copied."},
        {inside, "The installation folder \"" + inside +
                     "\" lies inside the installation medium; nothing was copied."},
    };
    for (const Case& c : cases) {
        WriteSetup(test::RecordingSetup(c.recorded));
        EXPECT_EQ(RunContinue(), static_cast<int32_t>(InstallExitCode::failed)) << c.recorded;
        // Both cases run on the same host and its message boxes add up, so the newest one belongs
        // to this case.
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().back().text, c.message);
        // Taken from the setup's own folder, "Velto/" would mean "medium/Velto/Velto", so a copy
        // that resolved it there would show up here.
        EXPECT_FALSE(fs::exists(Medium() / "Velto/Velto/sample.txt"));
        EXPECT_FALSE(fs::exists(Medium() / "Extra/Velto"));
    }
    // The setup ran in its own folder; the installer's current folder stayed where it was.
    EXPECT_EQ(test::readFile(Medium() / "Velto/started-in"),
              fs::canonical(Medium() / "Velto").string() + "\n");
    EXPECT_NE(fs::current_path(), fs::canonical(Medium() / "Velto"));
}

// Without a display nobody can answer the component dialog: nothing is done, and the run says
// so and fails.
TEST_F(InstallDialogTest, TheBuiltInstallerWithoutADisplaySaysNothingWasInstalled) {
    test::TempFolder runFolder;
    WriteSetting(kProgramPath, "/kept/");
    // This is the medium of the build, not the fixture's; the run folder only takes the program's
    // output.
    const test::ProgramRun run =
        test::RunWithoutDisplay({(test::BuiltMedium() / "Install").string()}, runFolder);
    EXPECT_EQ(run.exitCode, static_cast<int32_t>(InstallExitCode::failed)) << run.output;
    EXPECT_NE(run.output.find("Install needs a display to ask what to install; nothing was "
                              "installed."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ReadSetting(kProgramPath), "/kept/");
}

// The setup program's reason for refusing reaches the user, at once: a setup that failed
// records no folder later either.
TEST_F(InstallDialogTest, ASetupThatRefusesShowsItsReasonAtOnce) {
    // Three lines go to standard error: progress, the reason and a blank one. The box shows just
    // the second, so neither the first line nor the last is simply taken.
    WriteSetup(
        "#!/bin/sh\n"
        "echo 'Setup: copying' >&2\n"
        "echo 'Setup: the folder /opt/shop/Velto is not writable' >&2\n"
        "echo >&2\n"
        "exit 1\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunContinue(), static_cast<int32_t>(InstallExitCode::failed));
    // A failing exit code ends the wait early, unlike a setup that exits with 0 and records
    // nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kFolderGraceTime);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The main program was not installed; nothing was copied.\n\n"
              "Setup: the folder /opt/shop/Velto is not writable");
}

// The end of a run says how it went: complete, or what of "Extra" is missing.
TEST_F(InstallDialogTest, TheRunEndsSayingItIsCompleteOrWhatIsMissing) {
    const fs::path target = folder.path() / "installed";
    // The script only records the folder and does not create it, so "installed" comes into being
    // through the installer's copy. The closing "/" recorded here is gone from the message.
    WriteSetup(test::RecordingSetup(target.string() + "/"));
    EXPECT_EQ(RunContinue(), static_cast<int32_t>(InstallExitCode::success));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The installation in \"" + target.string() + "\" is complete.");
    EXPECT_EQ(test::readFile(target / "sample.txt"), "sample");

    fs::remove_all(Medium() / "Extra");
    // The main program counts as installed, so a missing "Extra" gives incomplete and not failed.
    EXPECT_EQ(RunContinue(), static_cast<int32_t>(InstallExitCode::incomplete));
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text,
              "The programs were installed in \"" + target.string() +
                  "\". The medium holds no folder \"Extra\": no sample jobs or drawings were "
                  "copied.");
}

// Where no program opens text files, Help shows "ReadMe.txt" in the installer's own window;
// one it cannot read is named.
TEST_F(InstallDialogTest, HelpWithoutATextViewerShowsTheReadMeItself) {
    WriteSetup(test::RecordingSetup("/never/"));
    // Mixed line ends on purpose: a bare "\n" must become "\r\n", while the existing "\r\n" after
    // "=====" must not turn into "\r\r\n".
    folder.write("medium/ReadMe.txt", "Velto\n=====\r\n\nInstalling\n");
    // No such file exists, so starting the opener fails and Help has to fall back to its own
    // window.
    SetShellOpener((folder.path() / "no-such-opener").string());
    std::string shown;
    host.answerNextDialog(kDlgInstall, [](ui::DialogDriver& d) {
        EXPECT_TRUE(d.press(kCtlHelp));
        d.press(IDCANCEL);
    });
    host.answerNextDialog(kDlgReadMe, [&shown](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "ReadMe.txt");
        shown = d.text(kCtlReadMeText);
        d.press(IDOK);
    });
    CInstallApp app;
    app.InitInstance(Medium());
    EXPECT_EQ(shown, "Velto\r\n=====\r\n\r\nInstalling\r\n");
    EXPECT_TRUE(host.messageBoxes().empty());

    // With neither opener nor file, Help ends in a message box, so no answer for the ReadMe window
    // is queued this time.
    fs::remove(Medium() / "ReadMe.txt");
    host.answerNextDialog(kDlgInstall, [](ui::DialogDriver& d) {
        EXPECT_TRUE(d.press(kCtlHelp));
        d.press(IDCANCEL);
    });
    CInstallApp again;
    again.InitInstance(Medium());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "\"" + (Medium() / "ReadMe.txt").string() + "\" could not be opened.");
}

TEST_F(InstallDialogTest, ASettingsStoreOfAnotherProgramIsRefusedBeforeAnything) {
    test::TempFolder runFolder;
    const fs::path store = runFolder.write("foreign.sqlite", "");
    const test::ProgramRun made = test::RunWithoutDisplay(
        {"sqlite3", store.string(), "CREATE TABLE photos (id INTEGER);"}, runFolder);
    // Without the foreign table in the store, the refusal below would prove nothing.
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // env sets the variable for this one process, so the test's own settings store stays in use
    // here.
    const test::ProgramRun run = test::RunWithoutDisplay(
        {"env", "VELTO_REGISTRY=" + store.string(), (test::BuiltMedium() / "Install").string()},
        runFolder);
    // This run has no display either, which alone would end in failed. The different code shows
    // that the store is checked before the display.
    EXPECT_EQ(run.exitCode, static_cast<int32_t>(InstallExitCode::settingsFailed));
    EXPECT_NE(run.output.find("foreign.sqlite"), std::string::npos) << run.output;
}

}  // namespace
