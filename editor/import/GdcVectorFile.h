#pragma once

// The vector file of a GDC entry: 512-byte blocks, each an 8-byte block header and 252
// little-endian signed 16-bit words, the words of all blocks one stream. A word of 0x7FBC or
// more is a code, any other a coordinate or another value of a point:
//
//     0x7FBD  an element starts; its header follows
//     0x7FBE  the element ends
//     0x7FBC  the entry's data end (an element header follows and is dropped)
//     0x7FBF  filler; 0x7FC0 and above are skipped wherever they stand
//
// NextPoint delivers the points of the elements and the markers of GdcItem, one step ahead, so
// that an element's last point is known when its end comes: an element of kind 1 or 8 whose
// last point lies within 128 units of its first (and is of its type) is closed and its last
// point not delivered. Whatever breaks that order is read so that it still makes sense: a
// waiting point is delivered before a start or end-of-data code, an element still open when
// the next starts or the data end is ended first, a last block shorter than 512 bytes gives
// its whole words, and the end of the file (or a read error) is the end of the entry's data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "editor/import/GdcItem.h"
#include "editor/import/ImportInput.h"

class GdcVectorFile {
public:
    static constexpr size_t kBlockSize = 512;
    static constexpr size_t kBlockHeader = 8;
    static constexpr size_t kWordsPerBlock = 252;

    static constexpr int16_t kCodeEndOfData = 0x7FBC;
    static constexpr int16_t kCodeStart = 0x7FBD;
    static constexpr int16_t kCodeEnd = 0x7FBE;
    static constexpr int16_t kCodeFiller = 0x7FBF;
    static constexpr int16_t kCodeSkippedFrom = 0x7FC0;

    // Opens the file with the exact spelling first, then ignoring letter case.
    explicit GdcVectorFile(const std::filesystem::path& path);
    // Reads bytes in memory, which must outlive the reading.
    static std::unique_ptr<GdcVectorFile> FromBytes(std::string_view bytes);

    bool IsValid() const { return valid_; }
    int32_t ErrorCause() const { return input_.ErrorCause(); }

    // The next word of the stream; false at the end of the data or after a read error.
    bool ReadWord(int16_t& word) {
        if (wordAt_ + 1 < blockEnd_) {
            word = static_cast<int16_t>(static_cast<uint16_t>(block_[wordAt_]) |
                                        static_cast<uint16_t>(block_[wordAt_ + 1]) << 8);
            wordAt_ += 2;
            return true;
        }
        return NextBlock() && ReadWord(word);
    }

    // The next point (its type the point type of the file, before mapping) or marker.
    GdcItem NextPoint();

    // The current element's kind, and whether it is open (not closed).
    int32_t ElementKind() const { return kind_; }
    bool ElementOpen() const { return open_; }

    // The point type of a type word's low byte: 1 smooth, 2 corner, 3 and 4 tangent, else 0.
    static int32_t MapPointType(int32_t typeByte);
    // A coordinate's low 23 bits, negative when they exceed 0x700000.
    static int32_t Reduce(uint32_t value);

private:
    GdcVectorFile();

    struct Point {
        int32_t x = 0;  // after the reduction
        int32_t y = 0;
        int32_t type = 0;
        int64_t rawX = 0;  // before it, for the closure test
        int64_t rawY = 0;
    };

    bool NextBlock();
    // A word of a point or header: codes from 0x7FC0 are skipped.
    bool ReadField(int16_t& word);
    bool ReadPoint(int16_t first, Point& point);
    // After a start or end-of-data code: the element header; sets the kind and open flag.
    void ReadElementHeader();
    GdcItem Marker(int32_t x) const { return GdcItem{x, 0, 0}; }
    GdcItem TakeWaiting();
    // The element ends: the waiting point first (or dropped when a kind 1 or 8 element closes).
    GdcItem EndElement();
    // A start or end-of-data code (kEndOfFile: the data ran out).
    GdcItem StartOrEndOfData(int32_t code);
    static bool IsDrawnKind1Or8(int32_t kind) { return kind == 1 || kind == 8; }

    static constexpr int32_t kEndOfFile = -1;

    ImportInput input_;
    bool valid_ = false;
    std::string_view chunk_;  // what the input handed out last: whole blocks
    size_t chunkAt_ = 0;      // where the next block starts in it
    const uint8_t* block_ = nullptr;
    size_t wordAt_ = 0;
    size_t blockEnd_ = 0;
    bool ended_ = false;

    int32_t kind_ = 0;
    bool open_ = true;
    bool inElement_ = false;
    uint32_t pointCount_ = 0;
    Point first_;
    Point last_;
    Point waiting_;
    bool hasWaiting_ = false;
    bool endNext_ = false;    // an element end goes out on the next call
    int32_t queuedCode_ = 0;  // a start or end-of-data code that waits for what goes before
};
