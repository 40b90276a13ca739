/*
 * Ends with the identifier of the chosen button, so that the caller reads the choice from DoModal.
 * Reviewing the knife counters is the one action that leaves the question open, and it stops
 * running statistics meanwhile.
 */
#include "production/core/CancelDlg.h"

#include "common/dialogs/MoveCountDlg.h"
#include "production/core/Statistic.h"

using namespace dravon_ids;

CancelDlg::CancelDlg(Statistic* statistics, CWnd* parent)
    : CDialog(IDD, parent), statistics_(statistics) {
    MapCommand(kCtlCancelProduction, [this] { EndDialog(kCtlCancelProduction); });
    MapCommand(kCtlCancelMoveCounter, [this] { OnMoveCounter(); });
}

bool CancelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_hideCancelJob) {
        GetDlgItem(kCtlCancelJob)->ShowWindow(SW_HIDE);
    }
    // A fake run keeps no knife counters.
    if (statistics_ == nullptr || statistics_->IsFake()) {
        GetDlgItem(kCtlCancelMoveCounter)->ShowWindow(SW_HIDE);
    }
    return true;
}

void CancelDlg::OnOK() {
    EndDialog(kCtlCancelContinue);
}

void CancelDlg::OnCancel() {
    // The Cancel Job button is the dialog's Cancel: Esc must not choose it where it is hidden.
    EndDialog(m_hideCancelJob ? kCtlCancelContinue : kCtlCancelJob);
}

void CancelDlg::OnMoveCounter() {
    // Noted before Stop(), because the code after the counter dialog needs to know whether there
    // is anything to resume.
    const bool clocksRan = statistics_ != nullptr && statistics_->IsRunning();
    bool wasBusy = false;
    if (clocksRan) {
        wasBusy = statistics_->IsBusy();
        statistics_->Stop();
        statistics_->Save();
    }
    MoveCountDlg counters(this);
    if (counters.DoModal() == IDOK) {
        counters.Save();
    }
    // The counts are loaded back even after Cancel; the busy state is the one read before the
    // stop.
    if (clocksRan) {
        statistics_->LoadMoveCounts();
        statistics_->SetBusy(wasBusy);
    }
}
