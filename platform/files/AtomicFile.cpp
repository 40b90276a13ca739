#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/files/FileDescriptor.h"
#include "platform/files/OsError.h"

namespace fs = std::filesystem;

namespace {

// The file that must be replaced: the end of a chain of symbolic links, so that replacing it
// does not turn the link into a plain file.
fs::path resolveLinks(const fs::path& target) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(target, ignored))) {
        fs::path resolved = fs::weakly_canonical(target, ignored);
        if (!ignored) {
            return resolved;
        }
    }
    return target;
}

// A file that nobody may write to is read-only: it is never replaced, whoever runs the
// program (the permission check alone would let the superuser through).
bool isReadOnly(const fs::path& target) {
    struct stat existing {};
    return ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
           (existing.st_mode & 0222) == 0;
}

// Creates a fresh temporary file beside the target and returns its descriptor and path.
FileDescriptor createTemporary(const fs::path& target, fs::path& temporary,
                               std::error_code& error) {
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + target.filename().string() + ".tmp" + std::to_string(getpid()) +
                              "." + std::to_string(counter++));
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            return file;
        }
        if (errno != EEXIST) {
            error = LastOsError();
            return file;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

// The new file takes over the permission bits of the one it replaces.
bool keepPermissions(const FileDescriptor& file, const fs::path& target, std::error_code& error) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        return true;  // nothing to replace yet
    }
    if (::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
        error = LastOsError();
        return false;
    }
    return true;
}

void syncFolder(const fs::path& target) {
    fs::path folder = target.parent_path();
    FileDescriptor file(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (file.IsOpen()) {
        ::fsync(file.Get());  // best effort: the rename itself is already done
    }
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::error_code& error) {
    error.clear();
    const fs::path destination = resolveLinks(target);
    if (isReadOnly(destination)) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    fs::path temporary;
    FileDescriptor file = createTemporary(destination, temporary, error);
    if (!file.IsOpen()) {
        return false;
    }
    bool written = file.WriteAll(bytes, error) && keepPermissions(file, destination, error);
    if (written && ::fsync(file.Get()) != 0) {
        error = LastOsError();
        written = false;
    }
    std::error_code closeError;
    if (!file.Close(closeError) && written) {
        error = closeError;
        written = false;
    }
    if (written && ::rename(temporary.c_str(), destination.c_str()) != 0) {
        error = LastOsError();
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(destination);
    return true;
}
