/*
 * Owns a 32-bit image and lends it to a callback as a device context; each Paint starts again from
 * white.
 */
#include "platform/ui/qt/OffscreenImage.h"

#include <QImage>
#include <QPainter>

#include "platform/ui/qt/PainterDC.h"

namespace ui {

struct OffscreenImage::Image {
    QImage picture;
};

OffscreenImage::OffscreenImage(int32_t width, int32_t height)
    : image_(std::make_unique<Image>(Image{QImage(width, height, QImage::Format_RGB32)})) {}

// Defined here, where Image is complete, as the unique_ptr needs to delete it.
OffscreenImage::~OffscreenImage() = default;

void OffscreenImage::Paint(const std::function<void(CDC& dc)>& paint) {
    QImage& picture = image_->picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Declared after the painter, so destroyed before it: its destructor still paints gathered
    // lines.
    PainterDC dc(painter, QRect(0, 0, picture.width(), picture.height()));
    paint(dc);
}

const uint8_t* OffscreenImage::Bits() const {
    return image_->picture.constBits();
}

}  // namespace ui
