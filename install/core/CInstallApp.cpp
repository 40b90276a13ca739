#include "install/core/CInstallApp.h"

#include <cstdio>
#include <thread>
#include <vector>

#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/RunProgram.h"
#include "common/core/SettingsStoreCheck.h"
#include "common/core/SharedSettingAccess.h"
#include "install/core/CInstallDlg.h"
#include "install/core/FolderCopy.h"
#include "install/core/InstallationFolder.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"

namespace fs = std::filesystem;
using namespace install_ids;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(500);
constexpr int32_t kShowNormal = 1;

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
    if (dialog.DoModal() != IDOK || dialog.m_mainProgram == 0) {
        return false;
    }
    WriteSetting(kProgramPath, std::string());
    if (!RunMainSetup(mediumRoot)) {
        exitCode_ = InstallExitCode::failed;
        return false;
    }
    const std::string recorded = WaitForInstallationFolder();
    if (recorded.empty()) {
        MessageBoxId(0, kStrNotInstalled);
        exitCode_ = InstallExitCode::failed;
        return false;
    }
    CopyExtraFiles(mediumRoot, recorded);
    return false;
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
    const RunProgramResult result =
        RunProgramInFolder(arguments, enterable ? folder : fs::path(), true, kShowNormal, false);
    if (result != RunProgramResult::started) {
        MessageBoxId(0, kStrSetupNotStarted, ui::DisplayPath(setup).c_str());
        return false;
    }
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
    if (CopyFolder(mediumRoot / "Extra", folder) != FolderCopyResult::complete) {
        exitCode_ = InstallExitCode::incomplete;
    }
}
