#pragma once

// The file open and save dialog as a real window. The type list shows each filter's own
// description; "*.*" means every file. Overwriting and the default extension are CFileDialog's
// business, so that both hosts ask the same question in the same words.
#include <QString>

#include "platform/ui/CommonDialogs.h"

class QWidget;

namespace ui {

bool ShowQtFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer,
                      QWidget* transientFor);

// The Qt form of one filter: its description followed by its patterns in parentheses.
QString QtFileFilter(const FileFilterEntry& entry);

}  // namespace ui
