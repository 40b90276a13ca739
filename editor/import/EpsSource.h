#pragma once

// The bytes the Illustrator scanner reads: a file, bytes in memory or a stream, read block by
// block from any offset.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string_view>

class EpsSource {
public:
    // A length that cannot be told (a stream that cannot seek).
    static constexpr uint64_t kUnknownLength = UINT64_MAX;

    virtual ~EpsSource() = default;

    // Reading goes on at offset; false when the source cannot move there.
    virtual bool Seek(uint64_t offset) = 0;
    // Up to size bytes; 0 at the end or after a read error.
    virtual size_t Read(char* data, size_t size) = 0;
    virtual uint64_t Length() const = 0;

    // A plain file; null when it cannot be opened or is a folder, device, pipe or socket (a
    // device or pipe may never end).
    static std::unique_ptr<EpsSource> OpenFile(const std::filesystem::path& path);
    // The bytes, which must outlive the source.
    static std::unique_ptr<EpsSource> OverBytes(std::string_view bytes);
    // The stream from start on; offsets count from there.
    static std::unique_ptr<EpsSource> OverStream(std::istream& stream, std::streampos start);
};
