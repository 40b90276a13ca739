/*
 * Disables a window through its C++ object and enables it again on destruction, but only if this
 * object did the disabling.
 */
#include "platform/ui/WindowDisabler.h"

#include "platform/ui/CWnd.h"

namespace ui {

WindowDisabler::WindowDisabler(const std::shared_ptr<WindowState>& window) {
    if (window && !window->destroyed && window->enabled && window->object != nullptr) {
        // Left empty for a window already disabled, so a nested disabler does not enable it too
        // early.
        window_ = window;
        window->object->EnableWindow(false);
    }
}

WindowDisabler::~WindowDisabler() {
    if (window_ && !window_->destroyed && window_->object != nullptr) {
        window_->object->EnableWindow(true);
    }
}

}  // namespace ui
