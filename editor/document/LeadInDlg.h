#pragma once

// "Lead-in/Lead-out": whether the selected curves get a lead-in and a lead-out, on which side
// and of what radius. The dialog keeps its values itself, in section Edit of the settings:
// read when it is made, written after OK.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class LeadInDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgLeadIn;

    // Reads the six stored values (lead-in and lead-out on, left side, radius 0 by default).
    explicit LeadInDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // The standard OK, then the six values are stored.
    void OnOK() override;
    // A lead-in or lead-out box: its side and radius follow it.
    void OnSwitch();

    bool m_leadIn = true;
    int32_t m_leadInSide = 0;    // 0 left, 1 right
    int32_t m_leadInRadius = 0;  // micrometres
    bool m_leadOut = true;
    int32_t m_leadOutSide = 0;
    int32_t m_leadOutRadius = 0;

private:
    void EnableFields();
};
