/*
 * Hands out the bytes of a drawing in blocks of at most blockSize_, whether they come from a file,
 * from memory or from a stream. Opening a source closes the one before it and sets kind_, by which
 * NextBlock chooses how to read. length_ and handedOut_ together give the remaining count. A file
 * or stream failure is kept as a CFileException cause, and NextBlock then returns empty blocks
 * until another source is set.
 */
#include "editor/import/ImportInput.h"

#include <system_error>

#include "platform/files/InputFile.h"
#include "platform/files/OsError.h"
#include "platform/ui/Exceptions.h"

namespace {

// The exception is made only to translate the error code into a cause. Its cause is copied out
// first, because Delete ends the object.
int32_t causeOf(const std::error_code& error) {
    CFileException* exception = NewFileException(error, {});
    int32_t cause = exception->m_cause;
    exception->Delete();
    return cause;
}

}  // namespace

// A size of 0 becomes 1, since blocks of no bytes would look like the end of the data.
ImportInput::ImportInput(uint32_t blockSize) : blockSize_(blockSize == 0 ? 1 : blockSize) {}

ImportInput::~ImportInput() {
    Close();
}

// buffer_ stays allocated, as its size never changes and the next file or stream can use it again.
void ImportInput::Close() {
    file_.Reset();
    stream_ = nullptr;
    bytes_ = {};
    kind_ = Kind::kNone;
    length_ = kUnknownLength;
    handedOut_ = 0;
    errorCause_ = CFileException::none;
}

bool ImportInput::OpenFile(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (file.IsOpen() && !IsRegularInputFile(file)) {
        // A device or pipe may never end; only plain files are drawings.
        file.Reset();
        error = OsError(EACCES);
    }
    // The length is asked only of an open file, so an error set above reaches the check below. The
    // members are filled after that check: a failed open leaves kind_ at kNone.
    uint64_t length = file.IsOpen() ? InputFileLength(file, error) : 0;
    if (error) {
        errorCause_ = causeOf(error);
        return false;
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(blockSize_);
    }
    file_ = std::move(file);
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
    // The length counts from the current position: a stream standing at 10 with its end at 110 has
    // 100 bytes to give.
    std::istream::pos_type start = stream.tellg();
    if (start != std::istream::pos_type(-1) && stream.seekg(0, std::ios::end)) {
        std::istream::pos_type end = stream.tellg();
        if (end != std::istream::pos_type(-1) && end >= start) {
            length_ = static_cast<uint64_t>(end - start);
        }
    }
    // A failed seek leaves the stream in a failed state, which NextBlock would take for the end.
    // The state is cleared before seeking back to the start.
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
            std::error_code error;
            count = ReadInputFile(file_, buffer_.get(), blockSize_, error);
            if (error) {
                errorCause_ = causeOf(error);
            }
            break;
        }
        case Kind::kStream: {
            if (errorCause_ != CFileException::none || !stream_->good()) {
                return {};
            }
            // A short last read also sets the fail state, so gcount tells what arrived and only
            // bad() counts as an error. With blocks of 65536, a stream of 70000 bytes gives 65536,
            // then 4464, then an empty block.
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
    // A file that grows while it is read can hand out more than length_; the unsigned difference
    // would then wrap to a huge number.
    return length_ > handedOut_ ? length_ - handedOut_ : 0;
}
