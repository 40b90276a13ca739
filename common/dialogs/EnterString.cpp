/*
 * Runs a modal prompt whose single input field is bound to a text, integer or number member,
 * picked by m_mode. Loading and saving both go through that choice, so the mode must be set before
 * DoModal and stay the same until it returns.
 */
#include "common/dialogs/EnterString.h"

#include "platform/ui/CDataExchange.h"

using common_ids::kCtlEnterStringFirstLine;
using common_ids::kCtlEnterStringSecondLine;
using common_ids::kCtlEnterStringValue;

EnterString::EnterString(const std::string& title, CWnd* parent)
    : CDialog(IDD, parent), m_title(title) {}

void EnterString::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlEnterStringFirstLine, m_firstLine);
    DDX_Text(dx, kCtlEnterStringSecondLine, m_secondLine);
    switch (m_mode) {
        case IntegerMode:
            DDX_Text(dx, kCtlEnterStringValue, m_integer);
            break;
        case NumberMode:
            DDX_Text(dx, kCtlEnterStringValue, m_number);
            break;
        // Any mode other than the two above is handled as text.
        default:
            DDX_Text(dx, kCtlEnterStringValue, m_text);
            break;
    }
}

bool EnterString::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_title.empty()) {
        SetWindowText(m_title);
    }
    return true;
}

std::string PromptForString(const std::string& title, const std::string& preset,
                            const std::string& firstLine, const std::string& secondLine) {
    EnterString dialog(title);
    dialog.m_text = preset;
    dialog.m_firstLine = firstLine;
    dialog.m_secondLine = secondLine;
    if (dialog.DoModal() != IDOK) {
        // OK with an emptied field gives the same result as Cancel, so callers cannot tell the two
        // apart.
        return {};
    }
    return dialog.m_text;
}
