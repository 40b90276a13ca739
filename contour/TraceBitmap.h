#pragma once

// The two-level picture the tracer works on: drawing or background per pixel, stored the way
// libpotrace reads it (scanline 0 at the bottom, the leftmost pixel in the highest bit).
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <potracelib.h>

class TraceBitmap {
public:
    // Pictures beyond this many pixels are refused: their bitmap alone would take hundreds of
    // megabytes.
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 30;

    TraceBitmap() = default;
    // All background. The size must lie within kMaxPixels.
    TraceBitmap(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Row 0 is the top row of the picture.
    void SetDrawing(int32_t column, int32_t row);
    bool IsDrawing(int32_t column, int32_t row) const;

    // The view libpotrace reads; valid while the bitmap lives.
    potrace_bitmap_t View();

private:
    size_t WordIndex(int32_t column, int32_t row) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t wordsPerLine_ = 0;
    std::vector<potrace_word> words_;
};

// Reads a PNM picture (P1 to P6, maxval up to 65535): a pixel darker than half the maxval is
// drawing (colour pictures by their luminance; in bitmaps, black). False with error set for
// anything that is no PNM picture or is cut short.
bool ReadPnm(std::istream& in, TraceBitmap& bitmap, std::string& error);
