#include "production/core/WindowChannel.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/channel/WindowMessages.h"

WindowChannel::WindowChannel(const std::string& windowTitle) {
    Connect(windowTitle);
}

WindowChannel::~WindowChannel() {
    Disconnect();
}

bool WindowChannel::Connect(const std::string& windowTitle) {
    Disconnect();
    window_ = channel::FindWindowByTitle(windowTitle);
    return window_.has_value();
}

void WindowChannel::Printf(const char* format, ...) {
    if (!window_) {
        return;
    }
    char text[kTextBuffer];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length <= 0) {
        return;
    }
    // vsnprintf has cut a longer text to the buffer; the receiver gets the end zero as well.
    std::string bytes(text);
    bytes += '\0';
    Send(static_cast<uint64_t>(::getpid()), bytes);
}

void WindowChannel::Disconnect() {
    if (!window_) {
        return;
    }
    Send(0, std::string());
    window_.reset();
}

void WindowChannel::Send(uint64_t data, const std::string& bytes) {
    // A window that went away misses this message only; one that did not answer in time would
    // hold every later send as long again, so it hears nothing more from this channel.
    std::error_code error;
    channel::SendCopyData(*window_, data, bytes, kSendTimeLimit, error);
    if (error == std::errc::timed_out) {
        window_.reset();
    }
}
