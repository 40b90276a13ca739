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

}  // namespace ui
