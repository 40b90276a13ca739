/*
 * Lets the operator act as the mark finder: a search reports success with zero offset, so the head
 * position itself serves as the measurement. Beginning and ending the video view select the
 * pointer's pen over the link and, if so configured, lower or raise it.
 */
#include "production/core/marks/ManualLocator.h"

#include <string>

#include "common/plotter/PlotterLanguage.h"
#include "production/core/GSerialPort.h"

namespace {

constexpr int32_t kImageSide = 400;

}  // namespace

ManualLocator::ManualLocator() {
    Open();
}

void ManualLocator::GetImageSize(int32_t& width, int32_t& height) const {
    width = kImageSide;
    height = kImageSide;
}

bool ManualLocator::SendPointerPen(const char* logName, bool lower) {
    // A locator that never got a link (a mode that failed to open it) sends nothing.
    if (link_ == nullptr) {
        // Reports success, so a missing link alone doesn't make begin or end fail.
        return true;
    }
    link_->Log("// %s\n//SelectPen(%d)\n", logName, pointerPen_);
    PlotterLanguage& language = *link_->GetLanguage();
    // With pointerPen_ 2 this gives "SP 2;", and the pen movement joins the same send.
    std::string text = "SP " + std::to_string(pointerPen_) + ";";
    if (usePenDown_) {
        link_->Log(lower ? "// PenDown\n" : "// PenUp\n");
        text += lower ? language.PenDown() : language.PenUp();
    }
    return link_->SendCommands(text, true, statistics_) == SendResult::Sent;
}

bool ManualLocator::BeginDirectVideo(CWnd* window, const CRect* rect) {
    const bool sent = SendPointerPen("BeginDirectVideo", true);
    // The base call stands first so that it runs even when the send failed.
    return Locator::BeginDirectVideo(window, rect) && sent;
}

bool ManualLocator::EndDirectVideo() {
    const bool sent = SendPointerPen("EndDirectVideo", false);
    return Locator::EndDirectVideo() && sent;
}

FindMarkResult ManualLocator::FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height,
                                       bool /*draw*/, int32_t /*mode*/) {
    dx = 0;
    dy = 0;
    // Both sizes are optional; zero means nothing was measured.
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
    return FindMarkResult::kFound;
}
