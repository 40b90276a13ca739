#include "common/dialogs/ConfirmDlg.h"

#include "platform/ui/CDataExchange.h"

ConfirmDlg::ConfirmDlg(CWnd* parent) : CDialog(IDD, parent) {
    for (int32_t answer : {IDYES, IDNO, static_cast<int32_t>(IDYESTOALL)}) {
        MapCommand(answer, [this, answer] { EndDialog(answer); });
    }
}

void ConfirmDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, common_ids::kCtlConfirmDeleteMessage, m_message);
}

bool ConfirmDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The focus starts on the default answer, No, so that Enter gives No.
    GotoDlgCtrl(GetDlgItem(IDNO));
    return false;
}
