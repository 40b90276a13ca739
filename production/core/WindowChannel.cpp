#include "production/core/WindowChannel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "common/core/Messages.h"
#include "platform/channel/WindowMessages.h"
#include "platform/text/Latin1ToUtf8.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

WindowChannel::WindowChannel(const std::string& windowTitle) {
    Connect(windowTitle);
}

WindowChannel::~WindowChannel() {
    Disconnect();
}

bool WindowChannel::Connect(const std::string& windowTitle) {
    Disconnect();
    title_ = windowTitle;
    waited_ = {};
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
    // hold every later send as long again, so it hears nothing more from this channel. No send
    // waits longer than what is left of the channel's share.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(totalWaitLimit_) - waited_);
    if (left <= std::chrono::milliseconds(0)) {
        Drop(kStrWindowUsedItsShare);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    std::error_code error;
    channel::SendCopyData(*window_, data, bytes, std::min(kSendTimeLimit, left), error);
    waited_ += std::chrono::steady_clock::now() - start;
    if (error == std::errc::timed_out) {
        Drop(left <= kSendTimeLimit ? kStrWindowUsedItsShare : kStrWindowHung);
    } else if (waited_ >= totalWaitLimit_) {
        Drop(kStrWindowUsedItsShare);
    }
}

void WindowChannel::Drop(uint32_t messageId) {
    window_.reset();
    const int32_t limit =
        static_cast<int32_t>(std::chrono::ceil<std::chrono::seconds>(
                                 messageId == kStrWindowHung ? kSendTimeLimit : totalWaitLimit_)
                                 .count());
    const std::string text = FormatResString(messageId, {title_, std::to_string(limit)});
    if (reporter_) {
        reporter_(text);
    } else {
        std::fprintf(stderr, "Dravon: %s\n", Latin1ToUtf8(text).c_str());
    }
}
