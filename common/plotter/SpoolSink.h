#pragma once

// Where the spool writer's bytes go: the spool file, or memory for tests and measurements.
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/FileDescriptor.h"

class SpoolSink {
public:
    virtual ~SpoolSink() = default;
    // Writes all the bytes; false with error set when that failed.
    virtual bool Write(const uint8_t* data, size_t size, std::error_code& error) = 0;
    // Ends the writing; false with error set when the bytes may not all have arrived.
    virtual bool Close(std::error_code& error) { return true; }
};

// A file open for writing; the sink owns its descriptor.
class SpoolFileSink : public SpoolSink {
public:
    explicit SpoolFileSink(FileDescriptor file) : file_(std::move(file)) {}

    bool Write(const uint8_t* data, size_t size, std::error_code& error) override;
    bool Close(std::error_code& error) override;

private:
    FileDescriptor file_;
};

// Keeps the bytes in memory.
class SpoolMemorySink : public SpoolSink {
public:
    bool Write(const uint8_t* data, size_t size, std::error_code& error) override;

    std::string bytes;
};
