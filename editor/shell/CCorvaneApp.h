#pragma once

// The job editor's application: its start-up (settings key, default folders, language, the
// document, the main window, the file named on the command line), its own commands About,
// Merge and Language, and the program folder where the files that ship with it lie.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/CommandScripts.h"
#include "platform/files/ScratchFolder.h"
#include "platform/ui/CCmdTarget.h"

class CCorvaneDoc;
class CMainFrame;
class ProgressDialogSink;
class CWnd;
class mySpecialDocManager;
class RecentFileList;

class CCorvaneApp : public CCmdTarget {
public:
    CCorvaneApp();
    ~CCorvaneApp() override;

    // The one application of the run, or none.
    static CCorvaneApp* Current();
    // The folder of the running program ending with "/", as Current() tells it (the running
    // executable's folder without an application).
    static std::string ProgramFolder();

    // The start-up; arguments[0] is the program itself. False ends the program at once
    // (a command script that failed, a shell command that cannot be run).
    bool InitInstance(const std::vector<std::string>& arguments);
    // After the message loop (or a failed start-up): the recent files saved, the undo records
    // cleared. The program's exit code.
    int32_t ExitInstance();

    // The folder the files that ship with the program lie in: the running executable's.
    std::string GetProgramDirectory() const;
    const std::string& GetProgramPath() const { return programPath_; }

    // Runs a command script (the scripts' interpreter installs it) and tells how it ended.
    using ScriptRunner =
        std::function<ScriptRunResult(CWnd* owner, const std::filesystem::path& script)>;
    static void SetScriptRunner(ScriptRunner runner);

    // Plotter definitions from this file instead of the program folder's (tests).
    void SetDefinitionFile(std::string path) { definitionFile_ = std::move(path); }

    CCorvaneDoc* GetDocument() const { return document_.get(); }
    CMainFrame* GetMainFrame() const { return frame_.get(); }
    RecentFileList* GetRecentFiles() const { return recentFiles_.get(); }
    int32_t GetFileKind() const { return fileKind_; }

    // A file dropped onto the main window: opened, run or imported as on the command line
    // (a file that cannot be read is reported, a kind the editor does not know is ignored).
    void OpenDroppedFile(const std::string& path);

    void OnAppAbout();
    void OnFileMerge();
    void OnLanguage();

private:
    bool ProcessShellCommand(int32_t shellCommand, const std::string& fileName);
    // False when a drawing to import was refused (the import has told why).
    bool ActOnFileKind(int32_t kind, const std::string& fileName);
    // The system's request to end (SIGTERM) reaches EndOnRequest from the event loop.
    void WatchTerminationRequest();
    [[noreturn]] void EndOnRequest();

    std::string programPath_;
    std::string definitionFile_;
    int32_t fileKind_ = 0;
    int32_t exitCode_ = 0;
    ScratchFolder presence_;  // locked while the editor runs, so other editors see it
    std::unique_ptr<mySpecialDocManager> manager_;
    std::unique_ptr<CCorvaneDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<RecentFileList> recentFiles_;
    // Shows the long operations (tool offset, glue lines, smoothing, production order) in the
    // progress window while the application runs.
    std::unique_ptr<ProgressDialogSink> progressSink_;
    CCorvaneApp* previous_ = nullptr;
};
