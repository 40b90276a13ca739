// Dravon, the production program: plays a job on the cutting table (or into an HPGL file),
// or runs one of its modes.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qt/HostChoice.h"
#include "production/core/CDravonApp.h"
#include "production/core/StopSignals.h"
#include "production/core/WindowChannel.h"
#include "resources/production/ProductionResources.h"

int main(int argc, char** argv) {
    // The window system takes its own options off the command line first.
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    // The outside "Wardel" window hears when the program ends: its channel is looked up before
    // the application starts and says goodbye when it ends, after the application object.
    WindowChannel wardel("Wardel");
    CDravonApp app;
    resources::InstallProductionResources();
    InstallStopSignals();
    app.InitInstance(std::vector<std::string>(argv, argv + argc));
    return app.GetExitCode();
}
