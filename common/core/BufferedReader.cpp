#include "common/core/BufferedReader.h"

#include <cstring>
#include <new>

#include "common/core/FileUtilities.h"
#include "platform/files/InputFile.h"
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
    buffer.reset(new (std::nothrow) uint8_t[bufferSize]);
    if (!buffer) {
        return false;
    }
    int osError = 0;
    file = OpenInputFile(path, true, osError);
    if (file >= 0 && !InputFileLength(file, fileLength, osError)) {
        CloseInputFile(file);
        file = -1;
    }
    if (file < 0) {
        buffer.reset();
        keepError(NewFileException(osError, path.string()));
        return false;
    }
    fileName = path.string();
    return true;
}

void BufferedReader::Fill() {
    if (!buffer || file < 0) {
        return;
    }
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
    int osError = 0;
    size_t count = ReadInputFile(file, buffer.get() + end, static_cast<size_t>(wanted), osError);
    // Bytes read before an error are kept; the error is kept for the caller.
    end += static_cast<uint32_t>(count);
    bytesRead += count;
    if (osError != 0) {
        keepError(NewFileException(osError, fileName));
    }
}

void BufferedReader::Close() {
    buffer.reset();
    CloseInputFile(file);
    file = -1;
    // With no buffer there is nothing left to read, whatever end said before.
    end = 0;
    position = 0;
    bytesRead = 0;
    fileName.clear();
    keepError(nullptr);
}

void BufferedReader::keepError(CFileException* error) {
    if (lastError != nullptr) {
        lastError->Delete();
    }
    lastError = error;
}
