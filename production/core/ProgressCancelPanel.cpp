/*
 * Connects a wait or a send to the progress window: it tells whether someone can press Cancel,
 * polls the button and turns the Cancel dialog's result into a CancelChoice. The dialog pointer is
 * held but not deleted here, so the window must outlive the panel's use of it.
 */
#include "production/core/ProgressCancelPanel.h"

#include <utility>

#include "common/dialogs/CProgressDlg.h"
#include "platform/process/PlaySound.h"
#include "platform/ui/UiHost.h"
#include "production/core/CancelDlg.h"
#include "production/core/Statistic.h"

ProgressCancelPanel::ProgressCancelPanel(CProgressDlg* dialog, std::filesystem::path programFolder)
    : dialog_(dialog), programFolder_(std::move(programFolder)) {}

bool ProgressCancelPanel::IsAttended() const {
    return dialog_ != nullptr && dialog_->GetSafeHwnd() != nullptr && ui::IsInteractive();
}

bool ProgressCancelPanel::CheckCancelButton() {
    return dialog_ != nullptr && dialog_->CheckCancelButton();
}

CancelChoice ProgressCancelPanel::AskCancel(bool hideCancelJob, Statistic* statistics) {
    // Read before SetBusy(false) changes it, so that a run that was idle when the question opened
    // is idle again afterwards.
    const bool wasBusy = statistics != nullptr && statistics->IsBusy();
    if (statistics != nullptr) {
        statistics->SetBusy(false);
    }
    CancelDlg question(statistics, dialog_);
    question.m_hideCancelJob = hideCancelJob ? 1 : 0;
    const int32_t answer = question.DoModal();
    if (statistics != nullptr) {
        statistics->SetBusy(wasBusy);
    }
    switch (answer) {
        case static_cast<int32_t>(CancelChoice::CancelJob):
            return CancelChoice::CancelJob;
        case static_cast<int32_t>(CancelChoice::CancelProduction):
            return CancelChoice::CancelProduction;
        // Only the results 2 and 3 end something; every other way of closing the dialog lets the
        // run go on.
        default:
            return CancelChoice::Continue;
    }
}

void ProgressCancelPanel::NoConnection() {
    PlaySoundAsync(programFolder_ / "NoConnection.wav");
}
