#include "production/core/CDravonApp.h"

#include "common/core/FileVersionInfo.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "production/core/CDravonDlg.h"
#include "production/core/DravonCommandLine.h"
#include "production/core/Plotter.h"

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
    SetResourceLanguage(static_cast<uint32_t>(ReadSetting(shared_settings::kLocale)));

    const std::vector<std::string> given =
        arguments.empty() ? arguments
                          : std::vector<std::string>(arguments.begin() + 1, arguments.end());
    DravonCommand command = ClassifyCommandLine(given);
    switch (command.kind) {
        case DravonCommand::Kind::MainDialog: {
            CDravonDlg dialog(definitionFile_);
            if (dialog.DoModal() == IDOK && !dialog.m_fileName.empty()) {
                RunEngine(dialog.m_fileName);
            }
            break;
        }
        case DravonCommand::Kind::Mode:
        case DravonCommand::Kind::Job:
            RunEngine(command.text);
            break;
        case DravonCommand::Kind::Nothing:
            break;
    }
    return false;
}

void CDravonApp::RunEngine(const std::string& jobPath) {
    Plotter plotter(jobPath, definitionFile_);
    if (!plotter.Run()) {
        AfxMessageBox(plotter.GetErrorText(), MB_OK | MB_ICONEXCLAMATION);
    }
}
