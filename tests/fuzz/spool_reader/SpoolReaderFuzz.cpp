// The spool reader: any bytes are read record by record to the end record or the first
// refusal, then once more from the body start, as the production program replays a job for
// each table. Besides never crashing, hanging or allocating more than its input could hold:
// every record read has a payload its length field describes, and the replay reads the same
// records and ends the same way. The records are also played through the mark-compensated
// callback (MarkReplay.cpp).
//
// Input: a spool file (magic, records).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/plotter/SpoolReader.h"
#include "tests/fuzz/spool_reader/MarkReplay.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "spool_reader: %s\n", what);
        std::abort();
    }
}

using Key = std::tuple<uint16_t, uint16_t, uint32_t, uint64_t>;

void CheckPayload(const SpoolRecord& record) {
    switch (record.payload) {
        case SpoolPayload::points:
            Require(record.points.size() * kSpoolPointSize == record.length,
                    "a point list fills its record");
            break;
        case SpoolPayload::positions:
            Require(8 + 4 * record.positions.size() == record.length,
                    "a position list fills its record");
            break;
        case SpoolPayload::text:
            Require(record.text.size() <= record.length, "undoing escapes never lengthens");
            break;
        case SpoolPayload::unknown:
            Require(false, "an unknown record is refused");
            break;
        default:
            Require(SpoolFixedSize(record.payload) == record.length,
                    "a fixed-size item has its size");
            break;
    }
}

// Reads to the end record or the first refusal: the records and the final code.
SpoolReadCode ReadToEnd(SpoolReader& reader, std::vector<Key>& keys, uint64_t* bodyStart) {
    SpoolRecord record;
    while (true) {
        SpoolReadStatus status = reader.ReadRecord(record);
        if (!status.ok()) {
            Require(reader.Position() == status.offset, "a refusal leaves the reader there");
            return status.code;
        }
        CheckPayload(record);
        keys.emplace_back(record.type, record.item, record.length, record.offset);
        if (bodyStart != nullptr && record.Is(spool_type::kControl, spool_control::kBodyStart)) {
            *bodyStart = reader.Position();
            keys.clear();
        }
        if (record.type == spool_type::kEnd) {
            return status.code;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpoolReader reader;
    if (!reader.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size)).ok()) {
        return 0;
    }
    uint64_t bodyStart = 0;
    std::vector<Key> first;
    SpoolReadCode firstEnd = ReadToEnd(reader, first, &bodyStart);
    if (bodyStart != 0) {
        Require(reader.Seek(bodyStart), "the body start can be sought");
        std::vector<Key> second;
        SpoolReadCode secondEnd = ReadToEnd(reader, second, nullptr);
        Require(first == second && firstEnd == secondEnd, "a replay reads the same records");
    }
    PlayThroughMarkCallback(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
