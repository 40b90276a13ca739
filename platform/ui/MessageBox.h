#pragma once

// The application's message box: the text with the application title as caption.
#include <cstdint>
#include <string>

#include "platform/ui/Constants.h"

// Shows a message box (type: MB_ buttons | MB_ICON | MB_DEFBUTTON) and returns the button
// pressed (IDOK, IDYES, ...), 0 when no host can show it.
int32_t AfxMessageBox(const std::string& text, uint32_t type = MB_OK);
// The same with the text of a string-table id ("** Error **" is not substituted: a missing
// id shows an empty box).
int32_t AfxMessageBox(uint32_t stringId, uint32_t type = MB_OK);
