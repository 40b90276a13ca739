/*
 * Keeps the program's title, main window and recent-file hook, each in a function-local static
 * that is made on first use, so even code running during static initialisation can reach them.
 */
#include "platform/ui/AppGlobals.h"

namespace ui {

namespace {

std::string& title() {
    static std::string value = "Velto";
    return value;
}

CWnd*& mainWindow() {
    static CWnd* window = nullptr;
    return window;
}

std::function<void(const std::filesystem::path&)>& recentFileHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

}  // namespace

const std::string& ApplicationTitle() {
    return title();
}

void SetApplicationTitle(const std::string& newTitle) {
    title() = newTitle;
}

CWnd* MainWindow() {
    return mainWindow();
}

void SetMainWindow(CWnd* window) {
    mainWindow() = window;
}

void SetRecentFileHook(std::function<void(const std::filesystem::path&)> hook) {
    recentFileHook() = std::move(hook);
}

void AddToRecentFileList(const std::filesystem::path& path) {
    // With no hook set the path is simply dropped.
    if (recentFileHook()) {
        recentFileHook()(path);
    }
}

}  // namespace ui
