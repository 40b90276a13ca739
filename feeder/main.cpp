// Jtq, the sheet-feeder controller: drives the sheet loader over its serial line and talks to
// the production program over the shared clipboard.
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "feeder/core/JtqMainDlg.h"
#include "platform/ui/qt/HostChoice.h"
#include "resources/feeder/FeederResources.h"

namespace {

volatile std::sig_atomic_t closeRequested = 0;

void RequestClose(int) {
    closeRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    resources::InstallFeederResources();
    // Ended from outside (a terminal's Ctrl+C, a service stop): as if its window were closed.
    std::signal(SIGTERM, RequestClose);
    std::signal(SIGINT, RequestClose);

    JtqMainDlg window;
    if (!window.Start()) {
        std::fputs("Jtq: the operator window could not be built\n", stderr);
        return 1;
    }
    if (window.Comm() != nullptr && !ui::IsInteractive()) {
        // Nobody can enter another port: the port entry ends as closed.
        std::fprintf(stderr, "Jtq: Port %d could not be opened.\n", window.PortNumber());
        window.CloseFromComm();
        return 1;
    }
    while (!window.HasEnded()) {
        if (closeRequested != 0) {
            window.CloseProgram();
            break;
        }
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}
