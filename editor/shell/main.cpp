// Velto, the job editor: the main window with the job, or, without a display, the start-up
// alone (the file named on the command line opened, imported or run as a script), then the end.
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/qt/HostChoice.h"
#include "resources/editor/EditorResources.h"

int main(int argc, char** argv) {
    // The window system takes its own options off the command line first.
    std::unique_ptr<ui::UiHost> host = ui::CreateProgramHost(argc, argv);
    resources::InstallEditorResources();
    CCorvaneApp app;
    if (app.InitInstance(std::vector<std::string>(argv, argv + argc))) {
        CMainFrame* frame = app.GetMainFrame();
        // A script on the command line may have closed the window with Quit.
        if (frame->GetSafeHwnd() != nullptr) {
            host->RunMainLoop(*frame->GetSafeHwnd(), [frame] { frame->OnIdle(); });
        }
    }
    return app.ExitInstance();
}
