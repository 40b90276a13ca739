#pragma once

// The application's message box: the text with the application title as caption.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Constants.h"

// Shows a message box (type: MB_ buttons | MB_ICON | MB_DEFBUTTON) and returns the button
// pressed (IDOK, IDYES, ...), 0 when no host can show it.
int32_t AfxMessageBox(const std::string& text, uint32_t type = MB_OK);
// The same with the text of a string-table id ("** Error **" is not substituted: a missing
// id shows an empty box).
int32_t AfxMessageBox(uint32_t stringId, uint32_t type = MB_OK);

namespace ui {

// The buttons of a message box style, left to right, as every host shows them; a style
// outside the known ones shows OK.
std::vector<int32_t> MessageBoxButtons(uint32_t type);
// The answer of a box that is closed without pressing a button: the button that stops
// (Cancel where there is one, else No, Abort, or OK for a plain box).
int32_t MessageBoxDismissResult(uint32_t type);

}  // namespace ui
