#include "common/plotter/SpoolSink.h"

#include <errno.h>
#include <unistd.h>

SpoolFileSink::~SpoolFileSink() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool SpoolFileSink::Write(const uint8_t* data, size_t size, int& osError) {
    if (fd_ < 0) {
        osError = EBADF;
        return false;
    }
    while (size > 0) {
        ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            osError = errno;
            return false;
        }
        if (written == 0) {
            // A write that takes nothing and says no error: count it as a full disk rather
            // than loop for ever.
            osError = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SpoolFileSink::Close(int& osError) {
    if (fd_ < 0) {
        return true;
    }
    int fd = fd_;
    fd_ = -1;
    // After close fails the descriptor is gone all the same; trying again could close
    // another file's.
    if (::close(fd) != 0 && errno != EINTR) {
        osError = errno;
        return false;
    }
    return true;
}

bool SpoolMemorySink::Write(const uint8_t* data, size_t size, int& osError) {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
}
