/*
 * Passes the spool bytes on to an open file or appends them to a string, with file errors reported
 * through the error argument.
 */
#include "common/plotter/SpoolSink.h"

#include <errno.h>

#include <string_view>

bool SpoolFileSink::Write(const uint8_t* data, size_t size, std::error_code& error) {
    if (!file_.IsOpen()) {
        error = std::error_code(EBADF, std::generic_category());
        return false;
    }
    return file_.WriteAll(std::string_view(reinterpret_cast<const char*>(data), size), error);
}

bool SpoolFileSink::Close(std::error_code& error) {
    return file_.Close(error);
}

bool SpoolMemorySink::Write(const uint8_t* data, size_t size, std::error_code& error) {
    // Leaves error untouched; the return value alone tells success.
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
}
