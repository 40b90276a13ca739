/*
 * Moves the text into the dialog, whose data exchange then passes it to the read-only field.
 */
#include "install/core/ReadMeDlg.h"

#include <utility>

#include "platform/ui/CDataExchange.h"

ReadMeDlg::ReadMeDlg(std::string text, CWnd* parent)
    : CDialog(IDD, parent), m_text(std::move(text)) {}

void ReadMeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, install_ids::kCtlReadMeText, m_text);
}
