/*
 * Turns an icon id into a picture in two steps: iconOf picks between the resource's own pixels and
 * one of the style's standard icons, and the two public functions shape the result for an icon
 * control or a button.
 */
#include "platform/ui/qt/IconPictures.h"

#include <QImage>
#include <QStyle>

#include "platform/ui/ResourceRegistry.h"

namespace ui {

namespace {

QStyle::StandardPixmap standardPictureOf(StandardIcon kind) {
    switch (kind) {
        case StandardIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case StandardIcon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case StandardIcon::Error:
            return QStyle::SP_MessageBoxCritical;
        case StandardIcon::Information:
        case StandardIcon::None:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The pixels are stored row by row: in an icon 32 wide, x = 3 and y = 2 is entry 2 * 32 + 3 = 67.
// The caller has checked that their count fits the size.
QIcon ownPicture(const IconResource& icon) {
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < icon.height; ++y) {
        for (int32_t x = 0; x < icon.width; ++x) {
            image.setPixel(x, y, icon.pixels[static_cast<size_t>(y * icon.width + x)]);
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

QIcon iconOf(int32_t iconId, const QStyle& style) {
    const IconResource* icon = FindIcon(static_cast<uint32_t>(iconId));
    // An icon with a zero size or a wrong pixel count is not drawn from its pixels, which would
    // read past their end; its kind None then leads to the information picture.
    if (icon != nullptr && icon->standard == StandardIcon::None && icon->width > 0 &&
        icon->height > 0 &&
        icon->pixels.size() ==
            static_cast<size_t>(icon->width) * static_cast<size_t>(icon->height)) {
        return ownPicture(*icon);
    }
    StandardIcon kind = icon != nullptr ? icon->standard : StandardIcon::Information;
    return style.standardIcon(standardPictureOf(kind));
}

}  // namespace

QPixmap IconPicture(int32_t iconId, const QStyle& style) {
    int size = style.pixelMetric(QStyle::PM_MessageBoxIconSize);
    return iconOf(iconId, style).pixmap(size, size);
}

QIcon ButtonIcon(int32_t iconId, const QStyle& style) {
    return iconId == 0 ? QIcon() : iconOf(iconId, style);
}

}  // namespace ui
