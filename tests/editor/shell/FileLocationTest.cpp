// The working folders: the File location dialog (its defaults, the browse buttons, OK and
// Cancel) and the apply modes 0, 1 and 2 across a restart of the editor.
#include "editor/shell/FileLocation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "editor/document/UndoScratch.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CSplashWnd.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace editor_ids;

// The section that holds the defaults ("JobDefault", "ToolDefault"), the folders in use ("Jobs",
// "Tools", "Import") and the apply mode ("ApplyDefault").
constexpr const char* kSection = "Directory";

// Runs the dialog and whole editor instances against a settings store and folders of its own.
// Tests write the settings first, queue the answers for the dialogs, run the code and read the
// settings back. Members are built before the constructor body, so the store is in place when that
// body writes to it.
class FileLocationTest : public test::HeadlessUiTest {
protected:
    FileLocationTest() {
        // The folders really exist because SameFolder can only compare existing ones. Their names
        // tell the role each plays in the tests.
        for (const char* name : {"default", "used", "elsewhere", "tools", "browsed"}) {
            fs::create_directories(folders.path() / name);
        }
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
    }
    // This body runs before the members are destroyed, so the store and both temporary folders
    // still exist while the splash screen and the scratch disk are put away.
    ~FileLocationTest() override {
        CSplashWnd::HideSplashScreen();
        ResetScratchDisk();
    }
    std::string Folder(const std::string& name) const { return (folders.path() / name).string(); }
    static std::string Stored(const char* name) { return ReadRegistryString("", name, kSection); }

    // Each test starts with an empty settings store.
    test::ScopedRegistryDatabase database;
    test::TempFolder folders;
    test::TempFolder scratch;
};

TEST_F(FileLocationTest, AFirstStartShowsTheProgramFolderAndApplyAtStartAndCancelKeepsAll) {
    // The answer is queued first, since DoModal does not return until the lambda has pressed a
    // button.
    host.answerNextDialog(FileLocation::IDD, [](ui::DialogDriver& dialog) {
        for (int32_t field : {kCtlFileLocationJobs, kCtlFileLocationImport, kCtlFileLocationTools,
                              kCtlFileLocationProdOptions}) {
            EXPECT_EQ(dialog.text(field), GetProgramDirectory()) << field;
        }
        EXPECT_EQ(dialog.checked(kCtlFileLocationApplyOnStart), 1);
        dialog.press(IDCANCEL);
    });
    FileLocation first;
    EXPECT_EQ(first.DoModal(), IDCANCEL);

    // Cancel after changes writes none of them.
    WriteRegistryString(Folder("default"), "JobDefault", kSection);
    // The folder in use differs from the default, so the check below can tell which of the two the
    // dialog shows: it is the default.
    WriteRegistryString(Folder("used"), "Jobs", kSection);
    WriteRegistryInt(2, "ApplyDefault", kSection);
    host.answerNextDialog(FileLocation::IDD, [&](ui::DialogDriver& dialog) {
        EXPECT_EQ(dialog.text(kCtlFileLocationJobs), Folder("default"));
        EXPECT_EQ(dialog.checked(kCtlFileLocationApplyEachAccess), 1);
        dialog.setText(kCtlFileLocationJobs, Folder("elsewhere"));
        // Both a text and the apply mode are changed before Cancel, so each kind of change is
        // shown to be dropped.
        dialog.press(kCtlFileLocationApplyOnLeaving);
        dialog.press(IDCANCEL);
    });
    FileLocation second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored("JobDefault"), Folder("default"));
    EXPECT_EQ(Stored("Jobs"), Folder("used"));
    // The fallback of -1 is none of the modes, so a lost entry could not pass for one.
    EXPECT_EQ(ReadRegistryInt(-1, "ApplyDefault", kSection), 2);
}

TEST_F(FileLocationTest, BrowseStartsAtTheFieldAndOkMakesTheDefaultsCurrentAtOnce) {
    WriteRegistryString(Folder("default"), "JobDefault", kSection);
    WriteRegistryString(Folder("used"), "Jobs", kSection);
    WriteRegistryString(Folder("used"), "Tools", kSection);
    // Whatever the apply mode, OK puts the new defaults in place.
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        host.answerNextDialog(FileLocation::IDD, [&](ui::DialogDriver& dialog) {
            // The three fields take different ways: Tools is typed, Jobs comes from the folder
            // browser, and Import keeps its text after a cancelled browse.
            dialog.setText(kCtlFileLocationTools, Folder("tools"));
            dialog.press(kCtlFileLocationBrowseJobs);
            EXPECT_EQ(dialog.text(kCtlFileLocationJobs), Folder("browsed"));
            // A cancelled browse keeps the field.
            dialog.press(kCtlFileLocationBrowseImport);
            EXPECT_EQ(dialog.text(kCtlFileLocationImport), GetProgramDirectory());
            // Mode 0 applies on leaving, 1 at the start and 2 on each access.
            dialog.press(mode == 0   ? kCtlFileLocationApplyOnLeaving
                         : mode == 1 ? kCtlFileLocationApplyOnStart
                                     : kCtlFileLocationApplyEachAccess);
            dialog.press(IDOK);
        });
        // Filled by the browser answer while DoModal runs and checked afterwards, so it has to
        // live outside the lambda.
        std::string statusAtStart;
        host.AnswerNextFolderBrowser([&](ui::FolderBrowserDriver& tree) {
            statusAtStart = tree.StatusText();
            tree.Highlight(Folder("browsed"));
            return std::optional<std::string>(tree.Selection());
        });
        // The answers are used in the order they were queued: the first serves the browse for
        // Jobs, this one the browse for Import, which it cancels.
        host.AnswerNextFolderBrowser([](ui::FolderBrowserDriver&) { return std::nullopt; });
        FileLocation dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(statusAtStart, Folder("default"));
        const auto& browsers = host.FolderBrowsers();
        ASSERT_GE(browsers.size(), 2u);
        // Counting from the end finds the two browsers of this round, whatever earlier rounds left
        // in the list.
        EXPECT_EQ(browsers[browsers.size() - 2].title, "Store job files in:");
        EXPECT_EQ(browsers.back().title, "Import files from:");
        EXPECT_EQ(browsers.back().flags, ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText |
                                             ui::kBrowseNewDialogStyle);

        EXPECT_EQ(Stored("JobDefault"), Folder("browsed"));
        EXPECT_EQ(Stored("ToolDefault"), Folder("tools"));
        EXPECT_EQ(ReadRegistryInt(-1, "ApplyDefault", kSection), mode);
        // "Jobs" pointed to "used" before, so OK has written the new default over the folder in
        // use, in all three modes.
        EXPECT_EQ(Stored("Jobs"), Folder("browsed"));
        EXPECT_EQ(Stored("Tools"), Folder("tools"));
        EXPECT_EQ(Stored("Import"), GetProgramDirectory());
        // The next round starts from the defaults as this one left them.
        WriteRegistryString(Folder("default"), "JobDefault", kSection);
        WriteRegistryString(Folder("used"), "Jobs", kSection);
    }
}

// The folder the job open dialog of a running editor starts in.
std::string OpenDialogFolder(CCorvaneApp& app, ui::HeadlessHost& host, const std::string& answer) {
    if (!answer.empty()) {
        host.answerNextFileDialog(answer, 1);
    }
    app.GetMainFrame()->DispatchCommand(kCmdFileOpen);
    return host.fileDialogs().back().request.initialFolder;
}

// Compares the folders themselves, not their spelling, so a trailing slash makes no difference. A
// path that does not exist sets the error and gives false instead of throwing.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

TEST_F(FileLocationTest, ApplyModesHoldWithinARunAndAcrossARestart) {
    // The job lies in neither the default folder nor the one in use, so opening it shows whether
    // the next dialog follows it.
    const fs::path job = folders.path() / "elsewhere" / "good.Vtj";
    fs::copy_file(fs::path(VELTO_TEST_DATA) / "document/jobs/good.Vtj", job);
    struct Case {
        int32_t mode;
        const char* firstOpen;     // the first open dialog of the first run
        const char* secondOpen;    // after a job was opened from "elsewhere"
        const char* afterRestart;  // the first open dialog of the next run
    };
    // Mode 0 keeps the folder last used, even across the restart. Mode 1 begins each run at the
    // default but follows the opened job within the run. Mode 2 returns to the default for every
    // dialog.
    const std::vector<Case> cases = {
        {0, "used", "elsewhere", "elsewhere"},
        {1, "default", "elsewhere", "default"},
        {2, "default", "default", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All three settings are written again for each case, because the runs of the case before
        // may have changed the folder in use.
        WriteRegistryInt(c.mode, "ApplyDefault", kSection);
        WriteRegistryString(Folder("default"), "JobDefault", kSection);
        WriteRegistryString(Folder("used"), "Jobs", kSection);
        {
            CCorvaneApp app;
            app.SetDefinitionFile(doctest::PlotterFile());
            ASSERT_TRUE(app.InitInstance({"Velto", "/Embedding"}));
            // This first dialog also opens the job from "elsewhere"; the next call depends on
            // that.
            EXPECT_TRUE(SameFolder(OpenDialogFolder(app, host, job.string()), Folder(c.firstOpen)));
            EXPECT_TRUE(SameFolder(OpenDialogFolder(app, host, ""), Folder(c.secondOpen)));
            app.ExitInstance();
        }
        // The first editor has left and been destroyed at the end of its block. The settings are
        // not touched in between, so this one starts from what the first run left behind.
        CCorvaneApp restarted;
        restarted.SetDefinitionFile(doctest::PlotterFile());
        ASSERT_TRUE(restarted.InitInstance({"Velto", "/Embedding"}));
        EXPECT_TRUE(SameFolder(OpenDialogFolder(restarted, host, ""), Folder(c.afterRestart)));
        restarted.ExitInstance();
    }
}

}  // namespace
