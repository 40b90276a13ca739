#pragma once

// Typed values read from the front of a fuzzer's input. Numbers are little-endian; past the
// end every read gives zeros and strings come out empty, so a target never checks the size
// first, and a hand-written regression input can be laid out field by field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Remaining() const { return size_ - position_; }
    bool Empty() const { return position_ >= size_; }

    uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
    bool Bool() { return (Byte() & 1) != 0; }

    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    // The eight bytes as they lie in a double: any value, NaN and the infinities included.
    double Double() {
        const uint64_t bits = U64();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A number from low to high: one byte where the span allows, else four.
    int32_t Range(int32_t low, int32_t high) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
        const uint64_t raw = span <= 256 ? Byte() : U32();
        return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(raw % span));
    }

    // A length byte, then that many bytes (at most maxLength, at most what is left).
    std::string String(size_t maxLength = 255) {
        size_t length = Byte();
        if (length > maxLength) {
            length = maxLength;
        }
        return Bytes(length);
    }

    std::string Bytes(size_t length) {
        if (length > Remaining()) {
            length = Remaining();
        }
        std::string bytes(reinterpret_cast<const char*>(data_ + position_), length);
        position_ += length;
        return bytes;
    }

    std::string Rest() { return Bytes(Remaining()); }

private:
    uint64_t Unsigned(int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<uint64_t>(Byte()) << (8 * i);
        }
        return value;
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace fuzz
