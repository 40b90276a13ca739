#pragma once

// The pictures of icons: the program's icon resources (platform/ui/IconResource.h) drawn on
// screen. A standard icon is the window system's picture of its kind; an id that no installed
// icon has shows the information picture.
#include <cstdint>

#include <QIcon>
#include <QPixmap>

class QStyle;

namespace ui {

// The picture of an icon control, at the size of a message box's icon.
QPixmap IconPicture(int32_t iconId, const QStyle& style);
// The icon of a push button; an empty icon for 0.
QIcon ButtonIcon(int32_t iconId, const QStyle& style);

}  // namespace ui
