#include "platform/files/FileDescriptor.h"

#include <unistd.h>

#include "platform/files/OsError.h"

FileDescriptor::~FileDescriptor() {
    Reset();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Reset();
        fd_ = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() noexcept {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileDescriptor::Reset() noexcept {
    std::error_code ignored;
    Close(ignored);
}

bool FileDescriptor::Close(std::error_code& error) noexcept {
    error.clear();
    if (fd_ < 0) {
        return true;
    }
    // The descriptor is gone whatever close answers (even on EINTR), so it is never closed
    // twice: a second close could hit a descriptor another thread has opened meanwhile.
    int fd = Release();
    if (::close(fd) != 0) {
        error = LastOsError();
        return false;
    }
    return true;
}
