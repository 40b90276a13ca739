/*
 * Waits for a child process while the event loop keeps running, by means of a descriptor that
 * turns readable when the child ends. Without an interactive host, a started child or such a
 * descriptor it falls back to a plain blocking wait.
 */
#include "platform/shell/ChildWait.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/files/FileDescriptor.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowDisabler.h"

int32_t WaitForChildWithWindowsPainted(ChildProcess& child, CWnd* closedToInput) {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr || !host->IsInteractive() || !child.started()) {
        return child.wait();
    }
    // Readable once the child has ended.
    const FileDescriptor ending(static_cast<int>(::syscall(SYS_pidfd_open, child.pid(), 0)));
    if (!ending.IsOpen()) {
        return child.wait();
    }
    {
        CWnd* window = closedToInput != nullptr ? closedToInput : ui::MainWindow();
        const ui::WindowDisabler closed(window != nullptr ? window->WindowModel() : nullptr);
        host->RunUntilReadable(ending.Get());
    }
    // The descriptor only signals the end; this wait fetches the exit code, after the block above
    // has enabled the window again.
    return child.wait();
}
