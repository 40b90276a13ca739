// Jtq, the sheet-feeder controller: drives the sheet loader over its serial line and talks to
// the production program over the shared clipboard.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "feeder/core/JtqMainDlg.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/qt/HostChoice.h"
#include "resources/feeder/FeederResources.h"

namespace {

// The write end of the pipe through which a signal reaches the window's event loop.
int closeSignalWriter = -1;

extern "C" void RequestClose(int) {
    const char byte = 1;
    (void)!::write(closeSignalWriter, &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    resources::InstallFeederResources();
    ui::SetApplicationTitle("Jtq");

    JtqMainDlg window;
    // Ended from outside (a terminal's Ctrl+C, a service stop, a closed terminal): as if its
    // window were closed. The request comes through the event loop, so that it is served also
    // while a message box waits for the operator; the program then ends at once, the box with it.
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        closeSignalWriter = pipeEnds[1];
        host->WatchDescriptor(pipeEnds[0], [&window] {
            window.CloseProgram();
            std::fflush(nullptr);
            std::_Exit(0);
        });
        struct sigaction action {};
        action.sa_handler = RequestClose;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaction(signal, &action, nullptr);
        }
    }
    if (!window.Start()) {
        std::fputs("Jtq: the operator window could not be built\n", stderr);
        return 1;
    }
    if (window.Comm() != nullptr && !ui::IsInteractive()) {
        // Nobody can enter another port: the port entry ends as closed.
        std::fprintf(stderr, "Jtq: %s\n", window.PortProblem().c_str());
        window.CloseFromComm();
        return 1;
    }
    while (!window.HasEnded()) {
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}
