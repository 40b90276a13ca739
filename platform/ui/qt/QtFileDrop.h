#pragma once

// Files dropped onto a program's main window from the desktop's file manager: the window
// accepts a drag that carries local files and hands their paths to the program.
#include <functional>
#include <string>
#include <vector>

class QMainWindow;

namespace ui {

// Lets the window take dropped files (once; later calls do nothing).
void AcceptDroppedFiles(QMainWindow& window,
                        const std::function<void(const std::vector<std::string>&)>& dropped);

}  // namespace ui
