#pragma once

// A picture in memory that a device context paints on through the Qt host's painter: what a
// view draws, measured or kept without a window. The header needs no Qt.
#include <cstdint>
#include <functional>
#include <memory>

class CDC;

namespace ui {

class OffscreenImage {
public:
    OffscreenImage(int32_t width, int32_t height);
    ~OffscreenImage();
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;

    // Fills the picture white, then lets paint draw on all of it.
    void Paint(const std::function<void(CDC& dc)>& paint);
    // The picture's pixels, 32 bits each, row after row.
    const uint8_t* Bits() const;

private:
    struct Image;
    std::unique_ptr<Image> image_;
};

}  // namespace ui
