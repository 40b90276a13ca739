/*
 * Reads a file block by block into one buffer, from which the user takes bytes directly by
 * advancing position. Fill does nothing until Open has succeeded; after that it slides the unread
 * rest to the front and tops the buffer up. File errors are not thrown but held in lastError until
 * a later error or Close replaces them.
 */
#include "common/core/BufferedReader.h"

#include <cstring>
#include <new>
#include <system_error>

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
    std::error_code error;
    file = OpenInputFile(path, true, error);
    if (file.IsOpen()) {
        fileLength = InputFileLength(file, error);
        if (error) {
            // Fill limits its reads by the length, so a file whose length cannot be had is treated
            // as not opened and takes the failure path below.
            file.Reset();
        }
    }
    if (!file.IsOpen()) {
        buffer.reset();
        keepError(NewFileException(error, path.string()));
        return false;
    }
    fileName = path.string();
    return true;
}

void BufferedReader::Fill() {
    if (!buffer || !file.IsOpen()) {
        return;
    }
    uint32_t unread = end > position ? end - position : 0;
    if (position > 0 && unread > 0) {
        std::memmove(buffer.get(), buffer.get() + position, unread);
    }
    end = unread;
    position = 0;
    // With bufferSize 8, position 6 and end 8, two bytes were moved and six are wanted; if the
    // file has three left, end becomes 5.
    uint64_t wanted = bufferSize - unread;
    uint64_t rest = fileLength > bytesRead ? fileLength - bytesRead : 0;
    if (rest < wanted) {
        wanted = rest;
    }
    std::error_code error;
    size_t count = ReadInputFile(file, buffer.get() + end, static_cast<size_t>(wanted), error);
    // Bytes read before an error are kept; the error is kept for the caller.
    end += static_cast<uint32_t>(count);
    bytesRead += count;
    if (error) {
        keepError(NewFileException(error, fileName));
    }
}

void BufferedReader::Close() {
    buffer.reset();
    file.Reset();
    // With no buffer there is nothing left to read, whatever end said before.
    end = 0;
    position = 0;
    bytesRead = 0;
    fileName.clear();
    keepError(nullptr);
}

void BufferedReader::keepError(CFileException* error) {
    // The earlier exception is owned, so it is deleted before its pointer is overwritten.
    if (lastError != nullptr) {
        lastError->Delete();
    }
    lastError = error;
}
