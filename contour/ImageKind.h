#pragma once

// The image formats the tracing program takes, told by the file's first bytes (MacPaint,
// which has no mark of its own, by the extension ".mac"), and the netpbm program that turns
// each into a PNM picture.
#include <filesystem>
#include <string_view>

enum class ImageKind { kUnknown, kBmp, kJpeg, kTiff, kPcx, kMacPaint };

// firstBytes: at least the first 4 bytes of the file when it has them.
ImageKind DetectImageKind(const std::filesystem::path& path, std::string_view firstBytes);

// The netpbm converter of the kind, reading the file named as its argument and writing PNM
// on its standard output; null for kUnknown.
const char* PnmConverterFor(ImageKind kind);
