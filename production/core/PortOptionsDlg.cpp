#include "production/core/PortOptionsDlg.h"

#include <initializer_list>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace dravon_ids;

namespace {

void Fill(CWnd* box, std::initializer_list<const char*> choices) {
    auto* combo = static_cast<CComboBox*>(box);
    combo->ResetContent();
    for (const char* choice : choices) {
        combo->AddString(choice);
    }
}

}  // namespace

PortOptionsDlg::PortOptionsDlg(CWnd* parent) : CDialog(IDD, parent) {}

bool PortOptionsDlg::OnInitDialog() {
    Fill(GetDlgItem(kCtlPortOptionsBaudRate), {"1200", "2400", "4800", "9600", "19200", "38400"});
    Fill(GetDlgItem(kCtlPortOptionsParity), {"None", "Odd", "Even", "Mark", "Space"});
    Fill(GetDlgItem(kCtlPortOptionsDataBit), {"5", "6", "7", "8"});
    Fill(GetDlgItem(kCtlPortOptionsStopBit), {"1", "2"});
    return CDialog::OnInitDialog();
}

void PortOptionsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlPortOptionsPortNo, m_portNo);
    DDX_CBStringExact(dx, kCtlPortOptionsBaudRate, m_baudRate);
    DDX_CBStringExact(dx, kCtlPortOptionsParity, m_parity);
    DDX_CBStringExact(dx, kCtlPortOptionsDataBit, m_dataBits);
    DDX_CBStringExact(dx, kCtlPortOptionsStopBit, m_stopBits);
}
