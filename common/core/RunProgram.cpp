#include "common/core/RunProgram.h"

#include <memory>
#include <system_error>

#include "common/core/Messages.h"
#include "platform/process/ChildProcess.h"
#include "platform/shell/ChildWait.h"
#include "resources/common/CommonIds.h"

namespace {

// The child kept from an earlier call, null when none is kept.
std::unique_ptr<ChildProcess>& keptChild() {
    static std::unique_ptr<ChildProcess> child;
    return child;
}

// Starts the child with start (which returns whether it started) under the busy rule, and
// waits for it or keeps it. exitCode, when given, receives a waited child's exit code, else -1.
template <typename Start>
RunProgramResult RunChild(Start start, bool wait, bool keepHandle, int32_t* exitCode = nullptr) {
    if (exitCode != nullptr) {
        *exitCode = -1;
    }
    std::unique_ptr<ChildProcess>& kept = keptChild();
    if (kept) {
        if (kept->isRunning()) {
            MessageBoxId(0, common_ids::kStrProductionBusy);
            return RunProgramResult::busy;
        }
        kept.reset();
    }

    auto child = std::make_unique<ChildProcess>();
    std::error_code notReported;  // a program that cannot start is simply not started
    if (!start(*child, notReported)) {
        return RunProgramResult::notStarted;
    }
    if (wait) {
        // The caller goes on the moment the child ends; meanwhile the windows paint and what
        // is typed into them is dropped.
        const int32_t code = WaitForChildWithWindowsPainted(*child);
        if (exitCode != nullptr) {
            *exitCode = code;
        }
        return RunProgramResult::started;
    }
    if (keepHandle) {
        kept = std::move(child);
    }
    // Otherwise the child is not tracked and blocks nothing.
    return RunProgramResult::started;
}

}  // namespace

// showCommand stays a hint nobody takes: a program started here places and shows its own
// windows.
bool RunProgram(const std::string& commandLine, bool wait, int32_t /*showCommand*/,
                bool keepHandle) {
    return RunChild([&](ChildProcess& child,
                        std::error_code& error) { return child.start(commandLine, error); },
                    wait, keepHandle) == RunProgramResult::started;
}

bool RunProgram(const std::vector<std::string>& arguments, bool wait, int32_t showCommand,
                bool keepHandle, int32_t* exitCode) {
    return RunProgramWithResult(arguments, wait, showCommand, keepHandle, exitCode) ==
           RunProgramResult::started;
}

RunProgramResult RunProgramWithResult(const std::vector<std::string>& arguments, bool wait,
                                      int32_t /*showCommand*/, bool keepHandle, int32_t* exitCode) {
    return RunChild(
        [&](ChildProcess& child, std::error_code& error) {
            return !arguments.empty() && child.start(arguments, error);
        },
        wait, keepHandle, exitCode);
}

RunProgramResult RunProgramInFolder(const std::vector<std::string>& arguments,
                                    const std::filesystem::path& workingFolder, bool wait,
                                    int32_t /*showCommand*/, bool keepHandle, int32_t* exitCode) {
    return RunChild(
        [&](ChildProcess& child, std::error_code& error) {
            child.SetWorkingFolder(workingFolder);
            return !arguments.empty() && child.start(arguments, error);
        },
        wait, keepHandle, exitCode);
}
