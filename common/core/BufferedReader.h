#pragma once

// A buffered binary reader whose users take the bytes straight from its buffer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/FileDescriptor.h"

class CFileException;

// The next byte is buffer[position] while position < end; when position + 1 > end the
// user calls Fill, and when that adds nothing the data has ended.
class BufferedReader {
public:
    explicit BufferedReader(uint32_t bufferSize);
    BufferedReader(uint32_t bufferSize, const std::filesystem::path& path);
    ~BufferedReader();
    BufferedReader(const BufferedReader&) = delete;
    BufferedReader& operator=(const BufferedReader&) = delete;

    // Opens the file for reading with exclusive access. False when the buffer cannot be
    // had (lastError stays null) or the file cannot be opened (lastError tells why).
    bool Open(const std::filesystem::path& path);
    // Keeps the unread bytes, moved to the start of the buffer, and reads behind them.
    // A read error is kept in lastError; the buffer then holds just the unread bytes.
    void Fill();
    // Frees the buffer, closes the file and forgets the last error.
    void Close();

    CFileException* lastError = nullptr;  // owned
    FileDescriptor file;                  // the open file; closed when none
    std::unique_ptr<uint8_t[]> buffer;
    uint32_t bufferSize = 0;
    uint32_t end = 0;       // valid bytes in buffer
    uint32_t position = 0;  // next unread byte
    uint64_t bytesRead = 0;
    uint64_t fileLength = 0;

private:
    void keepError(CFileException* error);

    std::string fileName;  // for the errors of later reads
};
