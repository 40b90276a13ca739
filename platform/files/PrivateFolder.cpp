/*
 * Chooses the per-user folder from the environment and creates or checks it on request.
 * PrivateRuntimeFolder only builds a path; EnsurePrivateFolder takes any path and applies the same
 * checks to a folder it has just made as to one that was already there.
 */
#include "platform/files/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// An empty variable counts as unset, so the next choice is tried.
std::filesystem::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value)
                                              : std::filesystem::path();
}

}  // namespace

std::filesystem::path PrivateRuntimeFolder() {
    std::filesystem::path runtime = FromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        return runtime / "velto";
    }
    std::filesystem::path cache = FromEnvironment("XDG_CACHE_HOME");
    if (cache.empty()) {
        cache = FromEnvironment("HOME") / ".cache";
    }
    return cache / "velto";
}

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    if (folder.has_parent_path()) {
        std::error_code ignored;
        // A failure here needs no report of its own, since mkdir then fails for want of the parent
        // and gives the reason.
        std::filesystem::create_directories(folder.parent_path(), ignored);
    }
    // An existing name is no error yet: the checks below decide whether it is acceptable.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error.assign(errno, std::generic_category());
        return false;
    }
    // lstat: a link is refused even when it leads to a good folder, since whoever placed it
    // chooses where the texts go.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    // The effective user is compared because files the process creates belong to it. Either write
    // bit, group or others, is enough to refuse the folder.
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    return true;
}
