#pragma once

// The folder browser as a real window: a tree of the file system's folders (no files), the
// title above it and a status line below, OK and Cancel. The request's owner hears of the
// tree's start and of every change of the highlighted folder.
#include <string>

#include "platform/ui/CommonDialogs.h"

class QWidget;

namespace ui {

bool ShowQtFolderBrowser(const FolderBrowserRequest& request, std::string& path,
                         QWidget* transientFor);

}  // namespace ui
