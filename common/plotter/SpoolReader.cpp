/*
 * Reads a production job from a file, from memory or from a stream, and hands it out record by
 * record in decoded form. The three open calls end in Start, which finds the length and checks the
 * magic; after that ReadRecord takes a head and ReadPayload checks and decodes what follows. Bytes
 * come through a window, which is the whole input when it lies in memory and otherwise a buffer
 * that Refill loads piece by piece. A read error is kept in osError_, which separates a failing
 * device from a file that is too short. A record that fails is reported with its offset, and the
 * reader tries to go back to its head.
 */
#include "common/plotter/SpoolReader.h"

#include <errno.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <istream>
#include <utility>

#include "platform/files/InputFile.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// Put together byte by byte, so neither the host's byte order nor the alignment of the address
// matters. The bytes 01 00 0A 00 give 0x000A0001, the key of record 10/1.
inline uint32_t Get32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

inline int32_t GetInt32(const uint8_t* at) {
    return static_cast<int32_t>(Get32(at));
}

// The low word comes first. Any bit pattern passes, infinities and NaN included, so the callers
// test the value themselves.
inline double GetDouble(const uint8_t* at) {
    return std::bit_cast<double>(static_cast<uint64_t>(Get32(at)) |
                                 static_cast<uint64_t>(Get32(at + 4)) << 32);
}

std::string RecordName(uint16_t type, uint16_t item) {
    return "record " + std::to_string(type) + "/" + std::to_string(item);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Where the bytes come from.
class SpoolReader::Input {
public:
    // Virtual because the reader deletes its input through this base class.
    virtual ~Input() = default;
    // The whole input when it is in memory, else none.
    virtual std::string_view Memory() const { return {}; }
    // Up to size bytes at the current position; fewer only at the end or on an error (which
    // sets osError).
    virtual size_t Read(uint8_t* data, size_t size, int& osError) = 0;
    virtual bool Seek(uint64_t offset, int& osError) = 0;
    virtual bool Length(uint64_t& length, int& osError) = 0;
};

namespace {

// The reader uses the whole view as its window and has no buffer, so Read and Seek have nothing to
// do here. The bytes are not copied: they must stay in place while the job is open.
class MemoryInput : public SpoolReader::Input {
public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
    std::string_view Memory() const override { return bytes_; }
    size_t Read(uint8_t*, size_t, int&) override { return 0; }
    bool Seek(uint64_t, int&) override { return true; }
    bool Length(uint64_t& length, int&) override {
        length = bytes_.size();
        return true;
    }

private:
    std::string_view bytes_;
};

class FileInput : public SpoolReader::Input {
public:
    explicit FileInput(FileDescriptor file) : file_(std::move(file)) {}
    size_t Read(uint8_t* data, size_t size, int& osError) override {
        std::error_code error;
        size_t got = ReadInputFile(file_, data, size, error);
        osError = error.value();
        return got;
    }
    bool Seek(uint64_t offset, int& osError) override {
        std::error_code error;
        bool done = SeekInputFile(file_, offset, error);
        osError = error.value();
        return done;
    }
    bool Length(uint64_t& length, int& osError) override {
        std::error_code error;
        length = InputFileLength(file_, error);
        osError = error.value();
        return !error;
    }

private:
    FileDescriptor file_;
};

// The stream is borrowed and must outlive the open job.
class StreamInput : public SpoolReader::Input {
public:
    explicit StreamInput(std::istream& stream) : stream_(stream) {}
    size_t Read(uint8_t* data, size_t size, int& osError) override {
        stream_.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(size));
        size_t got = static_cast<size_t>(stream_.gcount());
        // A short read at the plain end sets the stream's fail bit too, so only the bad bit counts
        // as an error.
        if (got < size && stream_.bad()) {
            osError = EIO;
        }
        return got;
    }
    bool Seek(uint64_t offset, int& osError) override {
        // A read that met the end leaves the fail bit set, and seekg would then do nothing.
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
        if (!stream_) {
            osError = ESPIPE;
            return false;
        }
        return true;
    }
    bool Length(uint64_t& length, int& osError) override {
        stream_.clear();
        std::streampos start = stream_.tellg();
        stream_.seekg(0, std::ios::end);
        std::streampos end = stream_.tellg();
        // Back to where the stream stood, because Start reads the magic from there next.
        stream_.seekg(start);
        // tellg gives -1 on a stream that cannot be positioned, such as a pipe; such a stream is
        // refused.
        if (start < 0 || end < 0 || !stream_) {
            osError = ESPIPE;
            return false;
        }
        length = static_cast<uint64_t>(end - start);
        return true;
    }

private:
    std::istream& stream_;
};

}  // namespace

SpoolReader::SpoolReader() = default;
// Defined here because destroying the input needs the complete Input class, which the header does
// not have.
SpoolReader::~SpoolReader() = default;

// Also run at the start of each open call, so nothing of an earlier job, its read error included,
// carries over to the next.
void SpoolReader::Close() {
    input_.reset();
    buffer_.clear();
    buffer_.shrink_to_fit();
    window_ = nullptr;
    windowSize_ = 0;
    cursor_ = 0;
    windowStart_ = 0;
    length_ = 0;
    osError_ = 0;
}

SpoolReadStatus SpoolReader::Failure(SpoolReadCode code, uint64_t offset, std::string text) const {
    SpoolReadStatus status;
    status.code = code;
    status.offset = offset;
    status.text = std::move(text);
    // The system error goes along with ioError alone; a damaged or short file reports 0.
    status.osError = code == SpoolReadCode::ioError ? osError_ : 0;
    return status;
}

// Take returns a bare false, and osError_ tells why: set, the read failed; zero, the bytes ran
// out.
SpoolReadStatus SpoolReader::ShortOrFailed(uint64_t offset, const char* what) const {
    if (osError_ != 0) {
        return Failure(SpoolReadCode::ioError, offset,
                       std::string("read error in ") + what + ": " + std::strerror(osError_));
    }
    return Failure(SpoolReadCode::cutShort, offset, std::string("the file ends inside ") + what);
}

SpoolReadStatus SpoolReader::Open(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!file.IsOpen()) {
        // A failed open that names no reason still has to carry a nonzero error, so EIO stands in.
        osError_ = error.value() != 0 ? error.value() : EIO;
        return Failure(SpoolReadCode::ioError, 0,
                       "cannot open " + path.string() + ": " + error.message());
    }
    return Start(std::make_unique<FileInput>(std::move(file)));
}

SpoolReadStatus SpoolReader::OpenBytes(std::string_view bytes) {
    Close();
    return Start(std::make_unique<MemoryInput>(bytes));
}

SpoolReadStatus SpoolReader::OpenStream(std::istream& stream) {
    Close();
    return Start(std::make_unique<StreamInput>(stream));
}

// The length is found first because the choice of window, Seek and the length checks of the
// payloads all depend on it.
SpoolReadStatus SpoolReader::Start(std::unique_ptr<Input> input) {
    input_ = std::move(input);
    int osError = 0;
    if (!input_->Length(length_, osError)) {
        osError_ = osError;
        // The status is built before Close, which sets osError_ back to 0.
        SpoolReadStatus status =
            Failure(SpoolReadCode::ioError, 0, "cannot tell the length of the job");
        Close();
        return status;
    }
    std::string_view memory = input_->Memory();
    // An empty input takes this branch whatever its source: it gets no buffer, so the first Take
    // fails and the job is reported as shorter than the magic.
    if (!memory.empty() || length_ == 0) {
        window_ = reinterpret_cast<const uint8_t*>(memory.data());
        windowSize_ = memory.size();
    } else {
        buffer_.resize(kBufferSize);
    }
    char magic[kSpoolMagicSize];
    if (!Take(magic, kSpoolMagicSize)) {
        if (osError_ != 0) {
            return ShortOrFailed(0, "the magic");
        }
        return Failure(SpoolReadCode::notSpoolFile, 0, "shorter than the magic");
    }
    if (std::string_view(magic, kSpoolMagicSize) != kSpoolMagic) {
        return Failure(SpoolReadCode::notSpoolFile, 0, "the magic is wrong");
    }
    return {};
}

// windowStart_ is the offset of the window's first byte. For memory it stays 0; with a buffer that
// starts at 65536 and the cursor at 100 the position is 65636.
uint64_t SpoolReader::Position() const {
    return windowStart_ + cursor_;
}

// The end itself is a valid target; ReadRecord then reports a missing end record.
bool SpoolReader::Seek(uint64_t offset) {
    if (input_ == nullptr || offset > length_) {
        return false;
    }
    if (input_->Memory().data() != nullptr || buffer_.empty()) {
        cursor_ = static_cast<size_t>(offset);
        return true;
    }
    // Within the loaded bytes moving the cursor is enough. The end of the window counts too, since
    // the next Refill continues exactly there.
    if (offset >= windowStart_ && offset <= windowStart_ + windowSize_) {
        cursor_ = static_cast<size_t>(offset - windowStart_);
        return true;
    }
    int osError = 0;
    if (!input_->Seek(offset, osError)) {
        osError_ = osError;
        return false;
    }
    // The stored error must go, or Refill would refuse to read at the new place. The emptied
    // window makes the next Take load from there.
    osError_ = 0;
    windowStart_ = offset;
    windowSize_ = 0;
    cursor_ = 0;
    return true;
}

// Moves the unread bytes to the front of the buffer and fills the space behind them. Without a
// buffer, or after a read error, it returns false at once, so an error lasts until a Seek to
// another place or a Close clears it.
bool SpoolReader::Refill() {
    if (buffer_.empty() || osError_ != 0) {
        return false;
    }
    size_t keep = windowSize_ - cursor_;
    if (keep > 0) {
        std::memmove(buffer_.data(), buffer_.data() + cursor_, keep);
    }
    // The window's start moves on by the bytes used up, before the cursor returns to 0, so
    // Position gives the same offset before and after.
    windowStart_ += cursor_;
    cursor_ = 0;
    windowSize_ = keep;
    window_ = buffer_.data();
    int osError = 0;
    size_t got = input_->Read(buffer_.data() + keep, buffer_.size() - keep, osError);
    windowSize_ += got;
    if (osError != 0) {
        osError_ = osError;
    }
    // Bytes that arrived together with an error are still handed out; the error stops the next
    // refill.
    return got > 0;
}

// Copies across as many windows as the size needs. On false part of the bytes may already be used
// up and written to out, which is why ReadRecord goes back to the head. A size of 0 succeeds
// without touching the input, so an empty text works at the very end.
bool SpoolReader::Take(void* out, size_t size) {
    uint8_t* to = static_cast<uint8_t*>(out);
    while (size > 0) {
        size_t available = windowSize_ - cursor_;
        if (available == 0) {
            if (!Refill()) {
                return false;
            }
            continue;
        }
        size_t step = std::min(available, size);
        std::memcpy(to, window_ + cursor_, step);
        cursor_ += step;
        to += step;
        size -= step;
    }
    return true;
}

// Fills the field that belongs to record.payload and leaves the others as they were, so a caller
// who reuses one record must look at the payload kind first. The end record is returned like any
// other; stopping there is up to the caller.
SpoolReadStatus SpoolReader::ReadRecord(SpoolRecord& record) {
    if (input_ == nullptr) {
        return Failure(SpoolReadCode::ioError, 0, "no job is open");
    }
    uint64_t start = Position();
    record.offset = start;
    if (start == length_) {
        return Failure(SpoolReadCode::cutShort, start, "the file ends before the end record");
    }
    uint8_t head[kSpoolHeadSize];
    if (!Take(head, kSpoolHeadSize)) {
        // Made before Seek, which may clear the error the status reports.
        SpoolReadStatus status = ShortOrFailed(start, "a record head");
        Seek(start);
        return status;
    }
    // A key of 0x000A0013 splits into type 10, item 19: the points of a curve.
    uint32_t key = Get32(head);
    record.type = static_cast<uint16_t>(key >> 16);
    record.item = static_cast<uint16_t>(key & 0xFFFF);
    record.length = Get32(head + 4);
    record.payload = SpoolPayloadOf(record.type, record.item);
    SpoolReadStatus status = ReadPayload(record);
    if (!status.ok()) {
        Seek(start);
    }
    return status;
}

SpoolReadStatus SpoolReader::ReadPayload(SpoolRecord& record) {
    const uint64_t start = record.offset;
    auto name = [&record] { return RecordName(record.type, record.item); };
    if (record.payload == SpoolPayload::unknown) {
        return Failure(SpoolReadCode::unknownRecord, start, "unknown " + name());
    }
    const uint64_t remaining = length_ - Position();
    const size_t fixed = SpoolFixedSize(record.payload);
    switch (record.payload) {
        case SpoolPayload::positions:
        case SpoolPayload::text:
        case SpoolPayload::points:
            // Checked before anything is allocated, so a damaged length of some gigabytes in a
            // small file is refused without asking for the memory.
            if (record.length > remaining) {
                return Failure(SpoolReadCode::damaged, start,
                               name() + ": length " + std::to_string(record.length) +
                                   " runs past the end of the file");
            }
            break;
        default:
            // For none the fixed size is 0, so a record such as the end record must have length 0.
            if (record.length != fixed) {
                return Failure(SpoolReadCode::damaged, start,
                               name() + ": length " + std::to_string(record.length) +
                                   " where the item has " + std::to_string(fixed));
            }
            break;
    }

    // As large as the largest fixed kind, the matrix; a larger kind in SpoolFixedSize needs more
    // room here.
    uint8_t fixedBytes[72];
    if (fixed > 0 && !Take(fixedBytes, fixed)) {
        return ShortOrFailed(start, "a payload");
    }
    switch (record.payload) {
        case SpoolPayload::none:
            return {};
        case SpoolPayload::int32:
            record.a = GetInt32(fixedBytes);
            return {};
        case SpoolPayload::int32Pair:
            record.a = GetInt32(fixedBytes);
            record.b = GetInt32(fixedBytes + 4);
            return {};
        case SpoolPayload::matrix: {
            GMatrix& m = record.matrix;
            // The order of these pointers is the order of the values on disk.
            double* fields[9] = {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11,
                                 &m.m12, &m.m20, &m.m21, &m.m22};
            for (size_t i = 0; i < 9; ++i) {
                *fields[i] = GetDouble(fixedBytes + 8 * i);
                // Refuses infinities as well as NaN.
                if (!std::isfinite(*fields[i])) {
                    return Failure(SpoolReadCode::damaged, start,
                                   name() + ": a value that is not a number");
                }
            }
            return {};
        }
        case SpoolPayload::number:
            record.number = GetDouble(fixedBytes);
            if (!std::isfinite(record.number)) {
                return Failure(SpoolReadCode::damaged, start,
                               name() + ": a value that is not a number");
            }
            return {};
        case SpoolPayload::byte:
            record.byte = fixedBytes[0];
            return {};
        case SpoolPayload::rect:
            record.rect = GRect(GetInt32(fixedBytes), GetInt32(fixedBytes + 4),
                                GetInt32(fixedBytes + 8), GetInt32(fixedBytes + 12));
            return {};
        case SpoolPayload::positions: {
            uint8_t counts[8];
            if (record.length < 8) {
                return Failure(SpoolReadCode::damaged, start, name() + ": shorter than its counts");
            }
            if (!Take(counts, 8)) {
                return ShortOrFailed(start, "a payload");
            }
            record.overlap = GetInt32(counts);
            int32_t n = GetInt32(counts + 4);
            // The count must agree with the length in the head: 3 positions need 8 + 12 = 20
            // bytes. The sum is made in 64 bits so that a huge count cannot wrap round to a
            // matching length. It also bounds the resize below, as the length was held against the
            // rest of the file.
            if (n < 0 || 8 + 4 * static_cast<uint64_t>(n) != record.length) {
                return Failure(SpoolReadCode::damaged, start,
                               name() + ": " + std::to_string(n) + " positions in length " +
                                   std::to_string(record.length));
            }
            record.positions.resize(static_cast<size_t>(n));
            for (int32_t& position : record.positions) {
                uint8_t bytes[4];
                if (!Take(bytes, 4)) {
                    return ShortOrFailed(start, "a payload");
                }
                position = GetInt32(bytes);
            }
            return {};
        }
        case SpoolPayload::text: {
            std::string raw(record.length, '\0');
            if (!Take(raw.data(), raw.size())) {
                return ShortOrFailed(start, "a payload");
            }
            // record.length keeps the size on disk, which is larger than the text when escapes
            // were replaced.
            record.text = UnescapeSpoolText(raw);
            return {};
        }
        case SpoolPayload::points: {
            if (record.length % kSpoolPointSize != 0) {
                return Failure(SpoolReadCode::damaged, start,
                               name() + ": length " + std::to_string(record.length) +
                                   " is not a multiple of 16");
            }
            size_t count = record.length / kSpoolPointSize;
            record.points.resize(count);
            for (GPoint& point : record.points) {
                const uint8_t* at;
                uint8_t bytes[kSpoolPointSize];
                // A point that lies whole in the window is decoded in place. One that crosses its
                // edge is gathered by Take: with 10 bytes left, it copies those, refills and
                // copies 6 more.
                if (windowSize_ - cursor_ >= kSpoolPointSize) {
                    at = window_ + cursor_;
                    cursor_ += kSpoolPointSize;
                } else if (Take(bytes, kSpoolPointSize)) {
                    at = bytes;
                } else {
                    return ShortOrFailed(start, "a payload");
                }
                point.x = GetInt32(at);
                point.y = GetInt32(at + 4);
                point.type = GetInt32(at + 8);
                point.flag = at[12];
            }
            return {};
        }
        case SpoolPayload::unknown:
            break;
    }
    return Failure(SpoolReadCode::unknownRecord, start, "unknown " + name());
}

// Turns a double backslash into one and a backslash with one to three decimal digits into the byte
// of that value; a backslash before anything else stays. So \27A becomes byte 27 and A. The result
// is never longer than the input, so one reservation is enough.
std::string UnescapeSpoolText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == bytes.size()) {
            text += c;
            ++i;
            continue;
        }
        char next = bytes[i + 1];
        if (next == '\\') {
            text += '\\';
            i += 2;
            continue;
        }
        if (!IsDigit(next)) {
            text += '\\';
            ++i;
            continue;
        }
        // Takes as many digits as stand there, up to three. A byte 27 before the digit 1 therefore
        // has to be spelled \0271, since \271 is read as 271.
        size_t digits = 1;
        while (digits < 3 && i + 1 + digits < bytes.size() && IsDigit(bytes[i + 1 + digits])) {
            ++digits;
        }
        int value = 0;
        for (size_t k = 0; k < digits; ++k) {
            value = value * 10 + (bytes[i + 1 + k] - '0');
        }
        // No byte has such a value: \300 comes out unchanged, the backslash here and the digits on
        // the next rounds.
        if (value > 255) {
            // The digits stand as ordinary text.
            text += '\\';
            ++i;
            continue;
        }
        text += static_cast<char>(value);
        i += 1 + digits;
    }
    return text;
}
