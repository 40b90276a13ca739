#pragma once

// Where a new window appears: in front of its owner's window and centred over it (over the
// screen when it has none).
class QWidget;

namespace ui {

// Keeps the window in front of the owner's window (owner may be none).
void KeepInFrontOf(QWidget& window, QWidget* owner);
void CentreOver(QWidget& window, QWidget* owner);

}  // namespace ui
