// Fuzz target of the spool reader: any bytes, read record by record to the end or the first
// refusal, then once more from the body start as the production program replays a job. The
// reader must never crash, hang or allocate beyond the size of its input. Seeds: the fixtures
// of tests/data/spool.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/plotter/SpoolReader.h"

namespace {

// Reads records until the end record or a refusal; the offset behind the body start record.
uint64_t ReadToEnd(SpoolReader& reader, SpoolRecord& record) {
    uint64_t bodyStart = 0;
    while (reader.ReadRecord(record).ok()) {
        if (record.Is(spool_type::kControl, spool_control::kBodyStart)) {
            bodyStart = reader.Position();
        }
        if (record.type == spool_type::kEnd) {
            break;
        }
    }
    return bodyStart;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpoolReader reader;
    if (!reader.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size)).ok()) {
        return 0;
    }
    SpoolRecord record;
    uint64_t bodyStart = ReadToEnd(reader, record);
    if (bodyStart != 0 && reader.Seek(bodyStart)) {
        ReadToEnd(reader, record);
    }
    return 0;
}
