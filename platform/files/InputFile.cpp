#include "platform/files/InputFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openWithoutWaiting(const std::filesystem::path& path, int& osError) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        osError = errno;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        osError = errno;
    } else if (S_ISDIR(info.st_mode)) {
        osError = EISDIR;
    } else {
        // Reads block again as usual; only the open had to be spared the wait.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    close(fd);
    return -1;
}

}  // namespace

int OpenInputFile(const std::filesystem::path& path, bool exclusive, int& osError) {
    int fd = openWithoutWaiting(path, osError);
    if (fd < 0 || !exclusive) {
        return fd;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        osError = errno;
        close(fd);
        return -1;
    }
    return fd;
}

size_t ReadInputFile(int fd, void* data, size_t size, int& osError) {
    osError = 0;
    size_t done = 0;
    while (done < size) {
        ssize_t count = read(fd, static_cast<char*>(data) + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            osError = errno;
            break;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<size_t>(count);
    }
    return done;
}

bool InputFileLength(int fd, uint64_t& length, int& osError) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        osError = errno;
        return false;
    }
    length = static_cast<uint64_t>(info.st_size);
    return true;
}

bool IsRegularInputFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

void CloseInputFile(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}
