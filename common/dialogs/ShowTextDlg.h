#pragma once

// A longer text (the statistics log) in a scrolling field under a caption, with "Quit" (2,
// the default) and "Fake Prod" (1).
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/common/CommonIds.h"

class ShowTextDlg : public CDialog {
public:
    enum { IDD = common_ids::kDlgShowText };

    // An empty caption keeps the template's "Show Text".
    explicit ShowTextDlg(const std::string& caption, CWnd* parent = nullptr);

    std::string m_text;
    std::string m_caption;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;

private:
    // The text is to be read, not shown selected: whenever the field gets the focus its
    // selection is cleared and the caret put at the start.
    void OnTextFocus();
};
