#pragma once

// Why the camera refused: the grabber's own causes, beside the errno values (generic category)
// that the system gives for a device or socket it cannot open. The numbers are what the
// operator's open message shows ("Error %d while opening driver").
#include <cstdint>
#include <system_error>
#include <type_traits>

enum class CameraError : int32_t {
    UnknownVideoFormat = 1,    // a format value that is neither a known name nor a file
    FormatFileUnopenable = 2,  // the format file named by the value cannot be opened or read
    BadFormatFile = 3,         // the format file is not text, or misses or spoils a line
    DeviceUnsuitable = 4,      // the device cannot stream grey frames of the format's size
    NotOpen = 5,               // the grabber is closed
    NoFrame = 6,               // no whole frame within the time limit
    BadFrame = 7,              // a short frame, another size than announced, or garbage
    BadBuffer = 8,             // a caller's buffer or row of the wrong size, or no such row
    TiffNotWritten = 9,        // the image could not be encoded as TIFF
};

const std::error_category& CameraCategory();

// The name std::error_code looks for beside the enum (argument-dependent lookup).
// NOLINTNEXTLINE(readability-identifier-naming)
inline std::error_code make_error_code(CameraError error) {
    return {static_cast<int>(error), CameraCategory()};
}

template <>
struct std::is_error_code_enum<CameraError> : std::true_type {};
