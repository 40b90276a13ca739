#include "platform/shell/ShellOpen.h"

#include "platform/process/ChildProcess.h"

namespace {

// xdg-open's exit code when no program handles the file type.
constexpr int32_t kNoApplicationFound = 3;

std::string& Opener() {
    static std::string program = "xdg-open";
    return program;
}

}  // namespace

void SetShellOpener(const std::string& program) {
    Opener() = program.empty() ? std::string("xdg-open") : program;
}

ShellOpenResult OpenWithDefaultProgram(const std::string& target, std::error_code& error) {
    error.clear();
    ChildProcess child;
    if (!child.start(std::vector<std::string>{Opener(), target}, error)) {
        return ShellOpenResult::failed;
    }
    const int32_t code = child.wait();
    if (code == 0) {
        return ShellOpenResult::opened;
    }
    return code == kNoApplicationFound ? ShellOpenResult::noAssociation : ShellOpenResult::failed;
}
