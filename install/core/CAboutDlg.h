#pragma once

// The installer's About box: its name and version, and OK.
#include "platform/ui/CDialog.h"
#include "resources/install/InstallIds.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = install_ids::kDlgAbout };
    explicit CAboutDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
};
