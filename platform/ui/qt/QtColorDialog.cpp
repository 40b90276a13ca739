/*
 * Runs Qt's own colour chooser as an application-modal dialog, converting the programs' packed
 * colours to QColor on the way in and back on the way out.
 */
#include "platform/ui/qt/QtColorDialog.h"

#include <QColorDialog>

#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

// Colours of the programs are 0x00BBGGRR.
QColor toQColor(uint32_t color) {
    // Red is the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

uint32_t fromQColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

}  // namespace

bool ShowQtColorDialog(const ColorDialogRequest& request, uint32_t& color, QWidget* transientFor) {
    QColorDialog dialog(toQColor(request.color));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    KeepInFrontOf(dialog, transientFor);
    if (request.placeByOwner && transientFor != nullptr && transientFor->isVisible()) {
        PlaceBesideOwner(dialog, *transientFor, request.ownerTopOffset, request.ownerRightOffset);
    }
    // exec blocks until the dialog closes, so placement comes before it. After a cancel, color
    // keeps the caller's value.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    color = fromQColor(dialog.selectedColor());
    return true;
}

}  // namespace ui
