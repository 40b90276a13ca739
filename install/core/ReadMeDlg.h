#pragma once

// The medium's "ReadMe.txt" in a window of the installer's own, for a desktop where no viewer
// opens text files: the text read-only in a scrolling field, and Close.
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/install/InstallIds.h"

class ReadMeDlg : public CDialog {
public:
    enum { IDD = install_ids::kDlgReadMe };

    explicit ReadMeDlg(std::string text, CWnd* parent = nullptr);

    std::string m_text;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
