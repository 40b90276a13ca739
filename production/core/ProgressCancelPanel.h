#pragma once

// The progress window of a production run as the link to the table and the engine's waits see
// it: its Cancel button, the Cancel question behind it, and the sound that says nothing
// reaches the table.
#include <filesystem>

#include "production/core/CancelPanel.h"

class CProgressDlg;

class ProgressCancelPanel : public CancelPanel {
public:
    // dialog may be none (nobody can press Cancel); the sounds lie in programFolder.
    ProgressCancelPanel(CProgressDlg* dialog, std::filesystem::path programFolder);

    CProgressDlg* GetDialog() const { return dialog_; }

    // A shown progress window on a display.
    bool IsAttended() const override;
    bool CheckCancelButton() override;
    // The Cancel dialog; the statistics clocks count idle time while it is open.
    CancelChoice AskCancel(bool hideCancelJob, Statistic* statistics) override;
    void NoConnection() override;

private:
    CProgressDlg* dialog_;
    std::filesystem::path programFolder_;
};
