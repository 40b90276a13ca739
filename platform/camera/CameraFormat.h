#pragma once

// The video format a camera is opened in: the value names a format ("NTSC", the default, or
// "PAL") or, when it holds a ".", a format file of lines "Device=", "Width=" and "Height="
// (blank lines and lines starting with ";" or "#" are passed over; names in any case).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

inline constexpr int32_t kMaxCameraSide = 8192;
// A format file is a few short lines; anything longer is not one.
inline constexpr size_t kMaxFormatFileBytes = 64 * 1024;

struct CameraFormat {
    std::string device;  // empty: the device the grabber was made for
    int32_t width = 640;
    int32_t height = 480;
};

// The format a value names. False with error set (CameraError) and text saying why when the
// name is unknown or the file cannot be read or is damaged; format is then left as it was.
bool ResolveCameraFormat(const std::string& formatValue, CameraFormat& format,
                         std::error_code& error, std::string& text);

// A format file's bytes. False with text saying why (naming the line) when they are not text,
// a line is not one of the three, a size is not a whole number from 1 to kMaxCameraSide, or
// Width or Height is missing; format is then left as it was.
bool ParseCameraFormatFile(std::string_view bytes, CameraFormat& format, std::string& text);

// A format file from the disk: the same, with error FormatFileUnopenable when the file cannot
// be opened or read, or is larger than kMaxFormatFileBytes, and BadFormatFile when it is
// damaged. text names the file.
bool ReadCameraFormatFile(const std::filesystem::path& path, CameraFormat& format,
                          std::error_code& error, std::string& text);
