/*
 * Holds a picture of one bit per pixel in the layout libpotrace expects and fills it from the six
 * PNM formats P1 to P6. ReadPnm parses the header, checks the size, makes a bitmap of zero words
 * and then sets a bit for each dark pixel, so light pixels need no write. Callers count rows from
 * the top as PNM does; WordIndex alone turns them into the bottom-up order of the memory. View
 * lends out that same memory without copying, so the bitmap must outlive its use.
 */
#include "contour/TraceBitmap.h"

#include <cctype>
#include <limits>

namespace {

// The width of the word depends on the platform, so the layout is computed from it instead of
// assuming 64 bits.
constexpr int kBitsPerWord = std::numeric_limits<potrace_word>::digits;

// Stops in front of the first character that is neither blank nor comment, leaving it for the
// caller to read.
void SkipBlanksAndComments(std::istream& in) {
    int c;
    while ((c = in.peek()) != EOF) {
        if (std::isspace(c)) {
            in.get();
        } else if (c == '#') {
            while ((c = in.get()) != EOF && c != '\n' && c != '\r') {
            }
        } else {
            return;
        }
    }
}

// A decimal number behind blanks and "#" comments.
bool ReadNumber(std::istream& in, uint32_t& value) {
    SkipBlanksAndComments(in);
    uint64_t number = 0;
    int digits = 0;
    while (std::isdigit(in.peek())) {
        number = number * 10 + static_cast<uint64_t>(in.get() - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing, however long the number
        // is.
        if (number > UINT32_MAX) {
            return false;
        }
        ++digits;
    }
    value = static_cast<uint32_t>(number);
    return digits > 0;
}

// A header number, ended by exactly one blank: in binary pictures the pixels follow it.
bool ReadHeaderNumber(std::istream& in, uint32_t& value) {
    // Just one character is taken, because a first pixel byte such as 0x20 or 0x0A would itself
    // pass for a blank.
    return ReadNumber(in, value) && std::isspace(in.get());
}

// A pixel of a plain bitmap: one digit, standing alone or not.
bool ReadPlainBit(std::istream& in, uint32_t& value) {
    // Digits may touch: "0110" is four pixels here, where ReadNumber would take it as the number
    // 110.
    SkipBlanksAndComments(in);
    int c = in.get();
    if (c != '0' && c != '1') {
        return false;
    }
    value = static_cast<uint32_t>(c - '0');
    return true;
}

}  // namespace

// Each row fills whole words, rounded up: with 64-bit words a width of 65 needs (65 + 63) / 64 =
// 2.
TraceBitmap::TraceBitmap(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      wordsPerLine_((width + kBitsPerWord - 1) / kBitsPerWord),
      words_(static_cast<size_t>(wordsPerLine_) * static_cast<size_t>(height), 0) {}

size_t TraceBitmap::WordIndex(int32_t column, int32_t row) const {
    const int32_t line = height_ - 1 - row;
    return static_cast<size_t>(line) * static_cast<size_t>(wordsPerLine_) +
           static_cast<size_t>(column / kBitsPerWord);
}

void TraceBitmap::SetDrawing(int32_t column, int32_t row) {
    // The leftmost pixel of a word is its highest bit: with 64-bit words, column 65 is bit 62 of
    // the row's second word.
    words_[WordIndex(column, row)] |= potrace_word{1} << (kBitsPerWord - 1 - column % kBitsPerWord);
}

bool TraceBitmap::IsDrawing(int32_t column, int32_t row) const {
    return (words_[WordIndex(column, row)] >> (kBitsPerWord - 1 - column % kBitsPerWord) & 1) != 0;
}

potrace_bitmap_t TraceBitmap::View() {
    return potrace_bitmap_t{width_, height_, wordsPerLine_, words_.data()};
}

bool ReadPnm(std::istream& in, TraceBitmap& bitmap, std::string& error) {
    char magic[2] = {};
    in.read(magic, 2);
    if (in.gcount() != 2 || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6') {
        error = "not a PNM picture";
        return false;
    }
    const int format = magic[1] - '0';
    // P1 to P3 hold bits, grey and colour as text; P4 to P6 hold the same three in binary.
    const bool plain = format <= 3;
    const bool bits = format == 1 || format == 4;
    const int channels = format == 3 || format == 6 ? 3 : 1;
    uint32_t width = 0;
    uint32_t height = 0;
    // Bitmaps have no maxval in their header, so the 1 set here stays and passes the check below.
    uint32_t maxval = 1;
    if (!ReadHeaderNumber(in, width) || !ReadHeaderNumber(in, height) ||
        (!bits && !ReadHeaderNumber(in, maxval))) {
        error = "damaged PNM header";
        return false;
    }
    // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass.
    // The check comes before the memory is allocated.
    if (width == 0 || height == 0 || maxval == 0 || maxval > 65535 || width > INT32_MAX ||
        height > INT32_MAX || uint64_t{width} * height > TraceBitmap::kMaxPixels) {
        error =
            "picture size not supported: " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // The caller's bitmap is replaced here, so a later failure leaves it with only the pixels read
    // so far.
    bitmap = TraceBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height));
    const int sampleBytes = maxval > 255 ? 2 : 1;
    std::vector<unsigned char> line;
    if (!plain) {
        // Binary bitmap rows are padded to whole bytes: a width of 10 takes 2.
        line.resize(bits ? (width + 7) / 8 : size_t{width} * channels * sampleBytes);
    }
    for (uint32_t row = 0; row < height; ++row) {
        if (!plain) {
            in.read(reinterpret_cast<char*>(line.data()),
                    static_cast<std::streamsize>(line.size()));
            if (static_cast<size_t>(in.gcount()) != line.size()) {
                error = "PNM picture cut short";
                return false;
            }
        }
        for (uint32_t column = 0; column < width; ++column) {
            bool drawing = false;
            if (bits) {
                uint32_t bit = 0;
                if (plain) {
                    if (!ReadPlainBit(in, bit)) {
                        error = "PNM picture cut short";
                        return false;
                    }
                } else {
                    bit = line[column / 8] >> (7 - column % 8) & 1;
                }
                drawing = bit == 1;  // 1 is black
            } else {
                double samples[3] = {};
                for (int channel = 0; channel < channels; ++channel) {
                    uint32_t value = 0;
                    if (plain) {
                        if (!ReadNumber(in, value)) {
                            error = "PNM picture cut short";
                            return false;
                        }
                    } else {
                        // In 16-bit colour, the green sample of column 2 starts at (2 * 3 + 1) * 2
                        // = 14, high byte first.
                        size_t at = (size_t{column} * channels + channel) * sampleBytes;
                        value =
                            sampleBytes == 2 ? uint32_t{line[at]} << 8 | line[at + 1] : line[at];
                    }
                    samples[channel] = value;
                }
                // The colour weights add up to 1, so the level has the same range as a grey sample
                // and one comparison serves both.
                const double level =
                    channels == 3 ? 0.299 * samples[0] + 0.587 * samples[1] + 0.114 * samples[2]
                                  : samples[0];
                // Doubling the level avoids halving an odd maxval: with 255, level 127 gives 254
                // and is drawing, 128 gives 256 and is not.
                drawing = 2.0 * level < maxval;
            }
            if (drawing) {
                bitmap.SetDrawing(static_cast<int32_t>(column), static_cast<int32_t>(row));
            }
        }
    }
    return true;
}
