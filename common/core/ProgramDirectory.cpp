/*
 * Finds the running program's folder through the Linux link /proc/self/exe, independent of the
 * current directory.
 */
#include "common/core/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

std::string GetProgramDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return {};
    }
    std::string folder = program.parent_path().string();
    // A program in the root folder already gives "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}
