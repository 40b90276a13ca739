#pragma once

// The pictures of icon controls. The programs name icons by resource id; until they ship
// pictures of their own, each known id is drawn with the matching picture of the window
// system's style, any other with the information picture.
#include <cstdint>

#include <QPixmap>

class QStyle;

namespace ui {

QPixmap IconPicture(int32_t iconId, const QStyle& style);

}  // namespace ui
