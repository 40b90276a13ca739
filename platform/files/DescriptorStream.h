#pragma once

// Standard stream buffers over an open file descriptor, for files that must be opened with
// flags the standard streams do not offer (no link following, exclusive creation, a private
// folder's descriptor). The buffer never owns the descriptor: its owner closes it.
#include <cstddef>
#include <streambuf>
#include <system_error>
#include <vector>

#include "platform/files/FileDescriptor.h"

// Writes through a buffer of its own; a failed write makes the stream bad and is kept in
// Error(), so a caller can tell a full disk from other failures. The file must outlive it.
class DescriptorOutputBuffer : public std::streambuf {
public:
    explicit DescriptorOutputBuffer(const FileDescriptor& file, size_t bufferSize = 64 * 1024);
    // Writes what is still buffered; a failure here is lost (call pubsync first to see it).
    ~DescriptorOutputBuffer() override;
    DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
    DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

    // The first write that failed, clear while none did.
    const std::error_code& Error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool FlushBuffer();
    bool WriteAll(const char* data, size_t size);

    const FileDescriptor& file_;
    std::vector<char> buffer_;
    std::error_code error_;
};

// Reads through a buffer of its own and can seek, so a reader can measure what is left.
class DescriptorInputBuffer : public std::streambuf {
public:
    explicit DescriptorInputBuffer(int fd, size_t bufferSize = 64 * 1024);
    DescriptorInputBuffer(const DescriptorInputBuffer&) = delete;
    DescriptorInputBuffer& operator=(const DescriptorInputBuffer&) = delete;

    // The first read that failed, clear while none did (the end of the file is no failure).
    const std::error_code& Error() const { return error_; }

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    int fd_;
    std::vector<char> buffer_;
    std::error_code error_;
};
