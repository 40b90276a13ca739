#pragma once

// The buffered writer of spool records: every field little-endian, one by one, into a buffer
// that goes to the sink when it is full and on Flush. The first failure sticks: later writes
// do nothing, so a file with a hole in it is never continued as if nothing had happened.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRect.h"

class SpoolSink;

class SpoolRecordWriter {
public:
    static constexpr size_t kDefaultBufferSize = 64 * 1024;

    explicit SpoolRecordWriter(SpoolSink& sink, size_t bufferSize = kDefaultBufferSize);
    // Writes nothing more: what is still buffered is dropped unless Flush was called.
    ~SpoolRecordWriter();
    SpoolRecordWriter(const SpoolRecordWriter&) = delete;
    SpoolRecordWriter& operator=(const SpoolRecordWriter&) = delete;

    void Magic();
    // The record head: the key (type in the upper 16 bits, item in the lower 16) and the
    // payload length.
    void Head(uint16_t type, uint16_t item, uint32_t length);

    void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
    void UInt32(uint32_t value);
    void Double(double value);
    void Byte(uint8_t value);
    void Bytes(const void* data, size_t size);
    // 16 bytes: x, y, type, flag and three zero bytes.
    void Point(const GPoint& point);
    // left, top, right, bottom.
    void Rect(const GRect& rect);
    // The nine values row by row.
    void Matrix(const GMatrix& matrix);

    // Whole records.
    void EmptyRecord(uint16_t type, uint16_t item);
    void Int32Record(uint16_t type, uint16_t item, int32_t value);
    void PairRecord(uint16_t type, uint16_t item, int32_t a, int32_t b);
    void DoubleRecord(uint16_t type, uint16_t item, double value);
    void ByteRecord(uint16_t type, uint16_t item, uint8_t value);
    void RectRecord(uint16_t type, uint16_t item, const GRect& rect);
    // Nothing at all for an empty text (a string record is never empty). A text that its
    // length field cannot describe fails the writer with EFBIG.
    void StringRecord(uint16_t type, uint16_t item, std::string_view text);

    // Hands the buffered bytes to the sink; false once anything failed.
    bool Flush();

    // Fails the writer with the errno value (0 counts as EIO) unless it failed already.
    void Fail(int osError);
    bool Failed() const { return osError_ != 0; }
    // The errno value of the first failure, 0 while none.
    int OsError() const { return osError_; }
    // Bytes accepted so far (buffered or written).
    uint64_t Position() const { return written_ + used_; }

private:
    // Room for size more bytes in the buffer; null once failed, or when the bytes are larger
    // than the buffer (they then go to the sink directly).
    uint8_t* Reserve(size_t size);

    SpoolSink& sink_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t capacity_;
    size_t used_ = 0;
    uint64_t written_ = 0;
    int osError_ = 0;
};
