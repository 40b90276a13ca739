/*
 * Converts between a job stream's text entries and numbers, points and nested blocks. The stream
 * is a flat run of strings: a key followed by its value, or a single marker that opens or closes a
 * block. ReadLevel walks one level and hands pairs and blocks to the caller's readers, which can
 * call it again for an inner level, so nested blocks become nested calls. The calls share the
 * archive's position: a reader that accepts a block must read through its end marker before
 * returning Complete.
 */
#include "editor/document/JobFileFormat.h"

#include <cstdio>
#include <limits>

#include "platform/ui/CArchive.h"

namespace job_file {

namespace {

constexpr std::string_view kBlockPrefix = "Block ";

bool isBlank(char c) {
    // What the C library's number reading skips.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads blanks, a sign and digits from text at position at. Returns the value clamped to
// [lowest, highest]; digits tells whether any digit came.
int64_t readNumber(std::string_view text, size_t& at, int64_t lowest, int64_t highest,
                   bool& digits) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    digits = false;
    // Beyond this the value is already past every limit: keep it there.
    constexpr int64_t kSaturated = int64_t{1} << 40;
    int64_t magnitude = 0;
    while (at < text.size() && isDigit(text[at])) {
        digits = true;
        // Digits past the limit are still consumed, so the next number starts in the right place.
        // With 14 nines, the value stops growing at 13 nines, which still fits 64 bits, and is
        // then clamped.
        if (magnitude < kSaturated) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
        ++at;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return value < lowest ? lowest : value > highest ? highest : value;
}

}  // namespace

std::string BlockBegin(std::string_view name) {
    return std::string(kBlockPrefix) + std::string(name) + " Begin";
}

std::string BlockEnd(std::string_view name) {
    return std::string(kBlockPrefix) + std::string(name) + " End";
}

std::string FormatNumber(int32_t value) {
    return std::to_string(value);
}

std::string FormatUnsigned(uint32_t value) {
    return std::to_string(value);
}

std::string FormatPoint(const GPoint& point) {
    // Four numbers of at most 11 characters, three blanks and the final zero need 48 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%d %d %d %d", point.x, point.y, point.type,
                  static_cast<int32_t>(point.flag));
    return text;
}

// Text without digits gives 0, and whatever follows the number is ignored: "12abc" gives 12.
int32_t ParseNumber(std::string_view text) {
    size_t at = 0;
    bool digits = false;
    return static_cast<int32_t>(readNumber(text, at, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max(), digits));
}

// A negative number gives 0 and does not wrap around.
uint32_t ParseUnsigned(std::string_view text) {
    size_t at = 0;
    bool digits = false;
    return static_cast<uint32_t>(
        readNumber(text, at, 0, std::numeric_limits<uint32_t>::max(), digits));
}

// The position carries over from number to number; point changes only once all four were found.
bool ParsePoint(std::string_view text, GPoint& point) {
    int32_t values[4] = {};
    size_t at = 0;
    for (int32_t& value : values) {
        bool digits = false;
        value = static_cast<int32_t>(readNumber(text, at, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max(), digits));
        if (!digits) {
            return false;
        }
    }
    // Only the low 8 bits of the flag are kept: 257 becomes 1.
    point = GPoint(values[0], values[1], values[2], static_cast<uint8_t>(values[3] & 0xFF));
    return true;
}

void WritePair(CArchive& archive, std::string_view key, std::string_view value) {
    archive << std::string(key) << std::string(value);
}

// Leaves the loop only at the end marker or through an exception of the archive.
void SkipBlock(CArchive& archive, std::string_view name) {
    const std::string end = BlockEnd(name);
    std::string entry;
    do {
        archive >> entry;
    } while (entry != end);
}

ReadResult ReadLevel(CArchive& archive, std::string_view endKey, const LevelReaders& readers,
                     FormatErrorAt& error) {
    std::string key;
    std::string value;
    archive >> key;
    // Tested before the block prefix, because a block's end marker starts with that prefix too.
    while (key != endKey) {
        if (key.starts_with(kBlockPrefix)) {
            // In "Block Layer Begin" the name starts at 6 and the blank is at 11, giving "Layer".
            // A missing second blank or an empty name is a format error.
            const size_t blank = key.find(' ', kBlockPrefix.size());
            if (blank == std::string::npos || blank == kBlockPrefix.size()) {
                if (!error.found) {
                    error = {true, archive.GetPosition(), key};
                }
                return ReadResult::FormatError;
            }
            const std::string name = key.substr(kBlockPrefix.size(), blank - kBlockPrefix.size());
            bool known = false;
            const ReadResult result =
                readers.onBlock ? readers.onBlock(name, known) : ReadResult::Complete;
            // The reader must leave an unknown block unread, as it is skipped from here; its
            // result is ignored.
            if (!known) {
                SkipBlock(archive, name);
            } else if (result != ReadResult::Complete) {
                return result;
            }
        } else {
            // Read even without a value reader, or the value would be taken for the next key.
            archive >> value;
            if (readers.onValue) {
                const ReadResult result = readers.onValue(key, value);
                if (result != ReadResult::Complete) {
                    return result;
                }
            }
        }
        archive >> key;
    }
    return ReadResult::Complete;
}

}  // namespace job_file
