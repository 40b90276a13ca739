#pragma once

// The header file of a GDC entry. The import takes nothing from it, but an entry whose header
// cannot be read is not read either.
#include <array>
#include <cstdint>
#include <filesystem>

class GdcHeaderFile {
public:
    static constexpr size_t kSize = 80;

    // Opens the file (with the exact spelling first, then ignoring letter case) and reads its
    // first 80 bytes; a shorter file gives what it has.
    explicit GdcHeaderFile(const std::filesystem::path& path);

    bool IsValid() const { return valid_; }
    // The file error cause when the file could not be opened or read.
    int32_t ErrorCause() const { return errorCause_; }
    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

private:
    bool valid_ = false;
    int32_t errorCause_ = 0;
    std::array<uint8_t, kSize> bytes_{};
};
