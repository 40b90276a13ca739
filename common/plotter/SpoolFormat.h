#pragma once

// The production job file that the job editor hands to the production program: the 16-byte
// magic, then records of a little-endian head (u32 key = type << 16 | item, u32 payload length)
// and a payload, up to and including the end record. The one writer and the one reader of the
// file share this table, so the two programs cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <string_view>

// "Pendrax HPGL Job", no terminating NUL.
inline constexpr std::string_view kSpoolMagic = "Pendrax HPGL Job";
inline constexpr size_t kSpoolMagicSize = 16;
static_assert(kSpoolMagic.size() == kSpoolMagicSize);

// Record head: key and payload length.
inline constexpr size_t kSpoolHeadSize = 8;
// A point on disk: int32 x, y, type, one flag byte and three zero bytes.
inline constexpr size_t kSpoolPointSize = 16;

// Record types.
namespace spool_type {
inline constexpr uint16_t kHeader = 0;
inline constexpr uint16_t kTableText = 1;
inline constexpr uint16_t kControl = 10;
inline constexpr uint16_t kEnd = 255;
}  // namespace spool_type

// Items of the header (type 0). Item 8 does not exist.
namespace spool_header {
inline constexpr uint16_t kCopies = 0;              // int32
inline constexpr uint16_t kGrid = 1;                // int32 columns, int32 rows
inline constexpr uint16_t kStepXFirst = 2;          // int32 step x, int32 step y; x before y
inline constexpr uint16_t kStepYFirst = 3;          // the same payload, y before x
inline constexpr uint16_t kMatrix = 4;              // 9 doubles, row by row
inline constexpr uint16_t kSegmentLength = 5;       // double
inline constexpr uint16_t kSheetPositions = 6;      // int32 overlap, int32 n, n x int32
inline constexpr uint16_t kRegistrationMode = 7;    // int32
inline constexpr uint16_t kSourceRect = 9;          // rectangle
inline constexpr uint16_t kFeedAfterLast = 10;      // byte
inline constexpr uint16_t kTolerance = 11;          // double
inline constexpr uint16_t kFurthestMarkFirst = 12;  // byte
inline constexpr uint16_t kExtendedLevel = 13;      // int32
inline constexpr uint16_t kExtendedRadius = 14;     // int32
inline constexpr uint16_t kTrackDeviation = 15;     // byte
}  // namespace spool_header

// Items of the table texts (type 1), all strings.
namespace spool_text {
inline constexpr uint16_t kBeforeFirstTable = 0;
inline constexpr uint16_t kAfterLastTable = 1;
inline constexpr uint16_t kBeforeTable = 2;
inline constexpr uint16_t kAfterTable = 3;
}  // namespace spool_text

// Items of the job control (type 10). Item 14 does not exist.
namespace spool_control {
inline constexpr uint16_t kBodyStart = 0;      // no payload
inline constexpr uint16_t kText = 1;           // string sent to the table
inline constexpr uint16_t kClosedCurve = 10;   // int32 curve type word
inline constexpr uint16_t kOpenCurve = 11;     // int32 curve type word
inline constexpr uint16_t kBeforeCurve = 12;   // string
inline constexpr uint16_t kAfterCurve = 13;    // string
inline constexpr uint16_t kCameraBegin = 15;   // no payload
inline constexpr uint16_t kMark = 16;          // int32 x, int32 y
inline constexpr uint16_t kCameraEnd = 17;     // no payload
inline constexpr uint16_t kLayerRect = 18;     // rectangle
inline constexpr uint16_t kPoints = 19;        // n x 16-byte points
inline constexpr uint16_t kLayerBegin = 20;    // string comment
inline constexpr uint16_t kLayerEnd = 21;      // string comment
inline constexpr uint16_t kFirstCutting = 22;  // no payload
inline constexpr uint16_t kLastCutting = 23;   // no payload
}  // namespace spool_control

// The end record, 255/255 with no payload.
inline constexpr uint16_t kSpoolEndItem = 255;

constexpr uint32_t SpoolKey(uint16_t type, uint16_t item) {
    return (static_cast<uint32_t>(type) << 16) | item;
}

// What a record's payload is, by type and item.
enum class SpoolPayload : uint8_t {
    unknown,    // no such record
    none,       // length 0
    int32,      // one int32
    int32Pair,  // two int32
    matrix,     // 9 doubles
    number,     // one double
    byte,       // one byte
    rect,       // four int32
    positions,  // int32 overlap, int32 n, n x int32
    text,       // bytes of a string, length from the head
    points,     // n x 16 bytes, length from the head
};

SpoolPayload SpoolPayloadOf(uint16_t type, uint16_t item);

// The payload size of a fixed-size kind; 0 for none and for the kinds whose size comes from
// the head (positions, text, points).
size_t SpoolFixedSize(SpoolPayload payload);
