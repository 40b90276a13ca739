#pragma once

// A question with the answers Yes (6), Yes to All (8), No (7, the default) and Cancel (2),
// e.g. before deleting each of several layers that still hold curves.
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/common/CommonIds.h"

class ConfirmDlg : public CDialog {
public:
    enum { IDD = common_ids::kDlgConfirmDelete };
    // The answer Yes to All, beside the framework's IDYES and IDNO.
    enum { IDYESTOALL = common_ids::kCtlConfirmDeleteYesToAll };

    explicit ConfirmDlg(CWnd* parent = nullptr);

    std::string m_message;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
};
