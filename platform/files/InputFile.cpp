/*
 * Opens files without blocking, checks what was opened, and reads, seeks and measures through the
 * descriptor. Both open functions go through OpenWithoutWaiting, which tests the open descriptor
 * and not the path, so the object checked is the one used later. Each call taking an error code
 * clears it first, so a stale error is not mistaken for a new one.
 */
#include "platform/files/InputFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/OsError.h"

namespace {

FileDescriptor OpenWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode,
                                  bool regularOnly, std::error_code& error) {
    // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal of the process.
    FileDescriptor file(::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode));
    if (!file.IsOpen()) {
        error = LastOsError();
        return file;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = LastOsError();
    } else if (S_ISDIR(info.st_mode)) {
        error = OsError(EISDIR);
    } else if (regularOnly && !S_ISREG(info.st_mode)) {
        error = OsError(EINVAL);
    } else {
        // Reads block again as usual; only the open had to be spared the wait.
        ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
        return file;
    }
    // Returning an empty descriptor lets file close the refused object; error was filled earlier,
    // so the close cannot disturb it.
    return {};
}

}  // namespace

FileDescriptor OpenInputFile(const std::filesystem::path& path, bool exclusive,
                             std::error_code& error) {
    error.clear();
    FileDescriptor file = OpenWithoutWaiting(path, O_RDONLY, 0, false, error);
    if (!file.IsOpen() || !exclusive) {
        return file;
    }
    // LOCK_NB makes a held lock fail at once. The lock belongs to the open file, so returning the
    // descriptor passes it on to the caller.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        error = LastOsError();
        return {};
    }
    return file;
}

FileDescriptor OpenRegularFile(const std::filesystem::path& path, int flags, std::error_code& error,
                               mode_t mode) {
    error.clear();
    return OpenWithoutWaiting(path, flags, mode, true, error);
}

size_t ReadInputFile(const FileDescriptor& file, void* data, size_t size, std::error_code& error) {
    error.clear();
    size_t done = 0;
    while (done < size) {
        // Each pass continues after the bytes already stored, since one read may return fewer than
        // asked before the end, for example from a pipe.
        ssize_t count = ::read(file.Get(), static_cast<char*>(data) + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = LastOsError();
            break;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<size_t>(count);
    }
    return done;
}

bool SeekInputFile(const FileDescriptor& file, uint64_t offset, std::error_code& error) {
    error.clear();
    // A larger offset would turn negative in the cast to the signed off_t.
    if (offset > static_cast<uint64_t>(INT64_MAX)) {
        error = OsError(EINVAL);
        return false;
    }
    if (::lseek(file.Get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        error = LastOsError();
        return false;
    }
    return true;
}

uint64_t InputFileLength(const FileDescriptor& file, std::error_code& error) {
    error.clear();
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = LastOsError();
        return 0;
    }
    return static_cast<uint64_t>(info.st_size);
}

// A failed fstat also answers false.
bool IsRegularInputFile(const FileDescriptor& file) {
    struct stat info {};
    return ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
}
