#include "editor/import/DxfGroupStream.h"

#include <algorithm>
#include <cstring>

#include "editor/import/DrawingNumbers.h"
#include "editor/import/ImportInput.h"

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

bool DxfGroupStream::ReadLine(std::string& line) {
    if (position_ >= block_.size() && !FillBlock()) {
        line.clear();
        return false;
    }
    // Nearly every line lies whole in the block and is short.
    std::string_view whole;
    if (TakeLineInBlock(whole)) {
        line.assign(whole);
        return true;
    }
    return ReadLongLine(line);
}

bool DxfGroupStream::TakeLineInBlock(std::string_view& line) {
    if (position_ >= block_.size()) {
        return false;
    }
    const char* start = block_.data() + position_;
    const size_t available = block_.size() - position_;
    const void* found = std::memchr(start, '\n', available);
    if (found == nullptr) {
        return false;
    }
    size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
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
    // A code line that lies whole in the block is read where it lies, without a copy.
    std::string_view whole;
    if (TakeLineInBlock(whole)) {
        code = ParseDrawingInt(whole);
        return true;
    }
    if (!ReadLine(codeLine_)) {
        return false;
    }
    code = ParseDrawingInt(codeLine_);
    return true;
}

bool DxfGroupStream::ReadGroup(DxfEntity& pair) {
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

bool DxfGroupStream::NextGroup(DxfEntity& pair) {
    if (pushedCount_ > 0) {
        DxfEntity& top = pushedBack_[--pushedCount_];
        pair.code = top.code;
        pair.value.swap(top.value);
        return true;
    }
    return ReadGroup(pair);
}

void DxfGroupStream::UnreadGroup(const DxfEntity& pair) {
    // The slots are kept, so pushing back reuses their text storage.
    if (pushedCount_ == pushedBack_.size()) {
        pushedBack_.emplace_back();
    }
    DxfEntity& slot = pushedBack_[pushedCount_++];
    slot.code = pair.code;
    slot.value.assign(pair.value);
}

uint64_t DxfGroupStream::RemainingBytes() const {
    uint64_t remaining = input_ != nullptr ? input_->Remaining() : 0;
    uint64_t buffered = block_.size() - position_;
    return remaining > UINT64_MAX - buffered ? UINT64_MAX : remaining + buffered;
}
