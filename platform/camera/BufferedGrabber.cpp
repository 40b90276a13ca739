/*
 * Holds a grey frame and a separate colour frame of one size, which AllocateBuffers sets before
 * frames are stored or read. StoreSnappedFrame fills only the grey one, WriteRowBgr the colour one
 * row by row, and SaveTiff encodes either in memory before writing.
 */
#include "platform/camera/BufferedGrabber.h"

#include <algorithm>

#include "platform/camera/CameraError.h"
#include "platform/camera/TiffEncoder.h"
#include "platform/files/AtomicFile.h"

bool BufferedGrabber::ReadGrey(std::span<uint8_t> buffer) const {
    // Before allocation an empty buffer would match in size and pass for a frame.
    if (grey_.empty() || buffer.size() != grey_.size()) {
        return false;
    }
    std::copy(grey_.begin(), grey_.end(), buffer.begin());
    return true;
}

bool BufferedGrabber::WriteRowBgr(int32_t y, std::span<const uint8_t> row) {
    const size_t rowBytes = 3 * static_cast<size_t>(width_);
    if (y < 0 || y >= height_ || row.size() != rowBytes) {
        return false;
    }
    // At width 4 a row has 12 bytes, so row 2 starts at byte 24.
    std::copy(row.begin(), row.end(),
              bgr_.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    return true;
}

bool BufferedGrabber::SaveTiff(CameraBuffer buffer, const std::filesystem::path& path,
                               std::error_code& error, std::string& text) const {
    std::vector<uint8_t> rgb;
    std::span<const uint8_t> pixels = grey_;
    int32_t samples = 1;
    if (buffer == CameraBuffer::Annotated) {
        rgb.resize(bgr_.size());
        // Blue and red change places for the encoder: 10, 20, 30 becomes 30, 20, 10.
        for (size_t at = 0; at + 2 < bgr_.size(); at += 3) {
            rgb[at] = bgr_[at + 2];
            rgb[at + 1] = bgr_[at + 1];
            rgb[at + 2] = bgr_[at];
        }
        pixels = rgb;
        samples = 3;
    }
    std::string bytes;
    if (!EncodeTiff(width_, height_, samples, pixels, bytes, text)) {
        error = CameraError::TiffNotWritten;
        return false;
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        text = '"';
        text += path.string();
        text += "\": " + error.message();
        return false;
    }
    return true;
}

void BufferedGrabber::AllocateBuffers(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    // assign overwrites old pixels even when the size stays the same.
    grey_.assign(FrameBytes(), 0);
    bgr_.assign(3 * FrameBytes(), 0);
}

void BufferedGrabber::StoreSnappedFrame(std::span<const uint8_t> pixels) {
    if (pixels.size() == grey_.size()) {
        std::copy(pixels.begin(), pixels.end(), grey_.begin());
    }
}
