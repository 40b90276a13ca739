#pragma once

// The colour chooser as a real window.
#include <cstdint>

#include "platform/ui/CommonDialogs.h"

class QWidget;

namespace ui {

bool ShowQtColorDialog(const ColorDialogRequest& request, uint32_t& color, QWidget* transientFor);

}  // namespace ui
