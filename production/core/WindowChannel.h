#pragma once

// The channel to an outside program's window: the production run reports the layer comments of
// a job to one, and each hears when its channel ends (the run, or the program). The channel
// itself comes with its own issue; until then it sends nothing.
#include <string>
#include <string_view>
#include <utility>

class WindowChannel {
public:
    // The window with this title is the one talked to.
    explicit WindowChannel(std::string windowTitle) : windowTitle_(std::move(windowTitle)) {}
    // Says goodbye to the window (an empty message) as the channel ends; the stand-in sends
    // nothing.
    virtual ~WindowChannel() = default;

    // One text for the window.
    virtual void SendText(std::string_view text) {}

    const std::string& GetWindowTitle() const { return windowTitle_; }

private:
    std::string windowTitle_;
};
