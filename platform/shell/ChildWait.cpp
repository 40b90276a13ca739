#include "platform/shell/ChildWait.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

#include "platform/files/FileDescriptor.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowState.h"

namespace {

// Disables the window for the guard's life when it was enabled, as a modal dialog disables
// its owner. The window is held by its model, so that one gone meanwhile is seen.
class InputClosed {
public:
    explicit InputClosed(CWnd* window) {
        if (window != nullptr && window->WindowModel() && !window->WindowModel()->destroyed &&
            window->IsWindowEnabled()) {
            window_ = window->WindowModel();
            window->EnableWindow(false);
        }
    }
    ~InputClosed() {
        if (window_ && !window_->destroyed && window_->object != nullptr) {
            window_->object->EnableWindow(true);
        }
    }
    InputClosed(const InputClosed&) = delete;
    InputClosed& operator=(const InputClosed&) = delete;

private:
    std::shared_ptr<ui::WindowState> window_;
};

}  // namespace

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
        const InputClosed closed(closedToInput != nullptr ? closedToInput : ui::MainWindow());
        host->RunUntilReadable(ending.Get());
    }
    return child.wait();
}
