#include "platform/ui/qt/HostChoice.h"

#include <cstdlib>
#include <string_view>

#include "platform/ui/headless/HeadlessHost.h"
#include "platform/ui/qt/QtHost.h"

namespace ui {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A Qt platform that shows windows to a person; "offscreen" and "minimal" show them nowhere, so a
// modal dialog there would wait for ever for an answer no one can give.
bool namesVisiblePlatform(const char* variable) {
    if (!isSet(variable)) {
        return false;
    }
    std::string_view platform = std::getenv(variable);
    std::string_view name = platform.substr(0, platform.find(':'));  // "offscreen:size=..."
    return name != "offscreen" && name != "minimal";
}

}  // namespace

bool DisplayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || namesVisiblePlatform("QT_QPA_PLATFORM");
}

std::unique_ptr<UiHost> CreateProgramHost(int& argc, char** argv) {
    if (DisplayAvailable()) {
        return std::make_unique<QtHost>(argc, argv);
    }
    auto host = std::make_unique<HeadlessHost>();
    // Nobody sees a box without a display: its text goes to standard error as well.
    host->SetEchoMessageBoxes(true);
    // Its timers run by themselves, as a window system's would.
    host->SetRunTimers(true);
    return host;
}

}  // namespace ui
