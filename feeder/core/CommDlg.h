#pragma once

// The port entry "Comm", shown when the loader's port cannot be opened at start: the operator
// enters another port number and presses Enter.
#include "platform/ui/CDialog.h"

class JtqMainDlg;

class CommDlg : public CDialog {
public:
    explicit CommDlg(JtqMainDlg& main);
    bool Open();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int32_t controlId, NotifyCode code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    JtqMainDlg& main_;
};
