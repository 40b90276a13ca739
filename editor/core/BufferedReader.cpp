/*
 * Reads a file front to back through one fixed buffer, holding an exclusive lock while it is open.
 * The bytes from position up to end are the unread ones; Fill moves them to the front and tops up
 * the rest. Open starts with Close, so a reader can be reused, and a failed system call leaves its
 * exception in lastError until the next error or Close.
 */
#include "editor/core/BufferedReader.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "editor/core/FileUtilities.h"
#include "platform/ui/Exceptions.h"

BufferedReader::BufferedReader(uint32_t bufferSize) : bufferSize(bufferSize) {}

BufferedReader::BufferedReader(uint32_t bufferSize, const std::filesystem::path& path)
    : bufferSize(bufferSize) {
    Open(path);
}

BufferedReader::~BufferedReader() {
    Close();
}

bool BufferedReader::Open(const std::filesystem::path& path) {
    Close();
    // A failed allocation returns false with lastError null, as Close has just cleared it.
    buffer.reset(new (std::nothrow) uint8_t[bufferSize]);
    if (!buffer) {
        return false;
    }
    int osError = 0;
    file = OpenFileExclusive(path, osError);
    struct stat info {};
    if (file >= 0 && fstat(file, &info) != 0) {
        osError = errno;
        close(file);
        file = -1;
    }
    if (file < 0) {
        buffer.reset();
        keepError(NewFileException(osError, path.string()));
        return false;
    }
    fileLength = static_cast<uint64_t>(info.st_size);
    fileName = path.string();
    return true;
}

void BufferedReader::Fill() {
    if (!buffer || file < 0) {
        return;
    }
    // With a buffer of 100, position 70 and end 100, the 30 unread bytes move to the front and up
    // to 70 new ones follow. The regions may overlap, hence memmove.
    uint32_t unread = end > position ? end - position : 0;
    if (position > 0 && unread > 0) {
        std::memmove(buffer.get(), buffer.get() + position, unread);
    }
    end = unread;
    position = 0;
    uint64_t wanted = bufferSize - unread;
    uint64_t rest = fileLength > bytesRead ? fileLength - bytesRead : 0;
    if (rest < wanted) {
        wanted = rest;
    }
    // read may deliver less than asked, so it is repeated until the buffer is full or the length
    // noted at opening is reached. A count of 0 means the file has become shorter since.
    while (wanted > 0) {
        ssize_t count = read(file, buffer.get() + end, wanted);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            keepError(NewFileException(errno, fileName));
            return;
        }
        if (count == 0) {
            return;
        }
        end += static_cast<uint32_t>(count);
        bytesRead += static_cast<uint64_t>(count);
        wanted -= static_cast<uint64_t>(count);
    }
}

void BufferedReader::Close() {
    buffer.reset();
    if (file >= 0) {
        close(file);
        file = -1;
    }
    // With no buffer there is nothing left to read, whatever end said before.
    end = 0;
    position = 0;
    bytesRead = 0;
    fileName.clear();
    keepError(nullptr);
}

// Takes ownership of the error and deletes the one held before; null just clears it.
void BufferedReader::keepError(CFileException* error) {
    if (lastError != nullptr) {
        lastError->Delete();
    }
    lastError = error;
}
