#pragma once

// The message box as a real window: the buttons of the type (MB_OK, MB_YESNO, ...) labelled in
// the resource language, its icon and default button. Esc and the close box answer Cancel where
// there is one (OK in a box with only OK); a Yes/No or Abort/Retry/Ignore box must be answered
// with one of its buttons.
#include <cstdint>
#include <string>

class QWidget;

namespace ui {

int32_t ShowQtMessageBox(const std::string& caption, const std::string& text, uint32_t type,
                         QWidget* transientFor);

}  // namespace ui
