/*
 * Searches the entries of PATH from left to right and returns the first match.
 */
#include "platform/process/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    // Folders usually pass the X_OK test too, so the plain file test is needed.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path FindProgramInPath(const std::string& name) {
    const char* searchPath = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || searchPath == nullptr) {
        return {};
    }
    std::string_view rest = searchPath;
    while (true) {
        size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        std::filesystem::path candidate =
            folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
        if (IsExecutableFile(candidate)) {
            if (!folder.empty()) {
                return candidate;
            }
            // For an empty entry the candidate is the bare name, so the current folder is put in
            // front; if that folder cannot be read, the bare name is returned.
            std::error_code error;
            std::filesystem::path current = std::filesystem::current_path(error);
            return error ? candidate : current / name;
        }
        // The last entry has no colon after it and has been tested by now.
        if (colon == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(colon + 1);
    }
}
