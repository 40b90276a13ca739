// The program's start-up: the file named on the command line opened or imported, the splash
// window and About, a leftover simulated production, the desktop registration; and the built
// program run as a user runs it, without a display.
#include "editor/shell/CCorvaneApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/CommandScripts.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/UndoScratch.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CSplashWnd.h"
#include "editor/shell/JobRecovery.h"
#include "editor/shell/RecentFileList.h"
#include "platform/files/ScratchFolder.h"
#include "platform/shell/DesktopRegistration.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/InputFilter.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path Data(const std::string& relative) {
    return fs::path(VELTO_TEST_DATA) / relative;
}

class ApplicationTest : public test::HeadlessUiTest {
protected:
    ApplicationTest() {
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
        app.SetDefinitionFile(doctest::PlotterFile());
    }
    ~ApplicationTest() override {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(true);
        ResetScratchDisk();
    }

    bool Start(const std::vector<std::string>& parameters) {
        std::vector<std::string> arguments = {"Velto"};
        arguments.insert(arguments.end(), parameters.begin(), parameters.end());
        return app.InitInstance(arguments);
    }

    test::TempFolder scratch;
    CCorvaneApp app;
};

TEST_F(ApplicationTest, ADrawingOnTheCommandLineIsImportedIntoTheNewJob) {
    ASSERT_TRUE(Start({Data("import/dxf/r12.dxf").string()}));
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_EQ(app.GetFileKind(), 2);
    EXPECT_GT(
        app.GetDocument()->data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr),
        0);
    // The splash window shows while the main window comes up; About then adds nothing.
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(CSplashWnd::Current()->GetWindowText().rfind("Version ", 0), 0u);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(ApplicationTest, AJobOnTheCommandLineIsOpened) {
    const fs::path job = Data("document/jobs/good.Vtj");
    ASSERT_TRUE(Start({job.string()}));
    EXPECT_EQ(app.GetDocument()->GetPathName(), job);
    EXPECT_FALSE(app.GetDocument()->IsModified());
    EXPECT_EQ(app.GetMainFrame()->GetWindowText(), "Velto - good.Vtj");
}

TEST_F(ApplicationTest, EmbeddedThereIsNoSplashAndAboutShowsNothing) {
    ASSERT_TRUE(Start({"/Embedding"}));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->DispatchCommand(editor_ids::kCmdAbout));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(ApplicationTest, AboutShowsTheSplashWithoutTimeOutUntilAKey) {
    ASSERT_TRUE(Start({}));
    CSplashWnd::HideSplashScreen();
    EXPECT_TRUE(app.GetMainFrame()->DispatchCommand(editor_ids::kCmdAbout));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // A second About while it shows does nothing; a key hides it and is consumed.
    CSplashWnd* shown = CSplashWnd::Current();
    app.GetMainFrame()->DispatchCommand(editor_ids::kCmdAbout);
    EXPECT_EQ(CSplashWnd::Current(), shown);
    EXPECT_TRUE(ui::FilterInput(ui::InputMessage{}));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(ui::FilterInput(ui::InputMessage{}));
}

TEST_F(ApplicationTest, PrintSetupAsksTheHostWhichAnswersCancelWithoutADisplay) {
    ASSERT_TRUE(Start({"/Embedding"}));
    EXPECT_TRUE(app.GetMainFrame()->RunEnabledCommand(editor_ids::kCmdFilePrintSetup));
    EXPECT_EQ(host.PrinterSetups(), 1u);
    // The paper's lengths come in the units the editor shows lengths in.
    EXPECT_FALSE(host.PrinterSetupInInches());
    UseInches = true;
    EXPECT_TRUE(app.GetMainFrame()->RunEnabledCommand(editor_ids::kCmdFilePrintSetup));
    UseInches = false;
    EXPECT_TRUE(host.PrinterSetupInInches());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(ApplicationTest, ALeftoverFakeIsResetOnlyWhenNoOtherEditorRuns) {
    WriteSetting(shared_settings::kFake, 1);
    {
        // Another editor runs: its simulated production may be under way.
        ScratchFolder other;
        std::error_code error;
        ASSERT_TRUE(other.Create(scratch.path(), "VeltoRun", error));
        CCorvaneApp first;
        first.SetDefinitionFile(doctest::PlotterFile());
        ASSERT_TRUE(first.InitInstance({"Velto", "/Embedding"}));
        EXPECT_EQ(ReadSetting(shared_settings::kFake), 1);
        EXPECT_EQ(CountScratchFoldersInUse(scratch.path(), "VeltoRun"), 2u);
    }
    EXPECT_EQ(CountScratchFoldersInUse(scratch.path(), "VeltoRun"), 0u);
    // Alone, the editor resets it.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(ReadSetting(shared_settings::kFake), 0);
}

TEST_F(ApplicationTest, StartUpRegistersTheFileTypesForTheUser) {
    ASSERT_TRUE(Start({}));
    const fs::path package = fs::path(DataHome()) / "mime/packages/velto.xml";
    const fs::path entry = fs::path(DataHome()) / "applications/velto.desktop";
    EXPECT_TRUE(fs::exists(package));
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(fs::path(ConfigHome()) / "mimeapps.list"));
}

TEST_F(ApplicationTest, RegisterAndPrintSwitchesEndTheStartUp) {
    EXPECT_FALSE(Start({"/Register"}));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    CCorvaneApp printing;
    printing.SetDefinitionFile(doctest::PlotterFile());
    EXPECT_FALSE(printing.InitInstance({"Velto", "/p", Data("document/jobs/good.Vtj").string()}));
    EXPECT_EQ(printing.ExitInstance(), 1);
}

TEST_F(ApplicationTest, AFileThatCannotBeReadEndsTheRunAsFailed) {
    const std::string missing = (scratch.path() / "gone.Vtj").string();
    ASSERT_TRUE(Start({missing}));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Error reading \"" + missing + "\"", 0), 0u);
    EXPECT_EQ(app.GetDocument()->GetPathName(), fs::path());
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(ApplicationTest, RecentFilesFillTheFileMenuAndAGoneFileLeavesIt) {
    const fs::path job = Data("document/jobs/good.Vtj");
    const std::string gone = (scratch.path() / "gone.Vtj").string();
    WriteRegistryString(gone, "File1", "Recent File List");
    WriteRegistryString(job.string(), "File2", "Recent File List");
    ASSERT_TRUE(Start({"/Embedding"}));
    CMainFrame& frame = *app.GetMainFrame();
    ASSERT_TRUE(host.openMenuPopup(frame, 0));
    CMenu* file = frame.GetMenu()->GetSubMenu(0);
    std::string text;
    file->GetMenuString(editor_ids::kCmdRecentFile, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&1 " + gone);
    file->GetMenuString(editor_ids::kCmdRecentFile + 1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&2 " + job.string());
    EXPECT_EQ(file->GetMenuState(editor_ids::kCmdRecentFile + 2, MF_BYCOMMAND), kMenuItemMissing);

    // The first entry is gone: it is reported and leaves the list; the second opens.
    EXPECT_TRUE(host.chooseMenuCommand(frame, editor_ids::kCmdRecentFile));
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_TRUE(host.chooseMenuCommand(frame, editor_ids::kCmdRecentFile));
    EXPECT_EQ(app.GetDocument()->GetPathName(), job);
    EXPECT_EQ(ReadRegistryString("", "File1", "Recent File List"), job.string());
    EXPECT_EQ(ReadRegistryString("", "File2", "Recent File List"), "");

    // With the list empty the item is there, greyed.
    WriteRegistryString("", "File1", "Recent File List");
    app.GetRecentFiles()->ReadList();
    ASSERT_TRUE(host.openMenuPopup(frame, 0));
    file->GetMenuString(editor_ids::kCmdRecentFile, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Recent File");
    EXPECT_NE(file->GetMenuState(editor_ids::kCmdRecentFile, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The desktop session ends: where the session manager lets the user be asked, the question is
// File Exit's; where it does not, the changed job is kept beside its file, never lost silently,
// and the next start says where.
TEST_F(ApplicationTest, TheSessionEndAsksAboutAChangedJobOrKeepsIt) {
    const fs::path job = scratch.path() / "Plan.Vtj";
    fs::copy_file(Data("document/jobs/good.Vtj"), job);
    ASSERT_TRUE(Start({job.string()}));
    CMainFrame& frame = *app.GetMainFrame();
    EXPECT_TRUE(frame.OnQueryEndSession());
    EXPECT_TRUE(host.messageBoxes().empty());

    app.GetDocument()->SetModifiedFlag(true);
    host.answerNextMessageBox(IDCANCEL);
    EXPECT_FALSE(frame.OnQueryEndSession());
    EXPECT_TRUE(app.GetDocument()->IsModified());
    host.answerNextMessageBox(IDNO);
    EXPECT_TRUE(frame.OnQueryEndSession());
    ASSERT_EQ(host.messageBoxes().size(), 2u);

    frame.OnEndSessionUnattended();
    frame.OnEndSessionUnattended();  // a later copy never replaces an earlier one
    EXPECT_EQ(host.messageBoxes().size(), 2u);
    const fs::path kept = scratch.path() / "Plan (recovered).Vtj";
    const fs::path second = scratch.path() / "Plan (recovered 2).Vtj";
    ASSERT_TRUE(app.GetDocument()->OnSaveDocument(scratch.path() / "Saved.Vtj"));
    EXPECT_EQ(Bytes(kept), Bytes(scratch.path() / "Saved.Vtj"));
    EXPECT_EQ(Bytes(second), Bytes(kept));
    EXPECT_EQ(Bytes(job), Bytes(Data("document/jobs/good.Vtj")));
    EXPECT_EQ(app.GetDocument()->GetPathName(), job);

    TellRecoveredJobs();
    ASSERT_EQ(host.messageBoxes().size(), 3u);
    const std::string& told = host.messageBoxes()[2].text;
    EXPECT_NE(told.find(kept.string() + "\n" + second.string()), std::string::npos) << told;
    TellRecoveredJobs();
    EXPECT_EQ(host.messageBoxes().size(), 3u);
}

// A recovery copy never replaces a file: a name another program holds is passed over, and a job
// whose name leaves no room for the suffix is still kept, under its name cut short.
TEST_F(ApplicationTest, ARecoveryCopyReplacesNoFileAndFitsALongName) {
    const fs::path job = scratch.path() / "Plan.Vtj";
    fs::copy_file(Data("document/jobs/good.Vtj"), job);
    const fs::path other = scratch.path() / "Plan (recovered).Vtj";
    { std::ofstream(other) << "another program's file"; }
    ASSERT_TRUE(Start({job.string()}));
    CMainFrame& frame = *app.GetMainFrame();
    app.GetDocument()->SetModifiedFlag(true);
    frame.OnEndSessionUnattended();
    EXPECT_EQ(Bytes(other), "another program's file");
    const fs::path kept = scratch.path() / "Plan (recovered 2).Vtj";
    ASSERT_TRUE(fs::exists(kept));

    // An a-umlaut (two bytes) a hundred and twenty times: the cut must not split a character.
    std::string longName;
    for (int i = 0; i < 120; ++i) {
        longName += "\xC3\xA4";
    }
    const fs::path longJob = scratch.path() / (longName + ".Vtj");
    ASSERT_TRUE(app.GetDocument()->DoSave(longJob));
    ASSERT_EQ(app.GetDocument()->GetPathName(), longJob);
    app.GetDocument()->SetModifiedFlag(true);
    EXPECT_EQ(KeepChangedJob(*app.GetDocument()).parent_path(), scratch.path());
    int recovered = 0;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find("(recovered)") == std::string::npos || !name.starts_with("\xC3\xA4")) {
            continue;
        }
        ++recovered;
        EXPECT_LE(name.size(), 255u);
        EXPECT_TRUE(name.ends_with("\xC3\xA4 (recovered).Vtj")) << name;
        EXPECT_EQ(Bytes(entry.path()), Bytes(longJob));
    }
    EXPECT_EQ(recovered, 1);
}

// Paths are stored as the file system names them (UTF-8) and shown as every path is shown; the
// item still opens the file by its real name.
TEST_F(ApplicationTest, RecentFilesShowTheirPathsAsOtherPathsAreShown) {
    const fs::path umlaut = scratch.path() / "M\xC3\xA4rz Job.Vtj";
    const fs::path ampersand = scratch.path() / "Fold & Cut.Vtj";
    fs::copy_file(Data("document/jobs/good.Vtj"), umlaut);
    WriteRegistryString(umlaut.string(), "File1", "Recent File List");
    WriteRegistryString(ampersand.string(), "File2", "Recent File List");
    ASSERT_TRUE(Start({"/Embedding"}));
    CMainFrame& frame = *app.GetMainFrame();
    ASSERT_TRUE(host.openMenuPopup(frame, 0));
    CMenu* file = frame.GetMenu()->GetSubMenu(0);
    std::string text;
    file->GetMenuString(editor_ids::kCmdRecentFile, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&1 " + scratch.path().string() + "/M\xE4rz Job.Vtj");
    file->GetMenuString(editor_ids::kCmdRecentFile + 1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&2 " + scratch.path().string() + "/Fold && Cut.Vtj");
    EXPECT_TRUE(host.chooseMenuCommand(frame, editor_ids::kCmdRecentFile));
    EXPECT_EQ(app.GetDocument()->GetPathName(), umlaut);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ApplicationTest, DroppedFilesAreOpenedOrImportedAsOnTheCommandLine) {
    ASSERT_TRUE(Start({"/Embedding"}));
    CMainFrame& frame = *app.GetMainFrame();
    EXPECT_TRUE(frame.AcceptsDroppedFiles());
    frame.OnDropFiles({Data("import/dxf/r12.dxf").string()});
    EXPECT_GT(
        app.GetDocument()->data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr),
        0);
    const fs::path job = Data("document/jobs/good.Vtj");
    app.GetDocument()->SetModifiedFlag(false);
    frame.OnDropFiles({job.string()});
    EXPECT_EQ(app.GetDocument()->GetPathName(), job);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// Scripts: from the command line, through File Open, and from a script. The interpreter's own
// rules are tested with it; here what the program does around it.
class ApplicationScriptTest : public ApplicationTest {
protected:
    ApplicationScriptTest() { ResetProductionSettings(); }
    ~ApplicationScriptTest() override { ResetProductionSettings(); }

    std::string WriteScript(const std::string& name, const std::string& lines) {
        const fs::path path = scratch.path() / name;
        std::ofstream(path) << "Qax velto script\n" << lines;
        return path.string();
    }
    bool WindowOpen() const { return app.GetMainFrame()->GetSafeHwnd() != nullptr; }
};

TEST_F(ApplicationScriptTest, AScriptOnTheCommandLineRunsAndQuitClosesWithoutAQuestion) {
    // The script changes the job; without a display nobody can answer the save question, so
    // the window goes as if the answer were No and the file stays as it was.
    const std::string script = WriteScript(
        "steps.txt", "Step 3, 2\nMoveTo 0, 0, Open, Cut\nLineTo 10, 10\nQuit\nStep 9, 9\n");
    ASSERT_TRUE(Start({script}));
    EXPECT_EQ(app.GetFileKind(), 1);
    EXPECT_EQ(productionPlacement.StepsX, 3);  // nothing after Quit
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(fs::exists(script));
}

// A line that fails is reported and the script goes on to its end, as scripts do; the program
// still ends with a failure, also when the script quits after the line.
TEST_F(ApplicationScriptTest, AScriptWithAFailedLineEndsTheProgramWithAFailure) {
    const std::string script =
        WriteScript("moveto.txt", "MoveTo 1, 2\nStep 3, 2\nQuit\n");  // MoveTo lacks two fields
    ASSERT_TRUE(Start({script}));
    EXPECT_EQ(productionPlacement.StepsX, 3);  // the run went on
    EXPECT_FALSE(WindowOpen());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error at line 2 in scriptfile \"" + script +
                                               "\": MoveTo needs x, y, closure, layer");
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(ApplicationScriptTest, AScriptThatFailsEndsTheStartUpAsFailed) {
    const fs::path script = scratch.path() / "bad.txt";
    std::ofstream(script) << "Qax velto script \nStep 3, 2\n";  // a blank after the header
    EXPECT_FALSE(Start({script.string()}));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error at line 1 in scriptfile \"" + script.string() +
                                               "\": the first line must be \"Qax velto script\"");
    EXPECT_EQ(productionPlacement.StepsX, 1);
    EXPECT_EQ(app.ExitInstance(), 1);

    // Quit Remove ends the run with false as well, once the file is gone.
    CCorvaneApp removing;
    removing.SetDefinitionFile(doctest::PlotterFile());
    const std::string once = WriteScript("once.txt", "Step 4, 1\nQuit Remove\n");
    EXPECT_FALSE(removing.InitInstance({"Velto", once}));
    EXPECT_EQ(productionPlacement.StepsX, 4);
    EXPECT_FALSE(fs::exists(once));
}

TEST_F(ApplicationScriptTest, AScriptOpenedThroughFileOpenRunsAndOneOpeningItselfIsRefused) {
    ASSERT_TRUE(Start({"/Embedding"}));
    const std::string self = (scratch.path() / "self.txt").string();
    WriteScript("self.txt", "Step 6, 1\nOpen " + self + "\nStep 7, 1\n");
    host.answerNextFileDialog(self);
    EXPECT_TRUE(app.GetMainFrame()->DispatchCommand(editor_ids::kCmdFileOpen));
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    // Run once: the Open line inside it is refused with the message, the lines after it run.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error reading scriptfile " + self);
    EXPECT_EQ(productionPlacement.StepsX, 7);
    EXPECT_TRUE(WindowOpen());
}

TEST_F(ApplicationScriptTest, QuitInAScriptOpenedByAScriptClosesOnlyAfterTheOuterOne) {
    const std::string inner = WriteScript("inner.txt", "Step 2, 2\nQuit\nStep 5, 5\n");
    const std::string outer = WriteScript("outer.txt", "Open " + inner + "\nScale 50\n");
    ASSERT_TRUE(Start({outer}));
    EXPECT_EQ(productionPlacement.StepsX, 2);           // nothing after the inner Quit
    EXPECT_EQ(productionPlacement.ScalePercent, 50.0);  // the outer script still had the window
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ApplicationScriptTest, AChainOfScriptsDeeperThanEightIsRefused) {
    // s0 opens s1, which opens s2, ...: eight run, the ninth is refused, the chain unwinds.
    for (int32_t i = 0; i < 10; ++i) {
        WriteScript(
            "s" + std::to_string(i) + ".txt",
            "Open " + (scratch.path() / ("s" + std::to_string(i + 1) + ".txt")).string() + "\n");
    }
    ASSERT_TRUE(Start({(scratch.path() / "s0.txt").string()}));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Error reading scriptfile " + (scratch.path() / "s8.txt").string());
    EXPECT_EQ(RunningCommandScripts(), 0);
    EXPECT_TRUE(WindowOpen());
}

TEST_F(ApplicationScriptTest, AFileNamedWithoutAFolderIsTheOneBesideTheScript) {
    // The current folder is elsewhere, and the import makes its own folder current.
    fs::create_directories(scratch.path() / "job");
    fs::copy_file(Data("import/dxf/r12.dxf"), scratch.path() / "job/drawing.dxf");
    const std::string script = WriteScript("job/import.txt", "ImportDxf drawing.dxf\n");
    ASSERT_TRUE(Start({script}));
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_GT(
        app.GetDocument()->data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr),
        0);
}

TEST_F(ApplicationScriptTest, ADroppedScriptRuns) {
    ASSERT_TRUE(Start({"/Embedding"}));
    app.GetMainFrame()->OnDropFiles({WriteScript("dropped.txt", "Step 4, 3\n")});
    EXPECT_EQ(productionPlacement.StepsX, 4);
    EXPECT_EQ(productionPlacement.StepsY, 3);
    EXPECT_TRUE(WindowOpen());
}

// Runs the built program with the arguments and QT_QPA_PLATFORM=offscreen (and the variables
// of environment, "NAME=value ..."); its standard error.
int RunVelto(const std::string& arguments, std::string& errors,
             const std::string& environment = "") {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    const std::string program = std::string(bin != nullptr ? bin : "bin") + "/Velto";
    const std::string command = "env " + environment + " QT_QPA_PLATFORM=offscreen timeout 60 '" +
                                program + "' " + arguments + " 2>&1";
    return test::RunShellCommand(command, errors);
}

TEST_F(ApplicationTest, TheBuiltProgramStartsAndEndsWithoutADisplay) {
    // A run that did not do what its command line asked ends as failed: a file that cannot be
    // read is told and the editor goes on with a new job; a drawing its reader refuses, or
    // one with nothing to cut, is told and nothing is imported.
    const std::string missing = (scratch.path() / "gone.dxf").string();
    const std::string refused = Data("import/dxf/binary.dxf").string();
    const std::string emptyJob = Data("document/jobs/zero-bytes.Vtj").string();
    const std::string otherKind = Data("document/jobs/other-kind.Vtj").string();
    const std::string nothingToCut =
        scratch.write("blank.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n").string();
    // Its pen dialog has nobody to answer it.
    const std::string plot = Data("import/hpgl/real-shape.plt").string();
    const std::string bitmap = Data("import/bitmap/ring.bmp").string();
    const std::string gdc = Data("import/gdc/jobi/sub/index.mk").string();
    const std::string notes = scratch.write("notes.txt", "Call the printer.\n").string();
    const std::string cut = Data("document/jobs/cut.Vtj").string();
    struct Case {
        std::string file;
        int status;
        std::string told;  // what standard error holds
    };
    const Case cases[] = {
        {Data("import/dxf/r12.dxf").string(), 0, ""},
        {Data("document/jobs/good.Vtj").string(), 0, ""},
        // Files that begin as PostScript are read as Illustrator/EPS, with or without the
        // binary header in front.
        {Data("import/eps/creator-illustrator.ai").string(), 0, ""},
        {Data("import/eps/dos-header.eps").string(), 0, ""},
        {refused, 1, "Error reading \"" + refused + "\""},
        {nothingToCut, 1, "No curves found in \"" + nothingToCut + "\""},
        {missing, 1, "Error reading \"" + missing + "\""},
        // Named as jobs, but empty or damaged from the first bytes: told, not an empty window.
        {emptyJob, 1, "Error reading \"" + emptyJob + "\"\nUnexpected file format."},
        {otherKind, 1, "Error reading \"" + otherKind + "\"\nUnexpected file format."},
        {plot, 1, "Velto: Cannot import " + plot + " without a display"},
        // Files of no kind the command line takes are told, not passed over in silence.
        {bitmap, 1, "Error reading \"" + bitmap + "\"\nVelto opens only jobs"},
        {gdc, 1, "Error reading \"" + gdc + "\"\nVelto opens only jobs"},
        {notes, 1, "Error reading \"" + notes + "\"\nVelto opens only jobs"},
        // A job whose layer block breaks off: what was read is kept, the file is named, and
        // the run did not open the job that was asked.
        {cut, 1, "Format error in file \"" + cut + "\""},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(RunVelto("'" + c.file + "'", errors), c.status) << c.file << ": " << errors;
        if (c.told.empty()) {
            EXPECT_EQ(errors, "") << c.file;
        } else {
            EXPECT_NE(errors.find(c.told), std::string::npos) << c.file << ": " << errors;
        }
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(ApplicationTest, AHeadlessRunTellsItsFailuresInTheLanguageOfTheEnvironment) {
    // Each kind of failure a run without a display reports: no line of it may read in German
    // as the English run's does. (That every table text is there in every language is the
    // string tables' own test; this one finds texts that come from no table.)
    const std::vector<std::string> files = {
        (scratch.path() / "gone.dxf").string(),
        scratch.path().string(),  // a folder
        Data("import/dxf/binary.dxf").string(),
        scratch.write("blank.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n").string(),
        Data("import/hpgl/real-shape.plt").string(),
        Data("import/bitmap/ring.bmp").string(),
        Data("document/jobs/zero-bytes.Vtj").string(),
        Data("document/jobs/cut.Vtj").string(),
    };
    for (const std::string& file : files) {
        std::string english;
        EXPECT_EQ(RunVelto("'" + file + "'", english, "LC_ALL=C LC_MESSAGES= LANG="), 1) << file;
        ASSERT_FALSE(english.empty()) << file;
        const std::vector<std::string> englishLines = LinesOf(english);
        std::string german;
        EXPECT_EQ(RunVelto("'" + file + "'", german, "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8"), 1)
            << file;
        for (const std::string& line : LinesOf(german)) {
            EXPECT_EQ(std::find(englishLines.begin(), englishLines.end(), line), englishLines.end())
                << file << ": \"" << line << "\" is the English text";
        }
    }
}

TEST_F(ApplicationTest, HelpPrintsWhatTheCommandLineTakesAndEndsWell) {
    for (const char* option : {"--help", "-h"}) {
        std::string output;
        EXPECT_EQ(RunVelto(option, output), 0) << option;
        EXPECT_EQ(output.rfind("Usage: Velto ", 0), 0u) << option << ": " << output;
        for (const char* told : {"JOB", "SCRIPT", "DRAWING", "/Register", "--help"}) {
            EXPECT_NE(output.find(told), std::string::npos) << option << ": " << told;
        }
    }
}

TEST_F(ApplicationTest, ARefusedDrawingOnTheCommandLineEndsTheRunAsFailed) {
    ASSERT_TRUE(Start({Data("import/dxf/binary.dxf").string()}));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Error reading \"", 0), 0u);
    EXPECT_EQ(
        app.GetDocument()->data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr),
        0);
    EXPECT_EQ(app.ExitInstance(), 1);
}

}  // namespace
