#pragma once

// An in-process frame grabber for the camera tests: every snap asks a render function for the
// frame, so a test can serve a fixed picture or one that follows the simulated table's head.
// Frames are drawn with the helpers below: dark discs and rectangles on a light sheet, and
// seeded noise. Buffer 2 and the TIFF files are kept in memory.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/camera/FrameGrabber.h"

namespace test {

inline constexpr uint8_t kSheetGrey = 200;
inline constexpr uint8_t kMarkGrey = 50;

inline CameraFrame BlankFrame(int32_t width, int32_t height, uint8_t grey = kSheetGrey) {
    CameraFrame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width) * height, grey);
    return frame;
}

// A disc of radius r centred at (cx, cy) in pixels (pixel centres at whole numbers).
inline void DrawDisc(CameraFrame& frame, double cx, double cy, double r, uint8_t grey = kMarkGrey) {
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
                frame.pixels[static_cast<size_t>(y) * frame.width + x] = grey;
            }
        }
    }
}

// A rectangle of columns [left, left + width) and rows [top, top + height).
inline void DrawBlock(CameraFrame& frame, int32_t left, int32_t top, int32_t width, int32_t height,
                      uint8_t grey = kMarkGrey) {
    for (int32_t y = std::max(top, 0); y < std::min(top + height, frame.height); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(left + width, frame.width); ++x) {
            frame.pixels[static_cast<size_t>(y) * frame.width + x] = grey;
        }
    }
}

// Uniform noise of +-amplitude grey levels, the same for the same seed.
inline void AddNoise(CameraFrame& frame, int32_t amplitude, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> noise(-amplitude, amplitude);
    for (uint8_t& pixel : frame.pixels) {
        pixel = static_cast<uint8_t>(std::clamp(pixel + noise(random), 0, 255));
    }
}

class FakeFrameGrabber : public FrameGrabber {
public:
    using Render = std::function<CameraFrame()>;

    FakeFrameGrabber(int32_t width, int32_t height, Render render)
        : width_(width), height_(height), render_(std::move(render)) {}

    bool Open(const std::string& formatValue, std::error_code& error, std::string& text) override {
        openedWith = formatValue;
        if (openError) {
            error = openError;
            text = openText;
            return false;
        }
        open_ = true;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int32_t ImageWidth() const override { return width_; }
    int32_t ImageHeight() const override { return height_; }

    // Without a render function every snap keeps the frame of the last.
    void SetRender(Render render) { render_ = std::move(render); }

    bool Snap(std::error_code& error) override {
        ++snaps;
        if (!render_) {
            return !live_.pixels.empty();
        }
        CameraFrame frame = render_();
        if (frame.width != width_ || frame.height != height_ ||
            frame.pixels.size() != static_cast<size_t>(width_) * height_) {
            error = std::make_error_code(std::errc::io_error);
            return false;
        }
        live_ = std::move(frame);
        return true;
    }
    bool ReadGrey(std::span<uint8_t> buffer) const override {
        if (buffer.size() != live_.pixels.size() || live_.pixels.empty()) {
            return false;
        }
        std::copy(live_.pixels.begin(), live_.pixels.end(), buffer.begin());
        return true;
    }
    bool WriteRowBgr(int32_t y, std::span<const uint8_t> row) override {
        if (y < 0 || y >= height_ || row.size() != static_cast<size_t>(width_) * 3) {
            return false;
        }
        annotated.resize(static_cast<size_t>(width_) * height_ * 3);
        std::copy(row.begin(), row.end(),
                  annotated.begin() + static_cast<ptrdiff_t>(row.size()) * y);
        return true;
    }
    bool StartLive(std::function<void(const CameraFrame&)> onFrame,
                   std::error_code& error) override {
        if (!liveWorks) {
            error = std::make_error_code(std::errc::no_such_device);
            return false;
        }
        liveOn = true;
        // One frame at once, as a camera delivers its first.
        onFrame(render_ ? render_() : live_);
        return true;
    }
    void StopLive() override { liveOn = false; }
    bool SaveTiff(CameraBuffer buffer, const std::filesystem::path& path, std::error_code& error,
                  std::string& text) const override {
        if (saveError) {
            error = saveError;
            text = saveText;
            return false;
        }
        saved.emplace_back(buffer, path);
        return true;
    }

    std::string openedWith;
    std::error_code openError;
    std::string openText;
    std::error_code saveError;
    std::string saveText;
    bool liveWorks = true;
    bool liveOn = false;
    int32_t snaps = 0;
    std::vector<uint8_t> annotated;
    mutable std::vector<std::pair<CameraBuffer, std::filesystem::path>> saved;

private:
    int32_t width_;
    int32_t height_;
    Render render_;
    bool open_ = false;
    CameraFrame live_;
};

}  // namespace test
