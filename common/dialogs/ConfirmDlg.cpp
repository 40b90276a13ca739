#include "common/dialogs/ConfirmDlg.h"

#include "platform/ui/CDataExchange.h"

namespace {

constexpr int32_t kMessageId = 1035;

}  // namespace

ConfirmDlg::ConfirmDlg(CWnd* parent) : CDialog(IDD, parent) {
    for (int32_t answer : {IDYES, IDNO, static_cast<int32_t>(IDYESTOALL)}) {
        MapCommand(answer, [this, answer] { EndDialog(answer); });
    }
}

void ConfirmDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kMessageId, m_message);
}

bool ConfirmDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The focus starts on the default answer, No, so that Enter gives No.
    GotoDlgCtrl(GetDlgItem(IDNO));
    return false;
}
