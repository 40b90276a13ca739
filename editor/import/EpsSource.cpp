/*
 * Gives the scanner one way to read blocks from a regular file, from bytes in memory or from a
 * stream. The factory functions at the end choose the class, and the scanner then moves with Seek
 * and calls Read until it returns 0. Offsets count from the start of the source, which for a
 * stream is the position given at its creation.
 */
#include "editor/import/EpsSource.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/files/FileDescriptor.h"
#include "platform/files/InputFile.h"

namespace {

// Error codes are dropped, so callers see only false or a count. The length is the one measured at
// opening and does not follow later growth.
class FileSource : public EpsSource {
public:
    FileSource(FileDescriptor file, uint64_t length) : file_(std::move(file)), length_(length) {}

    bool Seek(uint64_t offset) override {
        std::error_code error;
        return SeekInputFile(file_, offset, error);
    }
    size_t Read(char* data, size_t size) override {
        std::error_code error;
        return ReadInputFile(file_, data, size, error);
    }
    uint64_t Length() const override { return length_; }

private:
    FileDescriptor file_;
    uint64_t length_;
};

class BytesSource : public EpsSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}

    bool Seek(uint64_t offset) override {
        // Clamped so that the subtraction in Read cannot wrap; with 100 bytes, a move to 500
        // succeeds and the next Read returns 0.
        position_ = std::min<uint64_t>(offset, bytes_.size());
        return true;
    }
    size_t Read(char* data, size_t size) override {
        size_t count = std::min<size_t>(size, bytes_.size() - position_);
        std::memcpy(data, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    uint64_t Length() const override { return bytes_.size(); }

private:
    std::string_view bytes_;
    size_t position_ = 0;
};

class StreamSource : public EpsSource {
public:
    // Measures the length by a trip to the end and back. The flags are cleared around it because a
    // failed move would block later reads.
    StreamSource(std::istream& stream, std::istream::pos_type start)
        : stream_(stream), start_(start) {
        stream_.clear();
        if (start_ != std::istream::pos_type(-1) && stream_.seekg(0, std::ios::end)) {
            std::istream::pos_type end = stream_.tellg();
            if (end != std::istream::pos_type(-1) && end >= start_) {
                length_ = static_cast<uint64_t>(end - start_);
            }
        }
        stream_.clear();
        if (start_ != std::istream::pos_type(-1)) {
            stream_.seekg(start_);
        }
    }

    bool Seek(uint64_t offset) override {
        if (start_ == std::istream::pos_type(-1)) {
            return false;
        }
        // A read that met the end leaves the fail bit set, and seekg would then refuse to move.
        stream_.clear();
        return static_cast<bool>(stream_.seekg(
            start_ + static_cast<std::streamoff>(std::min<uint64_t>(offset, INT64_MAX))));
    }
    size_t Read(char* data, size_t size) override {
        if (!stream_.good()) {
            return 0;
        }
        stream_.read(data, static_cast<std::streamsize>(size));
        // Counts the bytes of a short last block too; the next Read finds the stream no longer
        // good and returns 0.
        return static_cast<size_t>(stream_.gcount());
    }
    uint64_t Length() const override { return length_; }

private:
    std::istream& stream_;
    std::istream::pos_type start_;
    uint64_t length_ = kUnknownLength;
};

}  // namespace

std::unique_ptr<EpsSource> EpsSource::OpenFile(const std::filesystem::path& path) {
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    // Asked of the opened descriptor, not the path, so the answer concerns the very file that is
    // read.
    if (!file.IsOpen() || !IsRegularInputFile(file)) {
        return nullptr;
    }
    uint64_t length = InputFileLength(file, error);
    if (error) {
        return nullptr;
    }
    return std::make_unique<FileSource>(std::move(file), length);
}

std::unique_ptr<EpsSource> EpsSource::OverBytes(std::string_view bytes) {
    return std::make_unique<BytesSource>(bytes);
}

std::unique_ptr<EpsSource> EpsSource::OverStream(std::istream& stream, std::streampos start) {
    return std::make_unique<StreamSource>(stream, start);
}
