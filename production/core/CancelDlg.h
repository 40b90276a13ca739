#pragma once

// The question after Cancel in the progress window during a production: go on (Continue), end
// the current piece or wait (Cancel Job), or end the whole production (Cancel Production).
// The dialog ends with the choice: 1, 2 or 3. From here the knife counters can be reviewed.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/production/ProductionIds.h"

class Statistic;

class CancelDlg : public CDialog {
public:
    enum { IDD = dravon_ids::kDlgCancel };

    // statistics: the run's, or none (then there are no knife counters to review).
    explicit CancelDlg(Statistic* statistics, CWnd* parent = nullptr);

    // Set by the caller when ending only the current piece is no choice there.
    uint8_t m_hideCancelJob = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Esc and the close box: Cancel Job, or Continue where Cancel Job is not offered.
    void OnCancel() override;

private:
    // Shows the knife counters; the dialog stays open. The statistics gathered so far are
    // saved first, and the counters the operator changed are loaded back into them.
    void OnMoveCounter();

    Statistic* statistics_;
};
