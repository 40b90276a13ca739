// Dravon, the production program: plays a job on the cutting table (or into an HPGL file),
// or runs one of its modes.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qt/HostChoice.h"
#include "production/core/CDravonApp.h"
#include "resources/production/ProductionResources.h"

int main(int argc, char** argv) {
    // The window system takes its own options off the command line first.
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    CDravonApp app;
    resources::InstallProductionResources();
    app.InitInstance(std::vector<std::string>(argv, argv + argc));
    return 0;
}
