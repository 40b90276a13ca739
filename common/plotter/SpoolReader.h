#pragma once

// The reader of spool files: the magic, then one record at a time, each checked against the
// format before anything is allocated for it. It knows the layout, not what the records mean:
// playing a job is the production program's business. A reader stands at a record boundary
// between calls, and can go back to any boundary it passed (the production program replays the
// body of a job once per table).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRect.h"
#include "common/plotter/SpoolFormat.h"

enum class SpoolReadCode : int32_t {
    ok = 0,
    // The file ends inside a record head or a fixed-size payload, or before the end record.
    cutShort = 1,
    // A record type or item the format does not have (header item 8 and control item 14
    // included).
    unknownRecord = 2,
    // A length field that cannot be right: a fixed-size item of another length, a position
    // list not 8 + 4 n long, a point list not a multiple of 16, a length or count that runs
    // past the end of the file; a matrix or number that is not finite.
    damaged = 3,
    // The file could not be opened or read.
    ioError = 4,
    // The first 16 bytes are not the magic.
    notSpoolFile = 5,
};

struct SpoolReadStatus {
    SpoolReadCode code = SpoolReadCode::ok;
    // Where the failing record (or the magic) starts.
    uint64_t offset = 0;
    // What was wrong, in English, for a log.
    std::string text;
    // The errno value of an I/O error.
    int osError = 0;

    bool ok() const { return code == SpoolReadCode::ok; }
};

// One record as read; only the fields of its payload kind are set.
struct SpoolRecord {
    uint16_t type = 0;
    uint16_t item = 0;
    uint32_t length = 0;
    uint64_t offset = 0;  // of the record head
    SpoolPayload payload = SpoolPayload::unknown;

    int32_t a = 0;  // int32; the first of a pair (columns, step x, mark x)
    int32_t b = 0;  // the second of a pair (rows, step y, mark y)
    double number = 0.0;
    uint8_t byte = 0;
    GRect rect;
    GMatrix matrix;
    int32_t overlap = 0;             // header item 6
    std::vector<int32_t> positions;  // header item 6
    std::string text;                // with the escapes undone
    std::vector<GPoint> points;      // the padding bytes are not kept

    bool Is(uint16_t typeValue, uint16_t itemValue) const {
        return type == typeValue && item == itemValue;
    }
};

class SpoolReader {
public:
    SpoolReader();
    ~SpoolReader();
    SpoolReader(const SpoolReader&) = delete;
    SpoolReader& operator=(const SpoolReader&) = delete;

    // Each opens the job and checks the magic; the reader then stands at the first record.
    SpoolReadStatus Open(const std::filesystem::path& path);
    // The bytes are not copied: they must outlive the reading.
    SpoolReadStatus OpenBytes(std::string_view bytes);
    // A seekable stream, not owned.
    SpoolReadStatus OpenStream(std::istream& stream);
    void Close();

    // Reads the next record whole into record (whose buffers are reused). On failure the
    // reader stays where the record began.
    SpoolReadStatus ReadRecord(SpoolRecord& record);

    // The offset of the next record.
    uint64_t Position() const;
    // Goes to a record boundary met before (Position() of an earlier moment). False for an
    // offset past the end or when the input cannot seek.
    bool Seek(uint64_t offset);
    // The length of the file in bytes.
    uint64_t Length() const { return length_; }

    class Input;

private:
    SpoolReadStatus Start(std::unique_ptr<Input> input);
    // Copies size bytes from the current position; false at the end or on an error.
    bool Take(void* out, size_t size);
    bool Refill();
    SpoolReadStatus ReadPayload(SpoolRecord& record);
    SpoolReadStatus Failure(SpoolReadCode code, uint64_t offset, std::string text) const;
    SpoolReadStatus ShortOrFailed(uint64_t offset, const char* what) const;

    std::unique_ptr<Input> input_;
    std::vector<uint8_t> buffer_;
    const uint8_t* window_ = nullptr;  // bytes at windowStart_ ..
    size_t windowSize_ = 0;
    size_t cursor_ = 0;  // next byte within the window
    uint64_t windowStart_ = 0;
    uint64_t length_ = 0;
    int osError_ = 0;  // of the last failed read
};

// Undoes the escapes of a string record: "\\" gives one backslash, a backslash with one to
// three digits of value at most 255 that byte (three digits taken when three follow, else
// two, else one); any other backslash stays.
std::string UnescapeSpoolText(std::string_view bytes);
