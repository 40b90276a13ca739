/*
 * Decodes the word stream of a vector file into points and markers, holding one point back.
 * NextPoint pulls words through ReadWord, which has NextBlock move from block to block, and
 * gathers coordinates in ReadPoint. A code is handed to EndElement or StartOrEndOfData. When one
 * code yields several items, endNext_ and queuedCode_ keep what is still owed, and NextPoint
 * serves them in that order before it reads another word.
 */
#include "editor/import/GdcVectorFile.h"

#include <cstdlib>
#include <system_error>

#include "platform/files/CaseInsensitivePath.h"

namespace {

// Whole blocks are read at a time, many of them.
constexpr uint32_t kReadSize = 128 * GdcVectorFile::kBlockSize;
// Last and first point of a kind 1 or 8 element this close (in x and in y) close it.
constexpr int64_t kClosingDistance = 128;

}  // namespace

GdcVectorFile::GdcVectorFile(const std::filesystem::path& path) : input_(kReadSize) {
    std::error_code error;
    const std::filesystem::path onDisk = FindPathIgnoringCase(path, error);
    // If the search fails, the path is tried as given, so the result of this open decides validity
    // either way.
    valid_ = input_.OpenFile(error ? path : onDisk);
}

GdcVectorFile::GdcVectorFile() : input_(kReadSize) {}

std::unique_ptr<GdcVectorFile> GdcVectorFile::FromBytes(std::string_view bytes) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<GdcVectorFile> file(new GdcVectorFile());
    file->input_.SetBytes(bytes);
    file->valid_ = true;
    return file;
}

int32_t GdcVectorFile::MapPointType(int32_t typeByte) {
    switch (typeByte) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
        case 4:
            return 8;
        default:
            return 0;
    }
}

int32_t GdcVectorFile::Reduce(uint32_t value) {
    // Example: 0x7FFFFF is above the limit, gets its upper bits set and becomes -1, while 0x700000
    // itself stays positive.
    uint32_t low = value & 0x7FFFFFu;
    if (low > 0x700000u) {
        low |= 0xFF800000u;
    }
    return static_cast<int32_t>(low);
}

bool GdcVectorFile::NextBlock() {
    // The end is final: once it is reached, further calls do not ask the input again.
    if (ended_) {
        return false;
    }
    if (chunkAt_ >= chunk_.size()) {
        chunk_ = input_.NextBlock();
        chunkAt_ = 0;
        if (chunk_.empty()) {
            ended_ = true;
            block_ = nullptr;
            wordAt_ = 0;
            blockEnd_ = 0;
            return false;
        }
    }
    // Example for a last block of 21 bytes: 13 follow the header, 12 of them make whole words, so
    // blockEnd_ is 20. A block of 8 bytes or fewer leaves no word, and ReadWord goes on to the
    // next one.
    const size_t length = std::min(kBlockSize, chunk_.size() - chunkAt_);
    block_ = reinterpret_cast<const uint8_t*>(chunk_.data() + chunkAt_);
    chunkAt_ += length;
    // A short last block gives its whole words.
    blockEnd_ = kBlockHeader +
                std::min(kWordsPerBlock * 2,
                         length > kBlockHeader ? (length - kBlockHeader) & ~size_t{1} : size_t{0});
    wordAt_ = kBlockHeader;
    return true;
}

bool GdcVectorFile::ReadField(int16_t& word) {
    while (ReadWord(word)) {
        // The lower codes come back as plain values here, so a 0x7FBE in the middle of a point is
        // a coordinate and ends nothing.
        if (word < kCodeSkippedFrom) {
            return true;
        }
    }
    return false;
}

bool GdcVectorFile::ReadPoint(int16_t first, Point& point) {
    int16_t y = 0;
    int16_t fine = 0;
    int16_t type = 0;
    // The kind decides how many words follow the first x word. Reading too few or too many would
    // shift every later point of the element. False means either an unknown kind or the end of the
    // data, which the caller tells apart by ended_.
    switch (kind_) {
        case 1:
        case 16:
            if (!ReadField(y)) {
                return false;
            }
            break;
        case 8:
            if (!ReadField(y) || !ReadField(fine)) {
                return false;
            }
            break;
        case 2:
        case 256:
            if (!ReadField(y) || !ReadField(type)) {
                return false;
            }
            break;
        case 512:
            if (!ReadField(y) || !ReadField(fine) || !ReadField(type)) {
                return false;
            }
            break;
        default:
            return false;
    }
    // The word is the coordinate's upper part: -1 gives -256, which the reduction to 23 bits keeps
    // as -256.
    uint32_t x = static_cast<uint32_t>(int32_t{first} * 256);
    uint32_t yValue = static_cast<uint32_t>(int32_t{y} * 256);
    if (kind_ == 8 || kind_ == 512) {
        // The fine word's high byte refines x (as a signed byte, after the reduction), its low
        // byte y.
        x += static_cast<uint32_t>(int32_t{fine}) >> 8;
        yValue += static_cast<uint32_t>(fine) & 0xFFu;
    }
    point.rawX = static_cast<int32_t>(x);
    point.rawY = static_cast<int32_t>(yValue);
    point.x = Reduce(x);
    point.y = Reduce(yValue);
    if (kind_ == 1 || kind_ == 8) {
        point.type = 2;
    } else if (kind_ == 16) {
        point.type = 0;
    } else {
        point.type = static_cast<uint16_t>(type) & 0xFF;
    }
    return true;
}

void GdcVectorFile::ReadElementHeader() {
    int16_t word = 0;
    int16_t kind = 0;
    ReadField(word);
    ReadField(kind);
    for (int i = 0; i < 4; ++i) {
        ReadField(word);
    }
    kind_ = kind;
    open_ = true;
    if (kind_ == 2 || kind_ == 256 || kind_ == 512) {
        int16_t closure = 0;
        ReadField(word);
        ReadField(closure);
        // In these kinds the eighth header word tells an open element by -2. Kinds 1 and 8 have no
        // such word, so EndElement finds out from their points.
        open_ = closure == -2;
    }
    pointCount_ = 0;
}

GdcItem GdcVectorFile::TakeWaiting() {
    hasWaiting_ = false;
    return GdcItem{waiting_.x, waiting_.y, waiting_.type};
}

GdcItem GdcVectorFile::EndElement() {
    inElement_ = false;
    if (!hasWaiting_) {
        return Marker(GdcItem::kElementEnd);
    }
    // Closure needs the last point, which is why it was held back: dropping it avoids a doubled
    // start point.
    if (IsDrawnKind1Or8(kind_)) {
        const bool closes = std::llabs(last_.rawX - first_.rawX) <= kClosingDistance &&
                            std::llabs(last_.rawY - first_.rawY) <= kClosingDistance &&
                            last_.type == first_.type;
        open_ = !closes;
        if (closes) {
            hasWaiting_ = false;
            return Marker(GdcItem::kElementEnd);
        }
    }
    // Two items are due, the point and the marker; the marker goes out on the next call.
    endNext_ = true;
    return TakeWaiting();
}

GdcItem GdcVectorFile::StartOrEndOfData(int32_t code) {
    if (inElement_) {
        // The code waits until the point and the end marker are out. Its header stays unread until
        // then, because reading it would overwrite the kind and open flag of the element being
        // ended.
        queuedCode_ = code;
        return EndElement();
    }
    if (hasWaiting_) {
        queuedCode_ = code;
        return TakeWaiting();
    }
    if (code == kEndOfFile) {
        return Marker(GdcItem::kEndOfData);
    }
    // Reached with no element open and no point waiting. The header after an end-of-data code has
    // to be read too, or its words would be taken for points.
    ReadElementHeader();
    if (code == kCodeStart) {
        inElement_ = true;
        return Marker(GdcItem::kElementStart);
    }
    return Marker(GdcItem::kEndOfData);
}

GdcItem GdcVectorFile::NextPoint() {
    if (endNext_) {
        endNext_ = false;
        return Marker(GdcItem::kElementEnd);
    }
    if (queuedCode_ != 0) {
        const int32_t code = queuedCode_;
        queuedCode_ = 0;
        return StartOrEndOfData(code);
    }
    for (;;) {
        int16_t word = 0;
        if (!ReadWord(word)) {
            return StartOrEndOfData(kEndOfFile);
        }
        // Negative words are below the codes as well, so they begin a point. For points A, B, C
        // and an end code, A goes out when B is read, B when C is read, and C at the code.
        if (word < kCodeEndOfData) {
            Point point;
            if (!ReadPoint(word, point)) {
                if (ended_) {
                    return StartOrEndOfData(kEndOfFile);
                }
                continue;  // an element of another kind: its words are passed over
            }
            if (IsDrawnKind1Or8(kind_) && pointCount_ == 0) {
                first_ = point;
            }
            last_ = point;
            ++pointCount_;
            if (hasWaiting_) {
                const GdcItem result = TakeWaiting();
                waiting_ = point;
                hasWaiting_ = true;
                return result;
            }
            waiting_ = point;
            hasWaiting_ = true;
            continue;
        }
        switch (word) {
            case kCodeStart:
            case kCodeEndOfData:
                return StartOrEndOfData(word);
            case kCodeEnd:
                return EndElement();
            default:
                break;  // filler and the codes from 0x7FC0
        }
    }
}
