#pragma once

// The colour chooser of the layer dialogs: the framework's colour dialog, placed so that its
// top edge lies 10 pixels above and its right edge 10 pixels right of the dialog that opens it
// (the host asks the window system for that place; a window manager may choose another).
#include <cstdint>

#include "platform/ui/CColorDialog.h"

class CMyColorDialog : public CColorDialog {
public:
    explicit CMyColorDialog(uint32_t initialColor = 0, CWnd* parent = nullptr);
};
