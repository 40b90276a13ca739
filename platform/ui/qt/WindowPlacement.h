#pragma once

// Where a new window appears: in front of its owner's window and centred over it (over the
// screen when it has none).
class QWidget;

namespace ui {

// Keeps the window in front of the owner's window (owner may be none).
void KeepInFrontOf(QWidget& window, QWidget* owner);
void CentreOver(QWidget& window, QWidget* owner);
// Moves the window (at the size it will be shown) so that its top edge lies topOffset pixels
// below the owner's top edge and its right edge rightOffset pixels right of the owner's.
void PlaceBesideOwner(QWidget& window, const QWidget& owner, int topOffset, int rightOffset);

// Gives a program's main window its normal placement: most of the screen's work area,
// centred on it.
void PlaceMainWindow(QWidget& window);

}  // namespace ui
