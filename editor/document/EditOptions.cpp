#include "editor/document/EditOptions.h"

#include "common/core/Units.h"
#include "common/dialogs/LengthField.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

namespace {

// Segment lengths of at least one pixel or micrometre (flattening with none would never end),
// and distances that stay well inside the coordinate range: the limits the stored settings
// are read with.
constexpr int32_t kLongestLength = 100000000;

}  // namespace

EditOptions::EditOptions(CWnd* parent) : CDialog(IDD, parent) {
    MapCommand(kCtlEditOptionsConnect, [this] { OnThresholdSwitch(); });
    MapCommand(kCtlEditOptionsReject, [this] { OnThresholdSwitch(); });
    MapCommand(kCtlEditOptionsInch, [this] { OnUnits(); });
    MapCommand(kCtlEditOptionsMm, [this] { OnUnits(); });
}

bool EditOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    EnableThresholds();
    return true;
}

void EditOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kCtlEditOptionsInch, m_units);
    DDX_Radio(dx, kCtlEditOptionsImportInch, m_importUnits);
    DDX_Text(dx, kCtlEditOptionsScreenTolerance, m_screenTolerance);
    DDV_MinMaxInt(dx, m_screenTolerance, 1, kLongestLength);
    DDX_Length(dx, kCtlEditOptionsProductionTolerance, m_productionTolerance);
    DDV_MinMaxInt(dx, m_productionTolerance, 1, kLongestLength);
    DDX_Check(dx, kCtlEditOptionsConnect, m_connect);
    DDX_Length(dx, kCtlEditOptionsConnectThreshold, m_connectThreshold);
    DDV_MinMaxInt(dx, m_connectThreshold, 0, kLongestLength);
    DDX_Check(dx, kCtlEditOptionsReject, m_reject);
    DDX_Length(dx, kCtlEditOptionsRejectThreshold, m_rejectThreshold);
    DDV_MinMaxInt(dx, m_rejectThreshold, 0, kLongestLength);
    DDX_Check(dx, kCtlEditOptionsSetDirection, m_setDirection);
    DDX_Radio(dx, kCtlEditOptionsClockwise, m_direction);
    DDX_Check(dx, kCtlEditOptionsInvertInside, m_invertInside);
    DDX_Check(dx, kCtlEditOptionsDisableUndo, m_disableUndo);
}

void EditOptions::EnableThresholds() {
    GetDlgItem(kCtlEditOptionsConnectThreshold)
        ->EnableWindow(IsDlgButtonChecked(kCtlEditOptionsConnect) != 0);
    GetDlgItem(kCtlEditOptionsRejectThreshold)
        ->EnableWindow(IsDlgButtonChecked(kCtlEditOptionsReject) != 0);
}

void EditOptions::OnThresholdSwitch() {
    EnableThresholds();
}

void EditOptions::OnUnits() {
    // The lengths are read in the unit they are shown in; one that does not read keeps the
    // unit as it is until it is put right.
    if (!UpdateData(true)) {
        return;
    }
    UseInches = m_units == 0;
    UpdateData(false);
    EnableThresholds();
}
