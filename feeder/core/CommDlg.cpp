/*
 * Takes a port number from the operator and lets the main dialog open it; the entry stays up until
 * a port opens, and cancelling it ends the program.
 */
#include "feeder/core/CommDlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "feeder/core/JtqMainDlg.h"
#include "platform/ui/Constants.h"
#include "platform/ui/MessageBox.h"
#include "resources/feeder/FeederIds.h"

using namespace jtq_ids;

CommDlg::CommDlg(JtqMainDlg& main) : CDialog(kDlgComm), main_(main) {}

bool CommDlg::Open() {
    return Create(kDlgComm, nullptr) && ShowWindow(SW_SHOW);
}

bool CommDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kCtlCommPort, std::to_string(main_.PortNumber()));
    return true;
}

bool CommDlg::OnCommand(int32_t controlId, NotifyCode code) {
    if (controlId == kCtlCommEnter && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return CDialog::OnCommand(controlId, code);
}

void CommDlg::OnOK() {
    const std::string entered = GetDlgItemText(kCtlCommPort);
    char* end = nullptr;
    const long port = std::strtol(entered.c_str(), &end, 10);
    // The whole entry must be the number: "5" passes, while "5x", an empty entry and 256 do not.
    // An overflow in strtol gives LONG_MAX, which the upper bound refuses.
    const bool number = end != entered.c_str() && *end == '\0' && port >= 1 && port <= 255;
    if (!number) {
        AfxMessageBox(
            "\"" + entered.substr(0, 20) + "\" is no port number: enter a number from 1 to 255.",
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!main_.EnterPort(static_cast<int32_t>(port))) {
        AfxMessageBox(main_.PortProblem(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Hidden only, as the main dialog owns this object and still uses its window in EndProgram.
    ShowWindow(SW_HIDE);
}

void CommDlg::OnCancel() {
    main_.CloseFromComm();
}
