/*
 * Puts and reads clipboard texts through the store and sorts each failure into one of two kinds:
 * busy, which is kept quiet for the caller to retry, or lasting, which is shown to the operator.
 * Every text call clears busy_ first and hands a failure to ReportOpenError, so Busy() speaks of
 * the latest call alone. Change notices and timer ticks reach the owner through plain function
 * pointers with an opaque argument. ReadChanges goes on from cursor_, which StartReadingChanges
 * has to place first.
 */
#include "production/core/feeder/ClipBoard.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "common/core/Messages.h"
#include "platform/ui/ErrorReport.h"

#include "platform/ui/Constants.h"
#include "platform/ui/MessageBox.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

ClipBoard::ClipBoard(CWnd* parent, const std::filesystem::path& folder)
    : CDialog(dravon_ids::kDlgClipBoard, parent), store_(folder) {
    Create(kDlgClipBoard, parent);
    ShowWindow(SW_HIDE);
}

ClipBoard::~ClipBoard() {
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
    // Stopped here too, window or not, because the watch holds this pointer and must not fire into
    // a destroyed object.
    store_.StopWatching();
}

bool ClipBoard::SetViewerCallback(Callback callback, void* argument) {
    // The same callback returns before the argument is looked at: to change the argument alone,
    // clear the callback with null first.
    if (callback != nullptr && callback == viewerCallback_) {
        return true;
    }
    store_.StopWatching();
    viewerCallback_ = callback;
    viewerArgument_ = argument;
    if (callback != nullptr) {
        std::error_code error;
        store_.Watch([this] { OnClipboardChange(); }, error);
    }
    return true;
}

void ClipBoard::SetTimerCallback(uint32_t milliseconds, Callback callback, void* argument) {
    // A running timer is killed before another is set, so that a second one never runs beside it
    // under an id nobody keeps.
    if (timerCallback_ != nullptr) {
        KillTimer(timerId_);
        timerId_ = 0;
        timerCallback_ = nullptr;
        timerArgument_ = nullptr;
    }
    if (callback != nullptr) {
        timerId_ = SetTimer(kTimerId, milliseconds);
        timerCallback_ = callback;
        timerArgument_ = argument;
    }
}

void ClipBoard::ShowText(int32_t line, const std::string& text, bool show) {
    SetDlgItemText(line == 1 ? kCtlClipBoardState : kCtlClipBoardMessage, text);
    if (show) {
        ShowWindow(SW_SHOW);
    }
}

bool ClipBoard::PutText(const std::string& text) {
    std::error_code error;
    busy_ = false;
    if (!store_.PutText(text, error)) {
        ReportOpenError(error);
        return false;
    }
    return true;
}

bool ClipBoard::GetText(std::string& text) {
    std::error_code error;
    busy_ = false;
    if (!store_.GetText(text, error)) {
        ReportOpenError(error);
        return false;
    }
    return true;
}

bool ClipBoard::StartReadingChanges() {
    std::error_code error;
    busy_ = false;
    if (!store_.CursorAtEnd(cursor_, false, error)) {
        ReportOpenError(error);
        return false;
    }
    return true;
}

bool ClipBoard::ReadChanges(std::vector<std::string>& texts) {
    texts.clear();
    std::vector<ClipboardChange> changes;
    std::error_code error;
    busy_ = false;
    if (!store_.ReadChanges(cursor_, changes, error)) {
        ReportOpenError(error);
        return false;
    }
    if (const uint64_t lost = store_.LostInLastRead(); lost > 0) {
        // The count has 64 bits and is capped before the cast, so that a huge one cannot turn
        // negative.
        MessageBoxId(MB_ICONEXCLAMATION, kStrClipboardTextsLost,
                     static_cast<int32_t>(std::min<uint64_t>(lost, INT32_MAX)));
    }
    for (ClipboardChange& change : changes) {
        texts.push_back(std::move(change.text));
    }
    return true;
}

bool ClipBoard::Empty() {
    std::error_code error;
    busy_ = false;
    if (!store_.Empty(error)) {
        ReportOpenError(error);
        return false;
    }
    return true;
}

void ClipBoard::ReportOpenError(const std::error_code& error) {
    // Another program holds the clipboard (a flood of puts): the caller tries again later.
    busy_ = error == std::errc::timed_out;
    if (busy_) {
        return;
    }
    // A pipe, device, folder or link in place of a clipboard file is never opened; it lasts
    // until somebody removes it, so it is said once, as is any other lasting failure.
    const std::string text =
        !store_.RefusedFile().empty()
            ? FormatResString(kStrClipboardNotAFile, {ui::DisplayPath(store_.RefusedFile())})
            : FormatResString(kStrClipboardError,
                              {ui::DisplayPath(store_.Folder()), error.message()});
    // The whole text is compared, so another file or another cause is shown anew. It is noted
    // before the box opens, so that a call failing the same way while the box is up stays quiet.
    if (text == reportedError_) {
        return;
    }
    reportedError_ = text;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool ClipBoard::OnCommand(int32_t controlId, NotifyCode code) {
    if (controlId == kCtlClipBoardContinue) {
        OnContinue();
        return true;
    }
    return CDialog::OnCommand(controlId, code);
}

void ClipBoard::OnTimer(uint32_t timerId) {
    if (timerCallback_ != nullptr && timerId == timerId_) {
        // The timer repeats until its owner clears it. A callback may do that from inside, since
        // nothing here is touched after the call; JtqInterface::LoadSheet makes its timer fire
        // once that way.
        timerCallback_(timerArgument_);
    }
}

void ClipBoard::OnDestroy() {
    SetViewerCallback(nullptr, nullptr);
    SetTimerCallback(0, nullptr, nullptr);
}

void ClipBoard::OnClipboardChange() {
    if (viewerCallback_ != nullptr) {
        viewerCallback_(viewerArgument_);
    }
}
