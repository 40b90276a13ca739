/*
 * Encodes a frame with libtiff into a string in memory. After checking the arguments, EncodeTiff
 * opens the library on callbacks that read, write and seek in one MemoryFile, then WriteImage sets
 * the tags and writes the rows, and the directory follows. The error handler leaves its text in
 * the same MemoryFile, where the failure message is picked up. The caller's bytes are replaced
 * only when these steps succeed.
 */
#include "platform/camera/TiffEncoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The growing file behind the TIFF library's client calls.
struct MemoryFile {
    std::string bytes;
    // May lie beyond the end after a seek: a read there gives nothing, and a write fills the gap
    // with zeros.
    uint64_t position = 0;
    std::string failure;  // the library's last error text
};

// Near the end it returns less than asked: with 100 bytes held and position 90, a request for 20
// copies 10.
tmsize_t ReadMemory(thandle_t handle, void* data, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0 || file->position >= file->bytes.size()) {
        return 0;
    }
    const size_t count = std::min(static_cast<size_t>(size),
                                  file->bytes.size() - static_cast<size_t>(file->position));
    std::copy_n(file->bytes.data() + file->position, count, static_cast<char*>(data));
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteMemory(thandle_t handle, void* data, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0) {
        return 0;
    }
    const size_t end = static_cast<size_t>(file->position) + static_cast<size_t>(size);
    // Grows the file only when the write passes its end, because the library also goes back to
    // patch offsets: 8 bytes written at position 4 of 100 leave the length at 100.
    if (end > file->bytes.size()) {
        file->bytes.resize(end);
    }
    std::copy_n(static_cast<const char*>(data), size, file->bytes.data() + file->position);
    file->position = end;
    return size;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const int64_t base = whence == SEEK_CUR   ? static_cast<int64_t>(file->position)
                         : whence == SEEK_END ? static_cast<int64_t>(file->bytes.size())
                                              : 0;
    const int64_t target = base + static_cast<int64_t>(offset);
    // A target before the start is refused and the position stays where it was.
    if (target < 0) {
        return static_cast<toff_t>(-1);
    }
    file->position = static_cast<uint64_t>(target);
    return file->position;
}

// Nothing to release: the MemoryFile belongs to EncodeTiff, which still needs its bytes after the
// close.
int CloseMemory(thandle_t) {
    return 0;
}

toff_t SizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->bytes.size();
}

// Zero tells the library that there is no mapping, so it uses the read callback instead.
int MapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

// Keeps the library's complaint for the caller's message instead of printing it.
int KeepError(TIFF*, void* userData, const char* module, const char* format, va_list arguments) {
    char text[512];
    // Cuts a message after 511 characters and still ends it with a zero.
    std::vsnprintf(text, sizeof text, format, arguments);
    auto* file = static_cast<MemoryFile*>(userData);
    file->failure = module != nullptr ? std::string(module) + ": " + text : std::string(text);
    // Nonzero marks the message as handled, which keeps the library's global handler from printing
    // it.
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

bool WriteImage(TIFF* tiff, int32_t width, int32_t height, int32_t samplesPerPixel,
                std::span<const uint8_t> pixels) {
    const bool grey = samplesPerPixel == 1;
    // The size, sample and layout tags come before the rows per strip, since TIFFDefaultStripSize
    // works from the length of a scanline.
    if (TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width)) != 1 ||
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height)) != 1 ||
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(samplesPerPixel)) != 1 ||
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8)) != 1 ||
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) != 1 ||
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) != 1 ||
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) !=
            1 ||
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)) != 1) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(samplesPerPixel);
    // The library takes a writable row and may alter it, so each row is copied out of the const
    // pixels.
    std::vector<uint8_t> row(rowBytes);
    for (int32_t y = 0; y < height; ++y) {
        // At width 640, grey rows start at 0, 640 and 1280, colour rows at 0, 1920 and 3840.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)),
                    rowBytes, row.begin());
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool EncodeTiff(int32_t width, int32_t height, int32_t samplesPerPixel,
                std::span<const uint8_t> pixels, std::string& bytes, std::string& text) {
    // WriteImage relies on this exact size, as it does not check its offsets: 640 x 480 in colour
    // needs 921600 bytes. The factors are widened first so that the product is not formed in 32
    // bits.
    if (width < 1 || height < 1 || (samplesPerPixel != 1 && samplesPerPixel != 3) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) *
                             static_cast<size_t>(samplesPerPixel)) {
        text = "no image to save";
        return false;
    }
    MemoryFile file;
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) {
        text = "out of memory";
        return false;
    }
    // Set before opening, so that complaints about the open itself reach file.failure too.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, nullptr);
    TIFF* tiff =
        TIFFClientOpenExt("frame", "w", &file, ReadMemory, WriteMemory, SeekMemory, CloseMemory,
                          SizeOfMemory, MapNothing, UnmapNothing, options.get());
    if (tiff == nullptr) {
        text = file.failure.empty() ? "the TIFF library refused" : file.failure;
        return false;
    }
    const bool written =
        WriteImage(tiff, width, height, samplesPerPixel, pixels) && TIFFWriteDirectory(tiff) == 1;
    // Closing frees the handle on failure as well, and it must precede the move below because it
    // may still write through the callbacks into file.
    TIFFClose(tiff);
    if (!written) {
        text = file.failure.empty() ? "the TIFF library refused" : file.failure;
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}
