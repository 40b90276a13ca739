/*
 * Turns typed values into the bytes of spool records and hands them to a sink in blocks. The
 * record methods write a head and then its payload through the field methods; fixed-size fields
 * get their room from Reserve, which calls Flush when too little of the buffer is left. The first
 * failure is kept in osError_, so a caller can write a run of records and check once, after a
 * final Flush. Head takes the length as given: whoever builds a record from single fields must
 * follow it with exactly that many payload bytes.
 */
#include "common/plotter/SpoolRecordWriter.h"

#include <errno.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "common/plotter/SpoolFormat.h"
#include "common/plotter/SpoolSink.h"

namespace {

// Shifting gives the same bytes on a machine of either byte order, and writing single bytes needs
// no alignment: 0x00020003 is stored as 03 00 02 00.
inline void Put32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

inline void Put64(uint8_t* at, uint64_t value) {
    Put32(at, static_cast<uint32_t>(value));
    Put32(at + 4, static_cast<uint32_t>(value >> 32));
}

}  // namespace

// The floor of 64 bytes lets every fixed-size field, 16 bytes at most, fit an empty buffer. The
// sink is held by reference and must outlive the writer.
SpoolRecordWriter::SpoolRecordWriter(SpoolSink& sink, size_t bufferSize)
    : sink_(sink),
      buffer_(new uint8_t[bufferSize < 64 ? 64 : bufferSize]),
      capacity_(bufferSize < 64 ? 64 : bufferSize) {}

SpoolRecordWriter::~SpoolRecordWriter() = default;

void SpoolRecordWriter::Fail(int osError) {
    if (osError_ == 0) {
        osError_ = osError != 0 ? osError : EIO;
    }
}

uint8_t* SpoolRecordWriter::Reserve(size_t size) {
    if (Failed()) {
        return nullptr;
    }
    // With a capacity of 64 and 60 bytes used, a request for 8 flushes first and then gets offset
    // 0. The returned pointer must be filled before the next call that can flush.
    if (capacity_ - used_ < size && !Flush()) {
        return nullptr;
    }
    if (size > capacity_) {
        return nullptr;
    }
    uint8_t* at = buffer_.get() + used_;
    used_ += size;
    return at;
}

bool SpoolRecordWriter::Flush() {
    if (Failed()) {
        return false;
    }
    if (used_ == 0) {
        return true;
    }
    std::error_code error;
    if (!sink_.Write(buffer_.get(), used_, error)) {
        Fail(error.value());
        return false;
    }
    // Moving the count from used_ to written_ keeps Position() the same across a flush.
    written_ += used_;
    used_ = 0;
    return true;
}

void SpoolRecordWriter::Magic() {
    Bytes(kSpoolMagic.data(), kSpoolMagicSize);
}

void SpoolRecordWriter::Head(uint16_t type, uint16_t item, uint32_t length) {
    if (uint8_t* at = Reserve(8)) {
        Put32(at, SpoolKey(type, item));
        Put32(at + 4, length);
    }
}

void SpoolRecordWriter::UInt32(uint32_t value) {
    if (uint8_t* at = Reserve(4)) {
        Put32(at, value);
    }
}

void SpoolRecordWriter::Double(double value) {
    // The reader refuses a job with a value that is not a number: such a job is never written.
    if (!std::isfinite(value)) {
        // From here on Flush refuses, so a head already buffered for this value does not reach the
        // sink.
        Fail(EDOM);
        return;
    }
    if (uint8_t* at = Reserve(8)) {
        Put64(at, std::bit_cast<uint64_t>(value));
    }
}

void SpoolRecordWriter::Byte(uint8_t value) {
    if (uint8_t* at = Reserve(1)) {
        *at = value;
    }
}

void SpoolRecordWriter::Bytes(const void* data, size_t size) {
    if (size == 0 || Failed()) {
        return;
    }
    if (size <= capacity_) {
        if (uint8_t* at = Reserve(size)) {
            std::memcpy(at, data, size);
        }
        return;
    }
    // What was buffered earlier has to reach the sink first, or the bytes would land out of order.
    // With a capacity of 64, 60 bytes buffered and 100 to write, the sink gets the 60, then the
    // 100.
    if (!Flush()) {
        return;
    }
    std::error_code error;
    if (!sink_.Write(static_cast<const uint8_t*>(data), size, error)) {
        Fail(error.value());
        return;
    }
    written_ += size;
}

void SpoolRecordWriter::Point(const GPoint& point) {
    if (uint8_t* at = Reserve(kSpoolPointSize)) {
        Put32(at, static_cast<uint32_t>(point.x));
        Put32(at + 4, static_cast<uint32_t>(point.y));
        Put32(at + 8, static_cast<uint32_t>(point.type));
        Put32(at + 12, point.flag);
    }
}

void SpoolRecordWriter::Rect(const GRect& rect) {
    if (uint8_t* at = Reserve(16)) {
        Put32(at, static_cast<uint32_t>(rect.left));
        Put32(at + 4, static_cast<uint32_t>(rect.top));
        Put32(at + 8, static_cast<uint32_t>(rect.right));
        Put32(at + 12, static_cast<uint32_t>(rect.bottom));
    }
}

void SpoolRecordWriter::Matrix(const GMatrix& m) {
    for (double value : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) {
        Double(value);
    }
}

void SpoolRecordWriter::EmptyRecord(uint16_t type, uint16_t item) {
    Head(type, item, 0);
}

void SpoolRecordWriter::Int32Record(uint16_t type, uint16_t item, int32_t value) {
    Head(type, item, 4);
    Int32(value);
}

void SpoolRecordWriter::PairRecord(uint16_t type, uint16_t item, int32_t a, int32_t b) {
    Head(type, item, 8);
    Int32(a);
    Int32(b);
}

void SpoolRecordWriter::DoubleRecord(uint16_t type, uint16_t item, double value) {
    Head(type, item, 8);
    Double(value);
}

void SpoolRecordWriter::ByteRecord(uint16_t type, uint16_t item, uint8_t value) {
    Head(type, item, 1);
    Byte(value);
}

void SpoolRecordWriter::RectRecord(uint16_t type, uint16_t item, const GRect& rect) {
    Head(type, item, 16);
    Rect(rect);
}

void SpoolRecordWriter::StringRecord(uint16_t type, uint16_t item, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Checked before Head, so that no head with a truncated length is buffered.
    if (text.size() > UINT32_MAX) {
        Fail(EFBIG);
        return;
    }
    Head(type, item, static_cast<uint32_t>(text.size()));
    Bytes(text.data(), text.size());
}
