#include "platform/ui/qt/IconPictures.h"

#include <QIcon>
#include <QStyle>

namespace ui {

namespace {

// The programs' icon resources: 159 asks a question (before deleting), 144 warns (a knife
// counter line of the production program).
constexpr int32_t kQuestionIcon = 159;
constexpr int32_t kWarningIcon = 144;

QStyle::StandardPixmap standardPictureOf(int32_t iconId) {
    switch (iconId) {
        case kQuestionIcon:
            return QStyle::SP_MessageBoxQuestion;
        case kWarningIcon:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

QPixmap IconPicture(int32_t iconId, const QStyle& style) {
    int size = style.pixelMetric(QStyle::PM_MessageBoxIconSize);
    return style.standardIcon(standardPictureOf(iconId)).pixmap(size, size);
}

}  // namespace ui
