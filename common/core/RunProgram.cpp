#include "common/core/RunProgram.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "common/core/Messages.h"
#include "platform/process/ChildProcess.h"
#include "platform/process/CommandLine.h"
#include "resources/common/CommonIds.h"

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(500);

// The child kept from an earlier call, null when none is kept.
std::unique_ptr<ChildProcess>& keptChild() {
    static std::unique_ptr<ChildProcess> child;
    return child;
}

}  // namespace

// showCommand stays a hint nobody takes: a program started here places and shows its own
// windows.
bool RunProgram(const std::string& commandLine, bool wait, int32_t showCommand, bool keepHandle) {
    return RunProgram(SplitCommandLine(commandLine), wait, showCommand, keepHandle);
}

bool RunProgram(const std::vector<std::string>& arguments, bool wait, int32_t /*showCommand*/,
                bool keepHandle, int32_t* exitCode) {
    if (exitCode != nullptr) {
        *exitCode = -1;
    }
    std::unique_ptr<ChildProcess>& kept = keptChild();
    if (kept) {
        if (kept->isRunning()) {
            MessageBoxId(0, common_ids::kStrProductionBusy);
            return false;
        }
        kept.reset();
    }

    auto child = std::make_unique<ChildProcess>();
    std::error_code notReported;  // a program that cannot start is simply not started
    if (!child->start(arguments, notReported)) {
        return false;
    }
    if (wait) {
        // A plain sleep: the windows are not serviced until the child has ended.
        while (child->isRunning()) {
            std::this_thread::sleep_for(pollInterval);
        }
        if (exitCode != nullptr) {
            *exitCode = child->exitCode();
        }
        return true;
    }
    if (keepHandle) {
        kept = std::move(child);
    }
    // Otherwise the child is not tracked and blocks nothing.
    return true;
}
