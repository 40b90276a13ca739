#pragma once

// Process-wide facts of the running program that the framework needs: its title (the caption
// of its message boxes) and its main window (the owner of dialogs that name none).
#include <string>

class CWnd;

namespace ui {

// Default "Velto"; each program sets its own at start-up.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// The program's main window, or none.
CWnd* MainWindow();
void SetMainWindow(CWnd* window);

}  // namespace ui
