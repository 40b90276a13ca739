/*
 * Keeps a ring in which the count, not the two indexes, tells full from empty, since the indexes
 * are equal in both cases.
 */
#include "production/core/GFifo.h"

#include <new>

GFifo::GFifo(int32_t size) {
    if (size > 0) {
        buffer_.reset(new (std::nothrow) char[static_cast<size_t>(size)]);
        // A failed allocation leaves the size at 0, so Put returns before it touches the null
        // buffer.
        size_ = buffer_ ? size : 0;
    }
}

GFifo::~GFifo() = default;

bool GFifo::Reset() {
    std::lock_guard lock(mutex_);
    readIndex_ = 0;
    writeIndex_ = 0;
    count_ = 0;
    return buffer_ != nullptr;
}

bool GFifo::Put(char byte) {
    std::lock_guard lock(mutex_);
    if (count_ >= size_) {
        return false;
    }
    buffer_[writeIndex_] = byte;
    writeIndex_ = (writeIndex_ + 1) % size_;
    ++count_;
    return true;
}

bool GFifo::Get(char& byte) {
    std::lock_guard lock(mutex_);
    if (count_ == 0) {
        return false;
    }
    byte = buffer_[readIndex_];
    readIndex_ = (readIndex_ + 1) % size_;
    --count_;
    return true;
}
