#include "editor/import/ImportInput.h"

#include <errno.h>

#include "common/core/FileUtilities.h"
#include "platform/files/InputFile.h"
#include "platform/ui/Exceptions.h"

namespace {

int32_t causeOf(int osError) {
    CFileException* error = NewFileException(osError, {});
    int32_t cause = error->m_cause;
    error->Delete();
    return cause;
}

}  // namespace

ImportInput::ImportInput(uint32_t blockSize) : blockSize_(blockSize == 0 ? 1 : blockSize) {}

ImportInput::~ImportInput() {
    Close();
}

void ImportInput::Close() {
    CloseInputFile(file_);
    file_ = -1;
    stream_ = nullptr;
    bytes_ = {};
    kind_ = Kind::kNone;
    length_ = kUnknownLength;
    handedOut_ = 0;
    errorCause_ = CFileException::none;
}

bool ImportInput::OpenFile(const std::filesystem::path& path) {
    Close();
    int osError = 0;
    int fd = OpenInputFile(path, false, osError);
    if (fd >= 0 && !IsRegularInputFile(fd)) {
        // A device or pipe may never end; only plain files are drawings.
        CloseInputFile(fd);
        fd = -1;
        osError = EACCES;
    }
    uint64_t length = 0;
    if (fd >= 0 && !InputFileLength(fd, length, osError)) {
        CloseInputFile(fd);
        fd = -1;
    }
    if (fd < 0) {
        errorCause_ = causeOf(osError);
        return false;
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(blockSize_);
    }
    file_ = fd;
    length_ = length;
    kind_ = Kind::kFile;
    return true;
}

void ImportInput::SetBytes(std::string_view bytes) {
    Close();
    bytes_ = bytes;
    length_ = bytes.size();
    kind_ = Kind::kBytes;
}

void ImportInput::SetStream(std::istream& stream) {
    Close();
    stream_ = &stream;
    kind_ = Kind::kStream;
    std::istream::pos_type start = stream.tellg();
    if (start != std::istream::pos_type(-1) && stream.seekg(0, std::ios::end)) {
        std::istream::pos_type end = stream.tellg();
        if (end != std::istream::pos_type(-1) && end >= start) {
            length_ = static_cast<uint64_t>(end - start);
        }
    }
    stream.clear();
    if (start != std::istream::pos_type(-1)) {
        stream.seekg(start);
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(blockSize_);
    }
}

std::string_view ImportInput::NextBlock() {
    size_t count = 0;
    switch (kind_) {
        case Kind::kNone:
            return {};
        case Kind::kBytes: {
            // Memory needs no copying: the rest is one block, cut to the block size so that
            // a reader sees the same block boundaries whatever the source.
            std::string_view rest = bytes_.substr(handedOut_);
            std::string_view block = rest.substr(0, blockSize_);
            handedOut_ += block.size();
            return block;
        }
        case Kind::kFile: {
            if (errorCause_ != CFileException::none) {
                return {};
            }
            int osError = 0;
            count = ReadInputFile(file_, buffer_.get(), blockSize_, osError);
            if (osError != 0) {
                errorCause_ = causeOf(osError);
            }
            break;
        }
        case Kind::kStream: {
            if (errorCause_ != CFileException::none || !stream_->good()) {
                return {};
            }
            stream_->read(buffer_.get(), blockSize_);
            count = static_cast<size_t>(stream_->gcount());
            if (stream_->bad()) {
                errorCause_ = CFileException::hardIO;
            }
            break;
        }
    }
    handedOut_ += count;
    return std::string_view(buffer_.get(), count);
}

uint64_t ImportInput::Remaining() const {
    if (length_ == kUnknownLength) {
        return kUnknownLength;
    }
    return length_ > handedOut_ ? length_ - handedOut_ : 0;
}
