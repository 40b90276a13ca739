/*
 * Shows a text in a modal dialog and clears the field's selection each time it gets the focus,
 * through the handler mapped in the constructor.
 */
#include "common/dialogs/ShowTextDlg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

ShowTextDlg::ShowTextDlg(const std::string& caption, CWnd* parent)
    : CDialog(IDD, parent), m_caption(caption) {
    MapNotify(common_ids::kCtlShowTextField, EN_SETFOCUS, [this] { OnTextFocus(); });
}

void ShowTextDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, common_ids::kCtlShowTextField, m_text);
}

bool ShowTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_caption.empty()) {
        SetWindowText(m_caption);
    }
    // Enter then triggers Cancel rather than OK, which has a meaning of its own here.
    SetDefID(IDCANCEL);
    return true;
}

void ShowTextDlg::OnTextFocus() {
    if (auto* field = dynamic_cast<CEdit*>(GetDlgItem(common_ids::kCtlShowTextField))) {
        field->SetSel(0, 0);
    }
}
