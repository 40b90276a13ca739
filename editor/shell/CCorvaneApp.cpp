#include "editor/shell/CCorvaneApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/core/DefaultDirectories.h"
#include "common/core/FileVersionInfo.h"
#include "common/core/PersistentInt.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SettingsStoreCheck.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "common/dialogs/ProgressDialogSink.h"
#include "editor/barcode/BarcodeSearch.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CommandBodies.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/import/ImportCommand.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CQuilloCommandLineInfo.h"
#include "editor/shell/CSplashWnd.h"
#include "editor/shell/FileTypeRegistration.h"
#include "editor/shell/JobRecovery.h"
#include "editor/shell/LanguageDlg.h"
#include "editor/shell/ProductionCommands.h"
#include "editor/shell/RecentFileList.h"
#include "editor/shell/script/ScriptRunner.h"
#include "editor/text/TextCommand.h"
#include "editor/tools/ToolCommands.h"
#include "platform/process/TerminationSignal.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "resources/editor/EditorIds.h"

namespace {

// The menu commands whose bodies live above the job document: the text tool, the curve tools
// and the barcode search.
void InstallEditorCommandBodies() {
    InstallCommandBody(editor_ids::kCmdText,
                       [](CorvaneData& data, CWnd*) { data.InsertText(true, ""); });
    InstallCommandBody(editor_ids::kCmdToolOffset,
                       [](CorvaneData& data, CWnd*) { MakeContour(data); });
    InstallCommandBody(editor_ids::kCmdGlueLine,
                       [](CorvaneData& data, CWnd*) { MakeGlueLines(data, true); });
    InstallCommandBody(editor_ids::kCmdOptimizeCurves,
                       [](CorvaneData& data, CWnd*) { OptimizeCurves(data); });
    InstallCommandBody(editor_ids::kCmdBarcodeSearch, [](CorvaneData& data, CWnd* owner) {
        BarcodeSearch(&data, owner).DoModal();
    });
}

CCorvaneApp*& CurrentApp() {
    static CCorvaneApp* app = nullptr;
    return app;
}

CCorvaneApp::ScriptRunner& InstalledScriptRunner() {
    static CCorvaneApp::ScriptRunner runner;
    return runner;
}

// The prefix of the folder each running editor holds locked, so that others see it runs.
constexpr const char* kPresencePrefix = "VeltoRun";
constexpr int32_t kSplashMilliseconds = 1500;
// The exit code of a run the system ended, as a shell reports a program ended by SIGTERM.
constexpr int kExitOnRequest = 128 + SIGTERM;

// What the command line takes, for "--help" and "-h".
constexpr const char* kUsage =
    "Usage: Velto                 start with a new job\n"
    "       Velto JOB             open the job or job template JOB (.Vtj, .prm)\n"
    "       Velto SCRIPT          run the command script SCRIPT (first line \"Qax velto script\")\n"
    "       Velto DRAWING         import a DXF (.dxf), HPGL (.plt, .hpg, .hpgl) or PostScript\n"
    "                             or EPS drawing into a new job\n"
    "       Velto /Register       register the job file types for this user, then end\n"
    "       Velto /Unregister     remove that registration, then end\n"
    "       Velto --help, -h      show this text\n"
    "Other drawings (bitmaps, GDC, ...) come in through File > Import. Without a display Velto\n"
    "does what its command line asks, reports on standard error and ends; it exits with 1 when\n"
    "that failed.\n";

}  // namespace

CCorvaneApp::CCorvaneApp() : previous_(CurrentApp()) {
    ui::SetApplicationTitle("Velto");
    FileVersionInfo::SetRunningProgram(FileVersionInfo::Program::Editor);
    CurrentApp() = this;
    MapMenuCommand(editor_ids::kCmdAbout, [this] { OnAppAbout(); });
    MapMenuCommand(editor_ids::kCmdMerge, [this] { OnFileMerge(); });
    MapMenuCommand(editor_ids::kCmdFilePrintSetup, [] {
        if (ui::UiHost* host = ui::CurrentHost(); host != nullptr) {
            host->PrinterSetup(UseInches);
        }
    });
    MapMenuCommand(editor_ids::kCmdLanguage, [this] { OnLanguage(); });
    for (int32_t i = 0; i < RecentFileList::kSize; ++i) {
        MapMenuCommand(editor_ids::kCmdRecentFile + static_cast<uint32_t>(i), [this, i] {
            if (i < static_cast<int32_t>(recentFiles_->Entries().size()) && manager_ != nullptr) {
                const std::string path = recentFiles_->Entries()[static_cast<size_t>(i)];
                // A file that can no longer be opened leaves the list.
                if (manager_->OpenDocumentFile(path) == nullptr) {
                    recentFiles_->Remove(i);
                    recentFiles_->WriteList();
                }
            }
        });
    }
}

CCorvaneApp::~CCorvaneApp() {
    if (progressSink_ != nullptr) {
        SetProgressSink(nullptr);
    }
    ui::SetRecentFileHook(nullptr);
    frame_.reset();
    // The undo records point into the job: they go before it does.
    ClearUndo();
    document_.reset();
    manager_.reset();
    std::error_code ignored;
    presence_.Remove(ignored);
    if (CurrentApp() == this) {
        CurrentApp() = previous_;
    }
}

CCorvaneApp* CCorvaneApp::Current() {
    return CurrentApp();
}

std::string CCorvaneApp::ProgramFolder() {
    return CurrentApp() != nullptr ? CurrentApp()->GetProgramDirectory() : ::GetProgramDirectory();
}

std::string CCorvaneApp::GetProgramDirectory() const {
    // The running executable's folder: the first argument may be a bare name found in PATH.
    return ::GetProgramDirectory();
}

void CCorvaneApp::SetScriptRunner(ScriptRunner runner) {
    InstalledScriptRunner() = std::move(runner);
}

bool CCorvaneApp::InitInstance(const std::vector<std::string>& arguments) {
    const std::vector<std::string> parameters =
        arguments.empty() ? arguments
                          : std::vector<std::string>(arguments.begin() + 1, arguments.end());
    if (IsHelpRequest(parameters)) {
        std::fputs(kUsage, stdout);
        exitCode_ = 0;
        return false;
    }
    // 1. Only the switches tell whether a splash window is wanted.
    bool embedded = false;
    for (const std::string& parameter : parameters) {
        std::string word;
        if (IsFrameworkSwitch(parameter, word) &&
            (EqualsIgnoringCase(word, "Embedding") || EqualsIgnoringCase(word, "Automation"))) {
            embedded = true;
        }
    }
    CSplashWnd::EnableSplashScreen(!embedded);

    // 3. Every setting of the editor (and the production program) lives in one key.
    SetRegistryKey("Pendrax");
    SetSettingsKeyPath("SoftWare\\Pendrax\\Velto");
    // Nothing runs on settings made up from defaults: a store that cannot be used is reported
    // once (in English, the store's language setting being out of reach).
    const std::string storeProblem = CheckSettingsStore([](const std::string& waiting) {
        std::fprintf(stderr, "Velto: %s\n", Latin1ToUtf8(waiting).c_str());
    });
    if (!storeProblem.empty()) {
        AfxMessageBox(storeProblem, MB_OK | MB_ICONEXCLAMATION);
        exitCode_ = 1;
        return false;
    }
    // 4. The working folders take their defaults at start when the apply mode says so.
    ApplyDefaultDirectories(1);
    // 5. The language of resources only; numbers keep the C locale.
    SetResourceLanguage(static_cast<uint32_t>(ReadSetting(shared_settings::kLocale)));
    // A simulated production left behind by an editor that ended inside it is undone, unless
    // another editor runs (its simulated run may be going on now).
    InitScratchDisk();
    std::error_code presenceError;
    // The folders of editors that ended without cleaning up hold nothing but their lock.
    RemoveAbandonedScratchFolders(
        GetScratchDisk(), kPresencePrefix, +[](std::string_view) { return false; }, presenceError);
    const size_t othersRunning = CountScratchFoldersInUse(GetScratchDisk(), kPresencePrefix);
    presence_.Create(GetScratchDisk(), kPresencePrefix, presenceError);
    ResetLeftoverFake(othersRunning);

    // 6. The recent files.
    recentFiles_ = std::make_unique<RecentFileList>();
    recentFiles_->ReadList();
    ui::SetRecentFileHook([this](const std::filesystem::path& path) {
        recentFiles_->Add(path.string());
        recentFiles_->WriteList();
    });

    // 7. The document manager and the one document; what earlier parts left to the program.
    InstallImportCommand();
    InstallTextCommand();
    InstallEditorCommandBodies();
    progressSink_ = std::make_unique<ProgressDialogSink>();
    SetProgressSink(progressSink_.get());
    if (!InstalledScriptRunner()) {
        SetScriptRunner(RunCommandScript);
    }
    manager_ = std::make_unique<mySpecialDocManager>();
    document_ = definitionFile_.empty() ? std::make_unique<CCorvaneDoc>()
                                        : std::make_unique<CCorvaneDoc>(definitionFile_);
    manager_->SetDocument(document_.get());
    SetOpenHandlers({[](CWnd* owner, const std::filesystem::path& script) {
        if (InstalledScriptRunner()) {
            InstalledScriptRunner()(owner, script);
        }
    }});

    // 8. The job file types are registered with the desktop, unless another editor holds them.
    RegisterFileTypesAtStart(GetProgramDirectory() + "Velto");
    // 9. The program path.
    programPath_ = arguments.empty() ? std::string() : arguments[0];
    // 10. Undo records and their files of an earlier run go.
    ClearUndo();

    // 11. The command line: the shell command and the file.
    CQuilloCommandLineInfo info;
    ParseCommandLine(info, parameters);
    // A file named on the command line that could not be read has been reported; the program
    // goes on with a new job, but its run has not done what was asked.
    if (!info.readError.empty()) {
        exitCode_ = 1;
    }
    if (!ProcessShellCommand(info.m_nShellCommand, info.m_strFileName)) {
        return false;
    }
    // 12. The file dialog records the chosen file type in the job.
    manager_->data = &document_->data;
    // 13. The main window, maximised.
    frame_->ShowMaximized();
    if (ui::IsInteractive()) {
        // Where a person works: the system's request to end keeps a changed job, and a job an
        // earlier run had to keep that way is told of.
        WatchTerminationRequest();
        TellRecoveredJobs();
    }
    // 14. The file named on the command line.
    fileKind_ = info.fileKind;
    if (fileKind_ == CQuilloCommandLineInfo::kScript) {
        const ScriptRunResult result =
            InstalledScriptRunner() ? InstalledScriptRunner()(frame_.get(), info.m_strFileName)
                                    : ScriptRunResult::kRanThrough;
        if (result == ScriptRunResult::kFailed) {
            exitCode_ = 1;
            return false;
        }
        // The script went on after a line it reported, as scripts do, but did not do all
        // that was asked: the run ends with a failure whenever it ends.
        if (result == ScriptRunResult::kLinesFailed) {
            exitCode_ = 1;
        }
    } else if (!ActOnFileKind(fileKind_, info.m_strFileName)) {
        // The drawing was refused and reported; the run did not do what was asked.
        exitCode_ = 1;
    }
    return true;
}

bool CCorvaneApp::ProcessShellCommand(int32_t shellCommand, const std::string& fileName) {
    switch (shellCommand) {
        case CQuilloCommandLineInfo::FileNew:
        case CQuilloCommandLineInfo::FileOpen:
            break;
        case CQuilloCommandLineInfo::AppRegister:
            RegisterFileTypes(GetProgramDirectory() + "Velto");
            return false;
        case CQuilloCommandLineInfo::AppUnregister:
            UnregisterFileTypes();
            return false;
        default:
            // Printing from the command line and DDE have no counterpart here.
            exitCode_ = 1;
            return false;
    }
    document_->OnNewDocument();
    frame_ = std::make_unique<CMainFrame>();
    if (!frame_->LoadFrame(*document_)) {
        exitCode_ = 1;
        return false;
    }
    CSplashWnd::ShowSplashScreen(frame_.get(), kSplashMilliseconds);
    if (shellCommand == CQuilloCommandLineInfo::FileOpen) {
        // A damaged job keeps what was read, but the run did not open the job that was asked.
        if (manager_->OpenDocumentFile(fileName) == nullptr ||
            document_->lastRead.outcome != JobReadOutcome::Complete) {
            exitCode_ = 1;
        }
    }
    return true;
}

void CCorvaneApp::OpenDroppedFile(const std::string& path) {
    if (manager_ == nullptr || document_ == nullptr) {
        return;
    }
    // A dropped file is never a switch, whatever its name.
    CQuilloCommandLineInfo info;
    info.ParseParam(path, false, true);
    if (info.m_nShellCommand == CQuilloCommandLineInfo::FileOpen) {
        manager_->OpenDocumentFile(info.m_strFileName);
    } else if (info.fileKind == CQuilloCommandLineInfo::kScript) {
        if (InstalledScriptRunner()) {
            InstalledScriptRunner()(frame_.get(), info.m_strFileName);
        }
    } else {
        ActOnFileKind(info.fileKind, info.m_strFileName);
    }
}

bool CCorvaneApp::ActOnFileKind(int32_t kind, const std::string& fileName) {
    switch (kind) {
        case CQuilloCommandLineInfo::kDxf:
            return document_->data.Import(import_kinds::kDxf, fileName);
        case CQuilloCommandLineInfo::kPostScript:
            // A file that begins as PostScript is read as Illustrator/EPS directly, as when it
            // is opened or dropped: most such files are Illustrator drawings, which lean on the
            // drawing program's own procedures and cannot be run through the conversion.
            return document_->data.Import(import_kinds::kIllustrator, fileName);
        case CQuilloCommandLineInfo::kHpgl:
            return document_->data.Import(import_kinds::kHpgl, fileName);
        default:
            return true;
    }
}

void CCorvaneApp::WatchTerminationRequest() {
    std::error_code error;
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr || !TerminationSignal::Install(error)) {
        return;
    }
    if (!host->WatchDescriptor(TerminationSignal::Descriptor(), [this] { EndOnRequest(); })) {
        TerminationSignal::Uninstall();
    }
}

void CCorvaneApp::EndOnRequest() {
    // The system gives a program that is asked to end only moments, with nobody to answer:
    // a changed job is kept as a recovery copy, the scratch files go, and the program ends
    // from here, whatever dialog is open.
    if (document_ != nullptr) {
        KeepChangedJob(*document_);
    }
    if (recentFiles_ != nullptr) {
        recentFiles_->WriteList();
    }
    ClearUndo();
    std::error_code ignored;
    presence_.Remove(ignored);
    std::fflush(nullptr);
    std::_Exit(kExitOnRequest);
}

int32_t CCorvaneApp::ExitInstance() {
    // A start that ended before it reached the settings (a help request, a settings store
    // that cannot be used) has nothing of its own to put away.
    if (recentFiles_ != nullptr) {
        recentFiles_->WriteList();
        ClearUndo();
    }
    return exitCode_;
}

void CCorvaneApp::OnAppAbout() {
    CSplashWnd::ShowSplashScreen(frame_.get(), 0);
}

void CCorvaneApp::OnFileMerge() {
    document_->MergeWith([this] { manager_->OnFileOpen(); });
}

void CCorvaneApp::OnLanguage() {
    PersistentInt locale(0, "Locale", "");
    LanguageDlg dialog(frame_.get());
    dialog.m_language = LanguageDlg::ButtonOfLocale(locale.GetValue());
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const int32_t chosen = LanguageDlg::LocaleOfButton(dialog.m_language);
    locale.SetValue(chosen);
    // Windows that exist keep their language until the next start; the rest follows now.
    if (chosen != 0) {
        SetResourceLanguage(static_cast<uint32_t>(chosen));
    }
}
