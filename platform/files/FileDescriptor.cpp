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

bool FileDescriptor::WriteAll(std::string_view bytes, std::error_code& error) const {
    error.clear();
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = LastOsError();
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
