/*
 * Writes and reads length-prefixed strings over a stream it does not own, which must outlive the
 * archive. The constructor fixes the direction, and the operator of the other direction throws.
 * Storing builds the prefix in a small buffer and sends prefix and text through WriteBytes.
 * Loading takes the length from ReadLength and the bytes from ReadText, and both end in ReadBytes,
 * which keeps the position and the count of bytes left.
 */
#include "platform/ui/CArchive.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

constexpr uint64_t kLargestLength = 2147483647;
// Long texts are read in pieces, so a stream whose length is unknown never makes the
// archive allocate more than it actually received.
constexpr uint64_t kReadPiece = 1 << 16;

void AppendUtf16UnitAsLatin1(std::string& out, uint32_t codePoint) {
    out.push_back(codePoint <= 0xFF ? static_cast<char>(codePoint) : '_');
}

// UTF-16 little-endian text to Latin-1; a surrogate pair is one character, a lone surrogate
// one "_".
std::string Utf16ToLatin1(const std::string& bytes) {
    std::string out;
    // An odd last byte would be ignored, but operator>> asks for twice the unit count, so the size
    // is even.
    const size_t units = bytes.size() / 2;
    out.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        // The low byte comes first: 41 00 is 0x0041, "A", while AC 20 is 0x20AC and ends as "_".
        const uint32_t unit = static_cast<uint8_t>(bytes[2 * i]) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(bytes[2 * i + 1])) << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const uint32_t next =
                static_cast<uint8_t>(bytes[2 * i + 2]) |
                (static_cast<uint32_t>(static_cast<uint8_t>(bytes[2 * i + 3])) << 8);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                ++i;
                out.push_back('_');
                continue;
            }
        }
        AppendUtf16UnitAsLatin1(out, unit);
    }
    return out;
}

}  // namespace

CArchive::CArchive(std::istream& in, std::string fileName)
    : in_(&in), fileName_(std::move(fileName)) {
    // The size is measured by seeking to the end and back. Only when every step works is the count
    // of bytes left relied on; otherwise the end is found by a failing read.
    const std::istream::pos_type here = in.tellg();
    if (here != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = in.tellg();
        in.seekg(here);
        if (end != std::istream::pos_type(-1) && end >= here && in) {
            sizeKnown_ = true;
            remaining_ = static_cast<uint64_t>(end - here);
        }
    }
    // A failed seek leaves the stream's fail bit set, and every later read would fail with it.
    in.clear();
}

CArchive::CArchive(std::ostream& out, std::string fileName)
    : out_(&out), fileName_(std::move(fileName)) {}

CArchive& CArchive::operator<<(const std::string& text) {
    if (out_ == nullptr) {
        throw new CArchiveException(CArchiveException::readOnly, fileName_);
    }
    const uint64_t size = text.size();
    // The longest prefix takes 1 + 2 + 4 + 8 = 15 bytes.
    uint8_t prefix[15];
    size_t used = 0;
    auto put16 = [&](uint16_t v) {
        prefix[used++] = static_cast<uint8_t>(v);
        prefix[used++] = static_cast<uint8_t>(v >> 8);
    };
    // A length of 254 is the single byte FE; 255 needs the longer form FF FF 00, since FF alone
    // announces it.
    if (size < 0xFF) {
        prefix[used++] = static_cast<uint8_t>(size);
    } else {
        prefix[used++] = 0xFF;
        // 0xFFFE cannot be used as a 16-bit length because ReadLength takes it for the UTF-16
        // marker. A text of 65534 bytes is therefore written as FF FFFF and FE FF 00 00.
        if (size < 0xFFFE) {
            put16(static_cast<uint16_t>(size));
        } else {
            put16(0xFFFF);
            // 0xFFFFFFFF in the 32-bit field announces the 64-bit one, so a length of exactly that
            // value needs the last form too.
            const uint64_t wide = size < 0xFFFFFFFF ? size : 0xFFFFFFFF;
            for (int shift = 0; shift < 32; shift += 8) {
                prefix[used++] = static_cast<uint8_t>(wide >> shift);
            }
            if (wide == 0xFFFFFFFF) {
                for (int shift = 0; shift < 64; shift += 8) {
                    prefix[used++] = static_cast<uint8_t>(size >> shift);
                }
            }
        }
    }
    WriteBytes(prefix, used);
    WriteBytes(text.data(), text.size());
    return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
    if (in_ == nullptr) {
        throw new CArchiveException(CArchiveException::writeOnly, fileName_);
    }
    bool utf16 = false;
    const uint64_t length = ReadLength(utf16);
    if (utf16) {
        // The length counts two-byte units here, so the limit is halved to keep the byte count
        // within kLargestLength.
        if (length > kLargestLength / 2) {
            throw new CArchiveException(CArchiveException::badIndex, fileName_);
        }
        text = Utf16ToLatin1(ReadText(length * 2));
    } else {
        text = ReadText(length);
    }
    return *this;
}

void CArchive::Flush() {
    if (out_ != nullptr && !out_->flush()) {
        throw new CFileException(CFileException::hardIO, 0, fileName_);
    }
}

void CArchive::WriteBytes(const void* data, size_t size) {
    // An empty text has nothing to write after its prefix. The position moves on only when the
    // write succeeded.
    if (size != 0 &&
        !out_->write(static_cast<const char*>(data), static_cast<std::streamsize>(size))) {
        throw new CFileException(CFileException::hardIO, 0, fileName_);
    }
    position_ += size;
}

void CArchive::ReadBytes(void* data, size_t size) {
    // Checked before the stream is touched, so a length that is too long consumes nothing.
    if (sizeKnown_ && size > remaining_) {
        ThrowEndOfFile();
    }
    if (size != 0 && !in_->read(static_cast<char*>(data), static_cast<std::streamsize>(size))) {
        ThrowEndOfFile();
    }
    remaining_ -= sizeKnown_ ? size : 0;
    position_ += size;
}

uint8_t CArchive::ReadByte() {
    uint8_t value = 0;
    ReadBytes(&value, 1);
    return value;
}

uint16_t CArchive::ReadUint16() {
    uint8_t b[2];
    ReadBytes(b, sizeof b);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t CArchive::ReadUint32() {
    uint8_t b[4];
    ReadBytes(b, sizeof b);
    uint32_t value = 0;
    // The last byte is the highest: 78 56 34 12 builds up to 0x12345678.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | b[i];
    }
    return value;
}

uint64_t CArchive::ReadUint64() {
    uint8_t b[8];
    ReadBytes(b, sizeof b);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | b[i];
    }
    return value;
}

uint64_t CArchive::ReadLength(bool& utf16) {
    const uint8_t first = ReadByte();
    if (first < 0xFF) {
        return first;
    }
    const uint16_t second = ReadUint16();
    // The real length follows the marker with a prefix of its own. The caller must pass utf16 as
    // false; the flag then stops the recursion after one step.
    if (second == 0xFFFE) {
        if (utf16) {  // a second marker: no valid archive holds one
            throw new CArchiveException(CArchiveException::genericException, fileName_);
        }
        utf16 = true;
        return ReadLength(utf16);
    }
    if (second < 0xFFFF) {
        return second;
    }
    const uint32_t third = ReadUint32();
    if (third < 0xFFFFFFFF) {
        return third;
    }
    const uint64_t fourth = ReadUint64();
    if (fourth > kLargestLength) {
        throw new CArchiveException(CArchiveException::badIndex, fileName_);
    }
    return fourth;
}

std::string CArchive::ReadText(uint64_t size) {
    if (sizeKnown_ && size > remaining_) {
        ThrowEndOfFile();
    }
    std::string text;
    if (sizeKnown_) {
        text.resize(static_cast<size_t>(size));
        ReadBytes(text.data(), text.size());
        return text;
    }
    // With the size unknown, 100000 bytes are read as 65536 and then 34464, and a false length
    // fails at the first piece that is missing.
    while (text.size() < size) {
        const size_t piece =
            static_cast<size_t>(std::min<uint64_t>(kReadPiece, size - text.size()));
        const size_t at = text.size();
        text.resize(at + piece);
        ReadBytes(text.data() + at, piece);
    }
    return text;
}

void CArchive::ThrowEndOfFile() const {
    throw new CArchiveException(CArchiveException::endOfFile, fileName_);
}
