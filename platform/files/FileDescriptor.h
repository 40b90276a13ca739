#pragma once

// An open file descriptor with one owner, which closes it when it goes.
#include <string_view>
#include <system_error>

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over fd; -1 (or any negative value) is no descriptor.
    explicit FileDescriptor(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The descriptor for system calls, -1 when none.
    int Get() const { return fd_; }
    // Gives the descriptor up without closing it; the caller owns it then.
    int Release() noexcept;
    // Closes the descriptor now (errors ignored, as in the destructor).
    void Reset() noexcept;
    // Closes the descriptor now and says whether the system accepted the close: a file
    // written through it may report a failed write only here. Closing nothing succeeds.
    bool Close(std::error_code& error) noexcept;
    // Writes all bytes, going on after short writes and interruptions; false at the first
    // failure, with the bytes before it written.
    bool WriteAll(std::string_view bytes, std::error_code& error) const;

private:
    int fd_ = -1;
};
