#include "common/dialogs/ShowTextDlg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

namespace {

constexpr int32_t kTextId = 1035;

}  // namespace

ShowTextDlg::ShowTextDlg(const std::string& caption, CWnd* parent)
    : CDialog(IDD, parent), m_caption(caption) {
    MapNotify(kTextId, EN_SETFOCUS, [this] { OnTextFocus(); });
}

void ShowTextDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kTextId, m_text);
}

bool ShowTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_caption.empty()) {
        SetWindowText(m_caption);
    }
    SetDefID(IDCANCEL);
    return true;
}

void ShowTextDlg::OnTextFocus() {
    if (auto* field = dynamic_cast<CEdit*>(GetDlgItem(kTextId))) {
        field->SetSel(0, 0);
    }
}
