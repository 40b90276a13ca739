#include "install/core/CInstallApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SettingsStoreCheck.h"
#include "common/core/SharedSettingAccess.h"
#include "install/core/CInstallDlg.h"
#include "install/core/FolderCopy.h"
#include "install/core/InstallationFolder.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/InputFile.h"
#include "platform/process/ChildProcess.h"
#include "platform/shell/ChildWait.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"

namespace fs = std::filesystem;
using namespace install_ids;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(500);
// What of the setup program's standard error is kept: its reason is its last line.
constexpr uint64_t kMaxSetupErrorBytes = 64 * 1024;

// The setup program's file and its arguments: the command split at blanks, the first word
// naming the file below the medium's root.
std::vector<std::string> SetupCommandWords() {
    std::vector<std::string> words;
    const std::string command = kMainSetupCommand;
    size_t start = 0;
    while (start < command.size()) {
        const size_t blank = command.find(' ', start);
        const size_t end = blank == std::string::npos ? command.size() : blank;
        if (end > start) {
            words.push_back(command.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// The file that takes the setup program's standard error, removed with this object; an empty
// path when none could be made.
class SetupErrorFile {
public:
    SetupErrorFile() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "install-setup-XXXXXX").string();
        const int fd = error ? -1 : ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~SetupErrorFile() {
        std::error_code error;
        if (!path_.empty()) {
            fs::remove(path_, error);
        }
    }
    SetupErrorFile(const SetupErrorFile&) = delete;
    SetupErrorFile& operator=(const SetupErrorFile&) = delete;

    const fs::path& Path() const { return path_; }
    // What the program wrote, at most its last kMaxSetupErrorBytes.
    std::string Text() const {
        std::error_code error;
        FileDescriptor file = OpenInputFile(path_, false, error);
        const uint64_t length = error ? 0 : InputFileLength(file, error);
        if (error || length == 0) {
            return {};
        }
        const uint64_t skipped = length > kMaxSetupErrorBytes ? length - kMaxSetupErrorBytes : 0;
        if (!SeekInputFile(file, skipped, error)) {
            return {};
        }
        std::string text(static_cast<size_t>(length - skipped), '\0');
        text.resize(ReadInputFile(file, text.data(), text.size(), error));
        return text;
    }

private:
    fs::path path_;
};

// The last line that holds anything but blanks, without its line end.
std::string LastLine(const std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        const size_t start = text.rfind('\n', end - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = text.substr(from, end - from);
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            return line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        }
        if (start == std::string::npos) {
            break;
        }
        end = start;
    }
    return {};
}

fs::path SetupFile(const fs::path& mediumRoot) {
    const std::vector<std::string> words = SetupCommandWords();
    return words.empty() ? fs::path() : mediumRoot / words.front();
}

}  // namespace

CInstallApp::CInstallApp() {
    ui::SetApplicationTitle("Install");
}

bool CInstallApp::InitInstance(const fs::path& mediumRoot) {
    // The job editor's settings tree, where the setup program records the folder.
    SetRegistryKey("Pendrax");
    SetSettingsKeyPath("SoftWare\\Pendrax\\Velto");
    const std::string storeProblem = CheckSettingsStore([](const std::string& waiting) {
        std::fprintf(stderr, "Install: %s\n", Latin1ToUtf8(waiting).c_str());
    });
    if (!storeProblem.empty()) {
        AfxMessageBox(storeProblem, MB_OK | MB_ICONEXCLAMATION);
        exitCode_ = InstallExitCode::settingsFailed;
        return false;
    }

    CInstallDlg dialog(mediumRoot);
    dialog.m_mainProgram = FileExists(SetupFile(mediumRoot)) ? 1 : 0;
    dialog.SetContinueAction([this, &mediumRoot] { InstallMainProgram(mediumRoot); });
    if (dialog.DoModal() != IDOK && !attended_) {
        MessageBoxId(0, kStrNoDisplay);
        exitCode_ = InstallExitCode::failed;
    }
    return false;
}

void CInstallApp::InstallMainProgram(const fs::path& mediumRoot) {
    WriteSetting(kProgramPath, std::string());
    if (!RunMainSetup(mediumRoot)) {
        exitCode_ = InstallExitCode::failed;
        return;
    }
    // A setup that failed records nothing later either: its reason is shown at once.
    std::string recorded;
    {
        const CWaitCursor waiting;
        recorded = setupExitCode_ == 0 ? WaitForInstallationFolder() : ReadSetting(kProgramPath);
    }
    if (recorded.empty()) {
        ShowNotInstalled();
        exitCode_ = InstallExitCode::failed;
        return;
    }
    CopyExtraFiles(mediumRoot, recorded);
}

void CInstallApp::ShowNotInstalled() {
    std::string text = LoadResString(kStrNotInstalled);
    if (!setupReason_.empty()) {
        text += "\n\n" + setupReason_;
    }
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool CInstallApp::RunMainSetup(const fs::path& mediumRoot) {
    const fs::path setup = SetupFile(mediumRoot);
    // The setup program is a shell script: /bin/sh runs it even from a medium whose files
    // lost their execute bits. It starts in its own folder; ours stays where it was.
    std::vector<std::string> arguments{"/bin/sh", setup.string()};
    const std::vector<std::string> words = SetupCommandWords();
    arguments.insert(arguments.end(), words.begin() + 1, words.end());
    std::error_code error;
    const fs::path folder = setup.parent_path();
    const bool enterable = fs::is_directory(folder, error);
    const SetupErrorFile errors;
    ChildProcess child;
    child.SetWorkingFolder(enterable ? folder : fs::path());
    child.SetErrorFile(errors.Path());
    if (errors.Path().empty() || !child.start(arguments, error)) {
        MessageBoxId(0, kStrSetupNotStarted, ui::DisplayPath(setup).c_str());
        return false;
    }
    {
        // The installer's window stays painted while the setup program works.
        const CWaitCursor waiting;
        setupExitCode_ = WaitForChildWithWindowsPainted(child);
    }
    const std::string said = errors.Text();
    std::fwrite(said.data(), 1, said.size(), stderr);
    setupReason_ = setupExitCode_ != 0 ? LastLine(said) : std::string();
    return true;
}

std::string CInstallApp::WaitForInstallationFolder() {
    const auto giveUp = std::chrono::steady_clock::now() + kFolderGraceTime;
    for (;;) {
        std::string recorded = ReadSetting(kProgramPath);
        if (!recorded.empty()) {
            // Let the writer finish whatever it does after recording the folder.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return recorded;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return {};
        }
        std::this_thread::sleep_for(kPollInterval);
        ui::PumpWaitingMessages();  // the installer's window stays painted
    }
}

void CInstallApp::CopyExtraFiles(const fs::path& mediumRoot, const std::string& recorded) {
    fs::path folder;
    switch (CheckInstallationFolder(recorded, mediumRoot, folder)) {
        case InstallationFolderCheck::accepted:
            break;
        case InstallationFolderCheck::insideMedium:
            MessageBoxId(0, kStrFolderInsideMedium, ui::DisplayPath(recorded).c_str());
            exitCode_ = InstallExitCode::failed;
            return;
        default:
            MessageBoxId(0, kStrFolderNotAbsolute, ui::DisplayPath(recorded).c_str());
            exitCode_ = InstallExitCode::failed;
            return;
    }
    const std::string shown = ui::DisplayPath(folder);
    std::error_code error;
    if (!fs::is_directory(mediumRoot / "Extra", error)) {
        MessageBoxId(0, kStrNoExtraFolder, shown.c_str());
        exitCode_ = InstallExitCode::incomplete;
        return;
    }
    if (CopyFolder(mediumRoot / "Extra", folder) != FolderCopyResult::complete) {
        MessageBoxId(0, kStrExtraIncomplete, shown.c_str());
        exitCode_ = InstallExitCode::incomplete;
        return;
    }
    MessageBoxId(MB_OK | MB_ICONINFORMATION, kStrInstallationDone, shown.c_str());
}
