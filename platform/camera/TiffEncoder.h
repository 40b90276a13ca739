#pragma once

// A frame as the bytes of an uncompressed TIFF file, built in memory so that the atomic file
// layer can put it in place whole or not at all.
#include <cstdint>
#include <span>
#include <string>

// samplesPerPixel is 1 (8-bit grey) or 3 (8-bit red, green, blue); pixels holds width * height
// * samplesPerPixel bytes, row after row. False with text saying why otherwise, or when the
// TIFF library refuses.
bool EncodeTiff(int32_t width, int32_t height, int32_t samplesPerPixel,
                std::span<const uint8_t> pixels, std::string& bytes, std::string& text);
