/*
 * Connects standard streams to an open descriptor through a block of memory in each direction.
 * Output collects in the block and reaches the file when the block is full, a piece is too large
 * for it, the stream is synced or the buffer is destroyed; the first failure stops all later
 * writes. Input refills the block by reading ahead, which seeking has to allow for.
 */
#include "platform/files/DescriptorStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/OsError.h"

// At least one byte, so that overflow has room for its character after a flush.
DescriptorOutputBuffer::DescriptorOutputBuffer(const FileDescriptor& file, size_t bufferSize)
    : file_(file), buffer_(std::max<size_t>(bufferSize, 1)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutputBuffer::~DescriptorOutputBuffer() {
    FlushBuffer();
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type ch) {
    if (!FlushBuffer()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

// With 65000 of 65536 bytes used, 536 are free: a piece of 600 first flushes the 65000, then is
// written directly. That order keeps the bytes in sequence. A failure reports 0 even if part of
// the piece reached the file.
std::streamsize DescriptorOutputBuffer::xsputn(const char* data, std::streamsize count) {
    const auto size = static_cast<size_t>(count);
    const auto room = static_cast<size_t>(epptr() - pptr());
    if (size <= room) {
        std::copy(data, data + size, pptr());
        pbump(static_cast<int>(size));
        return count;
    }
    // Large pieces go straight to the file instead of through the buffer.
    if (!FlushBuffer() || !WriteAll(data, size)) {
        return 0;
    }
    return count;
}

int DescriptorOutputBuffer::sync() {
    return FlushBuffer() ? 0 : -1;
}

// The buffer is emptied even when the write fails, so its bytes are dropped, not tried again. With
// nothing buffered it still returns false after an earlier failure, which is how sync keeps
// reporting it.
bool DescriptorOutputBuffer::FlushBuffer() {
    const auto size = static_cast<size_t>(pptr() - pbase());
    const bool written = WriteAll(pbase(), size);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

bool DescriptorOutputBuffer::WriteAll(const char* data, size_t size) {
    if (error_) {
        return false;  // after one failure nothing more reaches the file
    }
    std::error_code error;
    if (!file_.WriteAll(std::string_view(data, size), error)) {
        error_ = error;
        return false;
    }
    return true;
}

// The size is at least 1 because a read of zero bytes would look like the end of the file. The
// empty get area makes the first access call underflow.
DescriptorInputBuffer::DescriptorInputBuffer(int fd, size_t bufferSize)
    : fd_(fd), buffer_(std::max<size_t>(bufferSize, 1)) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

DescriptorInputBuffer::int_type DescriptorInputBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    // End of file and failure both give eof to the stream; only Error() tells them apart.
    if (got <= 0) {
        if (got < 0 && !error_) {
            error_ = LastOsError();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data());
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

DescriptorInputBuffer::pos_type DescriptorInputBuffer::seekoff(off_type offset,
                                                               std::ios_base::seekdir direction,
                                                               std::ios_base::openmode which) {
    if ((which & std::ios_base::in) == 0) {
        return pos_type(off_type(-1));
    }
    // The descriptor stands ahead of the reader by what is still buffered.
    const off_type buffered = egptr() - gptr();
    off_type target = 0;
    if (direction == std::ios_base::cur) {
        const off_t here = ::lseek(fd_, 0, SEEK_CUR);
        if (here < 0) {
            return pos_type(off_type(-1));
        }
        // With the descriptor at 65536 and 65000 bytes unread, the reader stands at 536, so an
        // offset of 10 leads to 546.
        target = here - buffered + offset;
        if (offset == 0) {
            return pos_type(target);  // a question only: keep the buffer
        }
    } else if (direction == std::ios_base::end) {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (end < 0) {
            return pos_type(off_type(-1));
        }
        target = end + offset;
    } else {
        target = offset;
    }
    if (target < 0 || ::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0) {
        return pos_type(off_type(-1));
    }
    // The buffered bytes belong to the old position; dropping them makes the next access read from
    // the target.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
    return pos_type(target);
}

DescriptorInputBuffer::pos_type DescriptorInputBuffer::seekpos(pos_type position,
                                                               std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}
