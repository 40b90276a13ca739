#pragma once

// Where the spool writer's bytes go: the spool file, or memory for tests and measurements.
#include <cstddef>
#include <cstdint>
#include <string>

class SpoolSink {
public:
    virtual ~SpoolSink() = default;
    // Writes all the bytes; false with osError set (an errno value) when that failed.
    virtual bool Write(const uint8_t* data, size_t size, int& osError) = 0;
    // Ends the writing; false with osError set when the bytes may not all have arrived.
    virtual bool Close(int& osError) { return true; }
};

// A file open for writing, given as its descriptor, which the sink then owns.
class SpoolFileSink : public SpoolSink {
public:
    explicit SpoolFileSink(int fd) : fd_(fd) {}
    // Closes a descriptor still open, without telling anyone.
    ~SpoolFileSink() override;
    SpoolFileSink(const SpoolFileSink&) = delete;
    SpoolFileSink& operator=(const SpoolFileSink&) = delete;

    bool Write(const uint8_t* data, size_t size, int& osError) override;
    bool Close(int& osError) override;

private:
    int fd_;
};

// Keeps the bytes in memory.
class SpoolMemorySink : public SpoolSink {
public:
    bool Write(const uint8_t* data, size_t size, int& osError) override;

    std::string bytes;
};
