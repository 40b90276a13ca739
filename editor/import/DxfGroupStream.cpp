#include "editor/import/DxfGroupStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "editor/import/DrawingNumbers.h"
#include "editor/import/ImportInput.h"

namespace {

// The offset of the first line feed among the bytes, or their count when there is none. A line
// of a drawing is mostly a few bytes long: the first ones are looked at eight at a time before
// the library search takes the rest.
size_t FindLineFeed(const char* start, size_t available) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighBits = 0x8080808080808080ull;
        constexpr uint64_t kFeeds = kOnes * static_cast<uint8_t>('\n');
        constexpr size_t kWordsFirst = 4;
        size_t at = 0;
        for (size_t word = 0; word < kWordsFirst && at + sizeof(uint64_t) <= available; ++word) {
            uint64_t bytes = 0;
            std::memcpy(&bytes, start + at, sizeof bytes);
            const uint64_t zeroWhereFeed = bytes ^ kFeeds;
            // The lowest marked byte is the first zero byte exactly; the borrows that may
            // mark bytes above it do not matter.
            const uint64_t marked = (zeroWhereFeed - kOnes) & ~zeroWhereFeed & kHighBits;
            if (marked != 0) {
                return at + static_cast<size_t>(std::countr_zero(marked)) / 8;
            }
            at += sizeof(uint64_t);
        }
        const void* found = std::memchr(start + at, '\n', available - at);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - start) : available;
    } else {
        const void* found = std::memchr(start, '\n', available);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - start) : available;
    }
}

}  // namespace

void DxfGroupStream::Reset(ImportInput& input) {
    input_ = &input;
    block_ = {};
    position_ = 0;
    pushedCount_ = 0;
    exhausted_ = false;
    lineNumber_ = 0;
}

bool DxfGroupStream::FillBlock() {
    if (exhausted_ || input_ == nullptr) {
        exhausted_ = true;
        return false;
    }
    block_ = input_->NextBlock();
    position_ = 0;
    if (block_.empty()) {
        exhausted_ = true;
        return false;
    }
    return true;
}

bool DxfGroupStream::StartsWith(std::string_view start) {
    if (position_ >= block_.size() && !FillBlock()) {
        return start.empty();
    }
    // A block is at least as long as any start looked for, unless the data is shorter.
    return block_.substr(position_).substr(0, start.size()) == start;
}

bool DxfGroupStream::ReadLine(std::string_view& line) {
    if (position_ >= block_.size() && !FillBlock()) {
        line = {};
        return false;
    }
    // Nearly every line lies whole in the block and is short.
    if (TakeLineInBlock(line)) {
        return true;
    }
    if (!ReadLongLine(longLine_)) {
        return false;
    }
    line = longLine_;
    return true;
}

bool DxfGroupStream::TakeLineInBlock(std::string_view& line) {
    if (position_ >= block_.size()) {
        return false;
    }
    const char* start = block_.data() + position_;
    const size_t available = block_.size() - position_;
    size_t length = FindLineFeed(start, available);
    if (length == available) {
        return false;
    }
    position_ += length + 1;
    ++lineNumber_;
    if (length > 0 && start[length - 1] == '\r') {
        --length;
    }
    line = std::string_view(start, std::min(length, kMaxLineLength));
    return true;
}

bool DxfGroupStream::ReadLongLine(std::string& line) {
    line.clear();
    // Bytes of the line beyond the kept length are counted but not stored.
    size_t length = 0;
    char last = '\0';
    for (;;) {
        const char* start = block_.data() + position_;
        size_t available = block_.size() - position_;
        const void* found = std::memchr(start, '\n', available);
        size_t piece =
            found ? static_cast<size_t>(static_cast<const char*>(found) - start) : available;
        if (piece > 0) {
            if (length < kMaxLineLength + 1) {
                // One byte beyond the kept length is stored, so a carriage return that ends
                // a line of exactly the kept length can still be dropped.
                line.append(start, std::min(piece, kMaxLineLength + 1 - length));
            }
            length += piece;
            last = start[piece - 1];
        }
        position_ += piece;
        if (found) {
            ++position_;
            break;
        }
        if (!FillBlock()) {
            break;  // the last line of the data, without a line end
        }
    }
    ++lineNumber_;
    if (last == '\r' && length <= kMaxLineLength + 1) {
        line.pop_back();
    }
    if (line.size() > kMaxLineLength) {
        line.resize(kMaxLineLength);
    }
    return true;
}

bool DxfGroupStream::ReadCodeLine(int32_t& code) {
    std::string_view line;
    if (!ReadLine(line)) {
        return false;
    }
    code = ParseDrawingInt(line);
    return true;
}

bool DxfGroupStream::ReadPair(DxfPairView& pair) {
    int32_t code = 0;
    if (!ReadCodeLine(code)) {
        return false;
    }
    if (!ReadLine(pair.value)) {
        return false;
    }
    pair.code = code;
    return true;
}

bool DxfGroupStream::NextPair(DxfPairView& pair) {
    if (pushedCount_ > 0) {
        // The slot keeps its text until a pair is pushed back into it again.
        const DxfEntity& top = pushedBack_[--pushedCount_];
        pair.code = top.code;
        pair.value = top.value;
        return true;
    }
    return ReadPair(pair);
}

void DxfGroupStream::UnreadPair(const DxfPairView& pair) {
    // The slots are kept, so pushing back reuses their text storage.
    if (pushedCount_ == pushedBack_.size()) {
        pushedBack_.emplace_back();
    }
    DxfEntity& slot = pushedBack_[pushedCount_++];
    slot.code = pair.code;
    // A pair taken from this very slot and pushed straight back is there already.
    if (pair.value.data() != slot.value.data() || pair.value.size() != slot.value.size()) {
        slot.value.assign(pair.value);
    }
}

bool DxfGroupStream::NextGroup(DxfEntity& pair) {
    if (pushedCount_ > 0) {
        DxfEntity& top = pushedBack_[--pushedCount_];
        pair.code = top.code;
        pair.value.swap(top.value);
        return true;
    }
    DxfPairView view;
    if (!ReadPair(view)) {
        return false;
    }
    pair.code = view.code;
    pair.value.assign(view.value);
    return true;
}

void DxfGroupStream::UnreadGroup(const DxfEntity& pair) {
    UnreadPair(DxfPairView{pair.code, pair.value});
}

uint64_t DxfGroupStream::RemainingBytes() const {
    uint64_t remaining = input_ != nullptr ? input_->Remaining() : 0;
    uint64_t buffered = block_.size() - position_;
    return remaining > UINT64_MAX - buffered ? UINT64_MAX : remaining + buffered;
}
