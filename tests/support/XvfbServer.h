#pragma once

// A private X server (Xvfb) for one test: it picks a free display number itself (-displayfd),
// listens on no TCP port, and ends with the object. Tests that drive the programs with real
// key and mouse events run on it, so nothing reaches the desktop of the person running them.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace test {

class XvfbServer {
public:
    // The Xvfb program in PATH, or none where it is not installed.
    static std::optional<std::filesystem::path> Program();

    // Starts the server with one screen of width x height at 24 bits and waits (at most
    // startTimeout) until it accepts clients. On failure Running() is false and Error() says
    // why.
    explicit XvfbServer(int width = 1280, int height = 1024,
                        std::chrono::milliseconds startTimeout = std::chrono::seconds(30));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0 && !display_.empty(); }
    // The display name for DISPLAY (":N").
    const std::string& DisplayName() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    void Start(int width, int height, std::chrono::milliseconds startTimeout);
    void Stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace test
