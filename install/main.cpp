// Install, the installer: started from the root of the installation medium, it runs the
// medium's setup program and copies the medium's extra files into the installation folder.
#include <memory>

#include "common/core/ProgramDirectory.h"
#include "install/core/CInstallApp.h"
#include "platform/ui/qt/HostChoice.h"
#include "resources/install/InstallResources.h"

int main(int argc, char** argv) {
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    resources::InstallInstallerResources();
    CInstallApp app;
    app.SetAttended(ui::DisplayAvailable());
    // The medium is where this program lies, wherever it was started from.
    std::string root = GetProgramDirectory();
    app.InitInstance(root.empty() ? std::filesystem::current_path() : std::filesystem::path(root));
    return app.GetExitCode();
}
