#pragma once

// Where an importer's bytes come from: a plain file read block by block, bytes in memory, or a
// stream. A drawing is never read into memory whole, so a huge file costs one block of memory.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string_view>

#include "platform/files/FileDescriptor.h"

class ImportInput {
public:
    static constexpr uint32_t kDefaultBlockSize = 64 * 1024;
    // A remaining-byte count that cannot be told (a stream that cannot seek).
    static constexpr uint64_t kUnknownLength = UINT64_MAX;

    explicit ImportInput(uint32_t blockSize = kDefaultBlockSize);
    ~ImportInput();
    ImportInput(const ImportInput&) = delete;
    ImportInput& operator=(const ImportInput&) = delete;

    // Opens a plain file for reading. False when it cannot be opened or is a folder, device,
    // pipe or socket; ErrorCause then tells why.
    bool OpenFile(const std::filesystem::path& path);
    // Reads the bytes, which must outlive the reading.
    void SetBytes(std::string_view bytes);
    // Reads the stream from where it stands.
    void SetStream(std::istream& stream);

    // The next block of bytes; empty at the end of the data or after a read error. The view
    // is valid until the next call.
    std::string_view NextBlock();

    // The file error cause (CFileException::Cause) of a failed open or read; none when there
    // was no error.
    int32_t ErrorCause() const { return errorCause_; }
    // The bytes not yet handed out by NextBlock, kUnknownLength when the source cannot tell.
    uint64_t Remaining() const;

private:
    enum class Kind { kNone, kFile, kBytes, kStream };

    void Close();

    Kind kind_ = Kind::kNone;
    uint32_t blockSize_;
    std::unique_ptr<char[]> buffer_;
    FileDescriptor file_;
    std::istream* stream_ = nullptr;
    std::string_view bytes_;
    uint64_t length_ = kUnknownLength;
    uint64_t handedOut_ = 0;
    int32_t errorCause_ = 0;
};
