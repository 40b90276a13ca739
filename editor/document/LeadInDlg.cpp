/*
 * Edits the lead-in and lead-out choices and keeps them in the settings between uses. The
 * constructor loads the members, DoDataExchange moves them to and from the controls, and OnOK
 * stores them after a successful read. Ticking either box runs OnSwitch, which puts the values
 * through the same exchange so that the side and radius controls end up enabled or disabled to
 * match.
 */
#include "editor/document/LeadInDlg.h"

#include "common/core/PersistentInt.h"
#include "common/dialogs/LengthField.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

namespace {

constexpr const char* kSection = "Edit";
// Radii that keep the quarter circles well inside the coordinate range.
constexpr int32_t kLargestRadius = 100000000;

int32_t ReadEditInt(const char* name, int32_t defaultValue) {
    return PersistentInt(defaultValue, name, kSection).GetValue();
}

void WriteEditInt(const char* name, int32_t value) {
    PersistentInt(0, name, kSection).SetValue(value);
}

}  // namespace

LeadInDlg::LeadInDlg(CWnd* parent)
    : CDialog(IDD, parent),
      m_leadIn(ReadEditInt("LeadInCheck", 1) != 0),
      m_leadInSide(ReadEditInt("LeadInLeft", 0)),
      m_leadInRadius(ReadEditInt("LeadInRadius", 0)),
      m_leadOut(ReadEditInt("LeadOutCheck", 1) != 0),
      m_leadOutSide(ReadEditInt("LeadOutLeft", 0)),
      m_leadOutRadius(ReadEditInt("LeadOutRadius", 0)) {
    MapCommand(kCtlLeadInCheck, [this] { OnSwitch(); });
    MapCommand(kCtlLeadOutCheck, [this] { OnSwitch(); });
}

void LeadInDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kCtlLeadInCheck, m_leadIn);
    DDX_Radio(dx, kCtlLeadInLeft, m_leadInSide);
    DDX_Length(dx, kCtlLeadInRadius, m_leadInRadius);
    DDV_MinMaxInt(dx, m_leadInRadius, 0, kLargestRadius);
    DDX_Check(dx, kCtlLeadOutCheck, m_leadOut);
    DDX_Radio(dx, kCtlLeadOutLeft, m_leadOutSide);
    DDX_Length(dx, kCtlLeadOutRadius, m_leadOutRadius);
    DDV_MinMaxInt(dx, m_leadOutRadius, 0, kLargestRadius);
    // Done last, and only when the controls are being filled: EnableFields looks at the boxes
    // themselves, so they must already show the members.
    if (!dx->m_bSaveAndValidate) {
        EnableFields();
    }
}

void LeadInDlg::EnableFields() {
    // The boxes are asked rather than m_leadIn and m_leadOut, because OnSwitch also comes here
    // after a failed read, when the members may lag behind the screen.
    const bool in = IsDlgButtonChecked(kCtlLeadInCheck) != 0;
    const bool out = IsDlgButtonChecked(kCtlLeadOutCheck) != 0;
    for (int32_t id : {kCtlLeadInLeft, kCtlLeadInRight, kCtlLeadInRadius}) {
        GetDlgItem(id)->EnableWindow(in);
    }
    for (int32_t id : {kCtlLeadOutLeft, kCtlLeadOutRight, kCtlLeadOutRadius}) {
        GetDlgItem(id)->EnableWindow(out);
    }
}

void LeadInDlg::OnSwitch() {
    // Reading first keeps what has been typed, since the refill writes the members back over the
    // controls. The refill also reaches EnableFields; after a failed read it is called directly
    // and the typed text stays.
    if (UpdateData(true)) {
        UpdateData(false);
    } else {
        EnableFields();
    }
}

void LeadInDlg::OnOK() {
    // A failed read leaves the dialog open and the stored values untouched.
    if (!UpdateData(true)) {
        return;
    }
    WriteEditInt("LeadInCheck", m_leadIn ? 1 : 0);
    WriteEditInt("LeadOutCheck", m_leadOut ? 1 : 0);
    WriteEditInt("LeadInLeft", m_leadInSide);
    WriteEditInt("LeadOutLeft", m_leadOutSide);
    WriteEditInt("LeadInRadius", m_leadInRadius);
    WriteEditInt("LeadOutRadius", m_leadOutRadius);
    EndDialog(IDOK);
}
