#pragma once

// The channel to an outside program's window, to which the production run reports the layer
// comments of a job, and which hears when the run ends. The channel itself comes with its own
// issue; until then it sends nothing.
#include <string>
#include <string_view>
#include <utility>

class WindowChannel {
public:
    // The window with this title is the one talked to.
    explicit WindowChannel(std::string windowTitle) : windowTitle_(std::move(windowTitle)) {}
    virtual ~WindowChannel() = default;

    // One text for the window.
    virtual void SendText(std::string_view text) {}

    const std::string& GetWindowTitle() const { return windowTitle_; }

private:
    std::string windowTitle_;
};
