#include "platform/shell/ShellOpen.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/UiHost.h"

namespace {

// xdg-open's exit code when no program handles the file type.
constexpr int32_t kNoApplicationFound = 3;

std::string& Opener() {
    static std::string program = "xdg-open";
    return program;
}

ShellOpenResult ResultOfExitCode(int32_t code) {
    if (code == 0) {
        return ShellOpenResult::opened;
    }
    return code == kNoApplicationFound ? ShellOpenResult::noAssociation : ShellOpenResult::failed;
}

// One started opener that the window system's event loop watches until it ends. The
// descriptor becomes readable when the child has ended.
struct WatchedOpener {
    ChildProcess child;
    FileDescriptor ending;
    ShellOpenEnded ended;
};

FileDescriptor EndingDescriptor(pid_t pid) {
    return FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

// Hands the opener to the event loop; false when nothing can watch it (it is then reaped later
// without anyone hearing its answer).
bool WatchUntilEnded(const std::shared_ptr<WatchedOpener>& opener) {
    ui::UiHost* host = ui::CurrentHost();
    opener->ending = EndingDescriptor(opener->child.pid());
    if (host == nullptr || !opener->ending.IsOpen()) {
        return false;
    }
    const int fd = opener->ending.Get();
    return host->WatchDescriptor(fd, [opener, fd] {
        if (opener->child.isRunning()) {
            return;
        }
        // Taken out first: letting go of the watch may end this call's own copy of the opener.
        ShellOpenEnded ended = std::move(opener->ended);
        const ShellOpenResult result = ResultOfExitCode(opener->child.exitCode());
        FileDescriptor ending = std::move(opener->ending);  // closed once no longer watched
        if (ui::UiHost* current = ui::CurrentHost()) {
            current->UnwatchDescriptor(fd);
        }
        if (ended) {
            ended(result);
        }
    });
}

}  // namespace

void SetShellOpener(const std::string& program) {
    Opener() = program.empty() ? std::string("xdg-open") : program;
}

ShellOpenResult OpenWithDefaultProgram(const std::string& target, std::error_code& error,
                                       ShellOpenEnded ended) {
    error.clear();
    auto opener = std::make_shared<WatchedOpener>();
    if (!opener->child.start(std::vector<std::string>{Opener(), target}, error)) {
        return ShellOpenResult::failed;
    }
    opener->ended = std::move(ended);
    if (!opener->ended || !WatchUntilEnded(opener)) {
        opener->child.detach();
    }
    return ShellOpenResult::opened;
}
