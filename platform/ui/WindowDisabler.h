#pragma once

// A window closed to the user's input for a while, as a modal dialog closes its owner: it is
// disabled for the object's life when it was enabled, and enabled again afterwards, whichever
// way the wait ends. The window is held by its model, so that one gone meanwhile is seen.
#include <memory>

#include "platform/ui/WindowState.h"

namespace ui {

class WindowDisabler {
public:
    explicit WindowDisabler(const std::shared_ptr<WindowState>& window);
    ~WindowDisabler();
    WindowDisabler(const WindowDisabler&) = delete;
    WindowDisabler& operator=(const WindowDisabler&) = delete;

private:
    std::shared_ptr<WindowState> window_;
};

}  // namespace ui
