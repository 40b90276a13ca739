#include "platform/ui/qt/HostChoice.h"

#include <cstdlib>

#include "platform/ui/headless/HeadlessHost.h"
#include "platform/ui/qt/QtHost.h"

namespace ui {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

std::unique_ptr<UiHost> CreateProgramHost(int& argc, char** argv) {
    if (DisplayAvailable()) {
        return std::make_unique<QtHost>(argc, argv);
    }
    return std::make_unique<HeadlessHost>();
}

}  // namespace ui
