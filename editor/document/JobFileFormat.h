#pragma once

// The job document stream at the level of its entries: key/value pairs and named blocks of
// archive strings, the numbers in them, and the reading loop every level of a job shares.
// Job documents (".Vtj"), templates (".prm") and undo files all use it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/geometry/GPoint.h"

class CArchive;

namespace job_file {

// Keys and block markers, as written.
inline constexpr const char* kWorkAreaMinX = "WorkAreaMinX";
inline constexpr const char* kWorkAreaMinY = "WorkAreaMinY";
inline constexpr const char* kWorkAreaMaxX = "WorkAreaMaxX";
inline constexpr const char* kWorkAreaMaxY = "WorkAreaMaxY";
inline constexpr const char* kSizeX = "SizeX";
inline constexpr const char* kSizeY = "SizeY";
inline constexpr const char* kDataEnd = "Data End";
inline constexpr const char* kCount = "Count";
inline constexpr const char* kBlockLayers = "Layers";
inline constexpr const char* kBlockLayer = "Layer";
inline constexpr const char* kBlockCurveTree = "CurveTree";
inline constexpr const char* kBlockCurve = "Curve";
inline constexpr const char* kType = "Type";
inline constexpr const char* kClosed = "Closed";
inline constexpr const char* kSelected = "Selected";
inline constexpr const char* kCurveNo = "CurveNo";
inline constexpr const char* kPoint = "Point";

// "Block <name> Begin" and "Block <name> End".
std::string BlockBegin(std::string_view name);
std::string BlockEnd(std::string_view name);

// Numbers as written: "%d", the colour "%u", a point "%d %d %d %d" (x, y, type, flag).
std::string FormatNumber(int32_t value);
std::string FormatUnsigned(uint32_t value);
std::string FormatPoint(const GPoint& point);

// A number read leniently: leading blanks, an optional sign and decimal digits; the first other
// character ends it; no digits give 0; digits beyond 32 bits give the nearest limit.
int32_t ParseNumber(std::string_view text);
// The colour, written "%u": the same, within 0 .. 4294967295.
uint32_t ParseUnsigned(std::string_view text);
// Four numbers as "%d %d %d %d" reads them (each may start with blanks and needs a digit);
// the flag keeps its low 8 bits. False when fewer than four are there.
bool ParsePoint(std::string_view text, GPoint& point);

// Writes a key and its value.
void WritePair(CArchive& archive, std::string_view key, std::string_view value);

// How a reader left a level.
enum class ReadResult : int32_t {
    Complete = 0,     // up to the level's end key
    FormatError = 1,  // a block marker without a name, a point of fewer than four numbers
};

// Where and why a read stopped at a format error (kept by the first one met).
struct FormatErrorAt {
    bool found = false;
    uint64_t offset = 0;  // archive position after the entry that was wrong
    std::string entry;
};

// What a level does with an entry. onBlock reads a block the level knows (the archive stands
// after its "Begin" marker) and returns how that went; a block it does not know it leaves
// alone by returning false in known. onValue receives the other keys with their values and
// returns FormatError to stop the level at once.
struct LevelReaders {
    std::function<ReadResult(const std::string& name, bool& known)> onBlock;
    std::function<ReadResult(const std::string& key, const std::string& value)> onValue;
};

// The reading loop of every level: entries up to and including endKey. A block marker whose
// name is missing or not followed by a blank is a format error; blocks the level does not know
// are skipped up to their "End" marker; keys it does not know are read with their values and
// dropped. A CArchiveException (the end of the data before endKey, a length past its end)
// passes through.
ReadResult ReadLevel(CArchive& archive, std::string_view endKey, const LevelReaders& readers,
                     FormatErrorAt& error);

// Skips a block: reads strings until "Block <name> End".
void SkipBlock(CArchive& archive, std::string_view name);

}  // namespace job_file
