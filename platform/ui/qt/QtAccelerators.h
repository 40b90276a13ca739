#pragma once

// The keys of a program's main window: one window-wide shortcut per entry of the frame's
// accelerator table. A key goes back to the program as the table's key and modifiers, so that
// the frame asks the command's update handler before it runs it.
#include <cstdint>
#include <functional>

#include <QKeySequence>

class QMainWindow;

namespace ui {

struct AcceleratorTableResource;

// Installs the table's keys on the window once (a second call with the same table does
// nothing).
void InstallAccelerators(QMainWindow& window, const AcceleratorTableResource& table,
                         const std::function<void(uint32_t key, uint8_t modifiers)>& pressed);

// The Qt key sequence of a table key, an empty sequence for a key Qt cannot name.
QKeySequence AcceleratorKeySequence(uint32_t virtualKey, uint8_t modifiers);

}  // namespace ui
