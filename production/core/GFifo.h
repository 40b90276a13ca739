#pragma once

// The receive queue between the serial reader thread, which puts every byte the table sends,
// and the engine, which takes the table's replies out one byte at a time. A ring of a fixed
// size: when it is full, further bytes are dropped until the engine takes some out. Every
// operation holds the queue's lock, so the two threads may call at any time.
#include <cstdint>
#include <memory>
#include <mutex>

class GFifo {
public:
    // A queue of size bytes; a size below 1, or memory that cannot be had, gives a queue
    // without buffer (Reset says so, Put and Get fail).
    explicit GFifo(int32_t size);
    virtual ~GFifo();
    GFifo(const GFifo&) = delete;
    GFifo& operator=(const GFifo&) = delete;

    // Empties the queue; returns whether it has a buffer.
    bool Reset();
    // Stores one byte; false (the byte dropped) when the queue is full.
    bool Put(char byte);
    // Takes the oldest byte; false when the queue is empty.
    bool Get(char& byte);

private:
    std::mutex mutex_;
    std::unique_ptr<char[]> buffer_;
    int32_t size_ = 0;
    int32_t readIndex_ = 0;
    int32_t writeIndex_ = 0;
    int32_t count_ = 0;
};
