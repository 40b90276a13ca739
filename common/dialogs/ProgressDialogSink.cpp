#include "common/dialogs/ProgressDialogSink.h"

namespace {

// The progress bar takes 16-bit positions.
constexpr int32_t kProgressLimit = 32767;

}  // namespace

ProgressDialogSink::ProgressDialogSink() = default;

ProgressDialogSink::~ProgressDialogSink() {
    End();
}

void ProgressDialogSink::Begin(uint32_t titleId, int32_t total) {
    End();
    divisor_ = total > kProgressLimit ? total / kProgressLimit + 1 : 1;
    // The caption is there from the start: the window is painted before Create returns.
    dialog_ = std::make_unique<CProgressDlg>(titleId);
    dialog_->SetRange(0, static_cast<int16_t>(total / divisor_));
    if (!dialog_->Create(nullptr)) {
        dialog_.reset();
    }
}

void ProgressDialogSink::SetPosition(int32_t position) {
    if (dialog_) {
        dialog_->SetPos(position / divisor_);
    }
}

bool ProgressDialogSink::IsCancelled() {
    return dialog_ && dialog_->IsCancelRequested();
}

void ProgressDialogSink::End() {
    dialog_.reset();
}
