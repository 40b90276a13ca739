#include "production/core/feeder/ClipBoard.h"

#include <system_error>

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
    store_.StopWatching();
}

bool ClipBoard::SetViewerCallback(Callback callback, void* argument) {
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
    if (!store_.PutText(text, error)) {
        ReportOpenError();
        return false;
    }
    return true;
}

bool ClipBoard::GetText(std::string& text) {
    std::error_code error;
    if (!store_.GetText(text, error)) {
        ReportOpenError();
        return false;
    }
    return true;
}

bool ClipBoard::StartReadingChanges() {
    std::error_code error;
    if (!store_.CursorAtEnd(cursor_, false, error)) {
        ReportOpenError();
        return false;
    }
    return true;
}

bool ClipBoard::ReadChanges(std::vector<std::string>& texts) {
    texts.clear();
    std::vector<ClipboardChange> changes;
    std::error_code error;
    if (!store_.ReadChanges(cursor_, changes, error)) {
        ReportOpenError();
        return false;
    }
    for (ClipboardChange& change : changes) {
        texts.push_back(std::move(change.text));
    }
    return true;
}

bool ClipBoard::Empty() {
    std::error_code error;
    if (!store_.Empty(error)) {
        ReportOpenError();
        return false;
    }
    return true;
}

void ClipBoard::ReportOpenError() {
    AfxMessageBox("Error opening clipboard");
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
