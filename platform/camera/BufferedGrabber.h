#pragma once

// What every backend shares: the two frame buffers (1: the snapped grey frame; 2: the
// annotated colour copy), their size, reading and writing them, and saving them as TIFF.
// A backend opens its source, then calls AllocateBuffers, and stores each snapped frame with
// StoreSnappedFrame.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/camera/FrameGrabber.h"

class BufferedGrabber : public FrameGrabber {
public:
    int32_t ImageWidth() const override { return width_; }
    int32_t ImageHeight() const override { return height_; }
    bool ReadGrey(std::span<uint8_t> buffer) const override;
    bool WriteRowBgr(int32_t y, std::span<const uint8_t> row) override;
    bool SaveTiff(CameraBuffer buffer, const std::filesystem::path& path, std::error_code& error,
                  std::string& text) const override;

protected:
    // Both buffers black, of the given size (0 x 0 frees them).
    void AllocateBuffers(int32_t width, int32_t height);
    size_t FrameBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    // pixels holds exactly FrameBytes() bytes.
    void StoreSnappedFrame(std::span<const uint8_t> pixels);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> grey_;  // frame buffer 1
    std::vector<uint8_t> bgr_;   // frame buffer 2, blue, green, red per pixel
};
