#pragma once

// The serial port of the cutting table ("/SETUP"): port number, baud rate, parity, data bits
// and stop bits, as the link to the table opens the port at every run.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/production/ProductionIds.h"

class PortOptionsDlg : public CDialog {
public:
    enum { IDD = dravon_ids::kDlgPortOptions };

    explicit PortOptionsDlg(CWnd* parent = nullptr);

    int32_t m_portNo = 1;
    // The choices as the settings store keeps them ("19200", "None", "8", "1"); the parity box
    // shows its choice in the program's language.
    std::string m_baudRate;
    std::string m_parity;
    std::string m_dataBits;
    std::string m_stopBits;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
