#include "production/core/CDravonApp.h"

#include <cstdio>

#include "common/core/FileVersionInfo.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SettingsStoreCheck.h"
#include "common/core/SharedSettingAccess.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "production/core/CDravonDlg.h"
#include "production/core/DravonCommandLine.h"
#include "production/core/DravonExitCode.h"
#include "production/core/Plotter.h"
#include "production/core/StopSignals.h"

namespace {

constexpr const char* kUsage =
    "Usage: Dravon JOB           play the job file JOB on the cutting table, then delete it\n"
    "       Dravon /Setup        set the table's serial port\n"
    "       Dravon /Calibrate    measure the camera's offset from the knife\n"
    "       Dravon /CheckCalibration  draw a circle round a printed mark to check it\n"
    "       Dravon /Test         watch the camera find marks\n"
    "       Dravon /Barcode      photograph the barcode beside a job for the job editor\n"
    "       Dravon /BarcodeSearch  the same, ending quietly when no code is there\n"
    "       Dravon               choose a job file in the program's window\n"
    "       Dravon --help, -h    show this text\n";

}  // namespace

CDravonApp::CDravonApp() {
    // The program's name is the caption of its message boxes; its version values are its own.
    ui::SetApplicationTitle("Dravon");
    FileVersionInfo::SetRunningProgram(FileVersionInfo::Program::Production);
}

std::string CDravonApp::GetProgramFolder() const {
    return GetProgramDirectory();
}

bool CDravonApp::InitInstance(const std::vector<std::string>& arguments) {
    programPath_ = arguments.empty() ? std::string() : arguments[0];
    // Both programs read and write one settings tree, the job editor's.
    SetRegistryKey("Pendrax");
    SetSettingsKeyPath("SoftWare\\Pendrax\\Velto");

    const std::vector<std::string> given =
        arguments.empty() ? arguments
                          : std::vector<std::string>(arguments.begin() + 1, arguments.end());
    DravonCommand command = ClassifyCommandLine(given);
    exitCode_ = static_cast<int32_t>(DravonExitCode::Success);
    if (command.kind == DravonCommand::Kind::Help) {
        std::fputs(kUsage, stdout);
        return false;
    }
    // Nothing runs on settings made up from defaults: a store that cannot be used is
    // reported once (in English, the store's language setting being out of reach).
    const std::string storeProblem = CheckSettingsStore([](const std::string& waiting) {
        std::fprintf(stderr, "Dravon: %s\n", Latin1ToUtf8(waiting).c_str());
    });
    if (!storeProblem.empty()) {
        AfxMessageBox(storeProblem, MB_OK | MB_ICONEXCLAMATION);
        exitCode_ = static_cast<int32_t>(DravonExitCode::SettingsFailed);
        return false;
    }
    SetResourceLanguage(static_cast<uint32_t>(ReadSetting(shared_settings::kLocale)));

    switch (command.kind) {
        case DravonCommand::Kind::Help:
            break;
        case DravonCommand::Kind::MainDialog: {
            CDravonDlg dialog(definitionFile_);
            if (dialog.DoModal() == IDOK && !dialog.m_fileName.empty()) {
                RunEngine(dialog.m_fileName);
            } else if (StopSignal() != 0) {
                exitCode_ = static_cast<int32_t>(DravonExitCode::SignalBase) + StopSignal();
            } else if (!ui::IsInteractive()) {
                // Without a display nobody could choose a job file in the window.
                std::fputs("Dravon: a job file is needed.\n", stderr);
                std::fputs(kUsage, stderr);
                exitCode_ = static_cast<int32_t>(DravonExitCode::Usage);
            }
            break;
        }
        case DravonCommand::Kind::Mode:
        case DravonCommand::Kind::Job:
            RunEngine(command.text);
            break;
        case DravonCommand::Kind::Nothing:
            exitCode_ = static_cast<int32_t>(DravonExitCode::Usage);
            break;
    }
    return false;
}

void CDravonApp::RunEngine(const std::string& jobPath) {
    Plotter plotter(jobPath, definitionFile_);
    const bool succeeded = plotter.Run();
    exitCode_ = plotter.GetExitCode();
    if (succeeded) {
        return;
    }
    if (StopSignal() != 0) {
        // Nobody is left to answer a message box.
        std::fprintf(stderr, "Dravon: %s\n", Latin1ToUtf8(plotter.GetErrorText()).c_str());
        return;
    }
    if (!plotter.HasMessage()) {
        return;
    }
    AfxMessageBox(plotter.GetErrorText(), MB_OK | MB_ICONEXCLAMATION);
    if (StopSignal() != 0) {
        // Asked to end while the box was open: it closed unanswered, and the status says why
        // the program ended.
        exitCode_ = static_cast<int32_t>(DravonExitCode::SignalBase) + StopSignal();
    }
}
