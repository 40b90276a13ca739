#pragma once

// One step of a GDC job as the reader walks it: a point, or a marker carried in x (a marker
// lies above every coordinate, which is at most 0x700000 after its 23-bit reduction).
#include <cstdint>

struct GdcItem {
    // The next entry's header and vector files were opened.
    static constexpr int32_t kEntryOpened = 0x7FC100;
    static constexpr int32_t kElementStart = 0x7FBD00;
    static constexpr int32_t kElementEnd = 0x7FBE00;
    // The end of the entry's data: its files are closed.
    static constexpr int32_t kEndOfData = 0x7FBC00;

    int32_t x = 0;
    int32_t y = 0;
    int32_t type = 0;  // a GPoint type

    bool IsMarker() const {
        return x == kEntryOpened || x == kElementStart || x == kElementEnd || x == kEndOfData;
    }
    bool operator==(const GdcItem&) const = default;
};
