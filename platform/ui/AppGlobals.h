#pragma once

// Process-wide facts of the running program that the framework needs: its title (the caption
// of its message boxes) and its main window (the owner of dialogs that name none).
#include <filesystem>
#include <functional>
#include <string>

class CWnd;

namespace ui {

// Default "Velto"; each program sets its own at start-up.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// The program's main window, or none.
CWnd* MainWindow();
void SetMainWindow(CWnd* window);

// The program's list of recently used files: a document bound to a file reports it here, and
// the program (when it keeps such a list) installs the function that takes it in.
void SetRecentFileHook(std::function<void(const std::filesystem::path&)> hook);
void AddToRecentFileList(const std::filesystem::path& path);

}  // namespace ui
