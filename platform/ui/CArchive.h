#pragma once

// The framework's archive: a stream of length-prefixed strings, read from or written to a
// byte stream (a file or memory). Job documents, templates and undo files are archives.
//
// Strings are bytes as they stand. The length prefix takes the shortest of four forms: one
// byte below 255; FF and a uint16 below 65534; FF FFFF and a uint32; FF FFFF FFFFFFFF and a
// uint64. Reading also accepts the UTF-16 marker FF FFFE before a length counting UTF-16 units;
// such text becomes Latin-1 with "_" for what Latin-1 cannot hold.
//
// Failures are thrown as in the framework, as pointers the catcher deletes: reading past the
// end (or a length longer than what is left) raises CArchiveException endOfFile before
// anything is allocated; a 64-bit length above 2147483647 raises badIndex; a stream that
// cannot be written raises CFileException.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/ui/Exceptions.h"

class CDocument;

class CArchiveException : public CException {
public:
    enum Cause : int32_t {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int32_t cause = none, std::string fileName = {})
        : m_cause(cause), m_strFileName(std::move(fileName)) {}

    int32_t m_cause;
    std::string m_strFileName;
};

class CArchive {
public:
    enum Mode : uint32_t { store = 0, load = 1 };

    // Loading from in; the bytes left are measured when the stream can seek, so a length
    // running past the end is found before reading.
    explicit CArchive(std::istream& in, std::string fileName = {});
    // Storing to out.
    explicit CArchive(std::ostream& out, std::string fileName = {});
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return in_ != nullptr; }
    bool IsStoring() const { return out_ != nullptr; }
    const std::string& GetFileName() const { return fileName_; }
    // The bytes read or written through this archive so far: where a reader found a fault.
    uint64_t GetPosition() const { return position_; }

    CArchive& operator<<(const std::string& text);
    CArchive& operator>>(std::string& text);
    // Pushes what was written on to the stream; raises CFileException when it failed.
    void Flush();

    // The document the archive reads or writes for; null when none.
    CDocument* m_pDocument = nullptr;

private:
    void WriteBytes(const void* data, size_t size);
    void ReadBytes(void* data, size_t size);
    uint8_t ReadByte();
    uint16_t ReadUint16();
    uint32_t ReadUint32();
    uint64_t ReadUint64();
    // The length behind a prefix; sets utf16 when the UTF-16 marker came first.
    uint64_t ReadLength(bool& utf16);
    std::string ReadText(uint64_t size);
    [[noreturn]] void ThrowEndOfFile() const;

    std::istream* in_ = nullptr;
    std::ostream* out_ = nullptr;
    std::string fileName_;
    bool sizeKnown_ = false;
    uint64_t remaining_ = 0;  // bytes left to read, when known
    uint64_t position_ = 0;
};
