/*
 * Runs the layer dialog: the chosen tool decides which fields appear, and the current command
 * language supplies most of the ranges they are checked against. OnInitDialog fills the tool list,
 * notes where the movable controls stand, lets the base class show the values and then has
 * OnToolChanged fit the controls to the tool, leaving the caller's values alone. Choosing another
 * tool reads the fields, loads that tool's defaults and shows them again. ShowControls disables
 * what it hides, and Checks relies on that to pass over unused fields. The flag checking_ is set
 * only while OnOK runs, so other reads do no range checks.
 */
#include "editor/document/EditLayer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/core/Messages.h"
#include "common/dialogs/LengthField.h"
#include "common/plotter/PlotterLanguageRecord.h"
#include "common/plotter/Tool.h"
#include "common/plotter/ToolUnits.h"
#include "editor/document/CMyColorDialog.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace editor_ids;

namespace {

// The fixed limits of the knife pressure (grams), the laser powers (percent) and the laser
// frequency (Hz).
constexpr int32_t kMinPressure = 1;
constexpr int32_t kMaxPressure = 1500;
constexpr double kMinPercent = 0.0;
constexpr double kMaxPercent = 100.0;
constexpr int32_t kMinFrequency = 500;
constexpr int32_t kMaxFrequency = 20000;

}  // namespace

// The caption waits in title_ until OnInitDialog, when there is a window to put it on.
EditLayer::EditLayer(CorvaneData* data, std::string title, CWnd* parent)
    : CDialog(IDD, parent), data_(data), title_(std::move(title)) {
    MapCommand(kCtlEditLayerColor, [this] { OnColor(); });
    MapNotify(kCtlEditLayerTool, CBN_SELCHANGE, [this] { OnSelChangeTool(); });
}

// Looks the tool up by the name in m_tool, so after a new choice the fields must be read before
// this is called. Callers must expect null.
Tool* EditLayer::ChosenTool() const {
    return FindToolNamed(data_, m_tool);
}

// Without a job or a current language the answer is no, and the dialog keeps its plain speed and
// acceleration wording.
bool EditLayer::IsRouter() const {
    const PlotterLanguageRecord* language =
        data_ != nullptr ? data_->plotterLanguage.current() : nullptr;
    return language != nullptr && language->Router != 0;
}

// An id without a control in the dialog is skipped.
void EditLayer::ShowControls(std::initializer_list<int32_t> ids, bool shown) {
    for (int32_t id : ids) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
            control->EnableWindow(shown);
        }
    }
}

// With several layers a pen of −1 is passed over, but for a single layer the same −1 goes on to
// the range check.
bool EditLayer::Checks(int32_t controlId, bool unchanged) const {
    if (!checking_ || (unchanged && !m_single)) {
        return false;
    }
    const CWnd* control = GetDlgItem(controlId);
    return control != nullptr && control->IsWindowEnabled();
}

bool EditLayer::OnInitDialog() {
    if (auto* color = static_cast<CButton*>(GetDlgItem(kCtlEditLayerColor))) {
        color->SetIcon(kIconColor);
    }
    if (!title_.empty()) {
        SetWindowText(title_);
    }
    // The list is filled before the base class call below shows the values, because the tool name
    // can only be selected once it is in the list.
    if (auto* tools = static_cast<CComboBox*>(GetDlgItem(kCtlEditLayerTool))) {
        tools->ResetContent();
        if (data_ != nullptr) {
            for (const auto& tool : data_->tools) {
                tools->AddString(tool->Name);
            }
        }
    }
    // These places must be taken before OnToolChanged first moves the two labels; taken later,
    // they would record an already shifted position.
    velocityUnitPlace_ = GetDlgItem(kCtlEditLayerVelocityUnit)->GetWindowRect();
    accelerationRangePlace_ = GetDlgItem(kCtlEditLayerAccelerationRange)->GetWindowRect();
    velocity2Place_ = GetDlgItem(kCtlEditLayerVelocity2)->GetWindowRect();
    acceleration2Place_ = GetDlgItem(kCtlEditLayerAcceleration2)->GetWindowRect();

    const bool result = CDialog::OnInitDialog();
    GetDlgItem(kCtlEditLayerName)->EnableWindow(m_single);
    // False keeps the values the caller set; true would replace the layer's own parameters with
    // the tool's defaults.
    OnToolChanged(false);
    if (IsRouter()) {
        SetDlgItemText(kCtlEditLayerAccelerationLabel, LoadResString(kStrSpindleRpm));
        SetDlgItemText(kCtlEditLayerVelocityUnit, LoadResString(kStrInchesPerMinute));
        // OnToolChanged returns early when no tool matches the name, so the range label is hidden
        // here as well for a router.
        ShowControls({kCtlEditLayerAccelerationRange}, false);
    }
    return result;
}

void EditLayer::DoDataExchange(CDataExchange* dx) {
    // Stands in for the limits when there is no current language. It has to outlive the reference
    // below, which may be bound to it.
    const PlotterLanguageRecord defaults;
    const PlotterLanguageRecord* language =
        data_ != nullptr ? data_->plotterLanguage.current() : nullptr;
    const PlotterLanguageRecord& limits = language != nullptr ? *language : defaults;

    DDX_Text(dx, kCtlEditLayerName, m_name);
    DDX_CBStringExact(dx, kCtlEditLayerTool, m_tool);
    DDX_Text(dx, kCtlEditLayerPen, m_pen);
    if (Checks(kCtlEditLayerPen, m_pen == kUnchanged)) {
        DDV_MinMaxInt(dx, m_pen, limits.MinSP, limits.MaxSP);
    }
    DDX_Text(dx, kCtlEditLayerVelocity, m_velocity);
    if (Checks(kCtlEditLayerVelocity, m_velocity == kUnchanged)) {
        DDV_MinMaxInt(dx, m_velocity, limits.MinVS1, limits.MaxVS1);
    }
    DDX_Text(dx, kCtlEditLayerVelocity2, m_velocity2);
    if (Checks(kCtlEditLayerVelocity2, m_velocity2 == kUnchanged)) {
        DDV_MinMaxInt(dx, m_velocity2, limits.MinVS2, limits.MaxVS2);
    }
    DDX_Text(dx, kCtlEditLayerAcceleration, m_acceleration);
    if (Checks(kCtlEditLayerAcceleration, m_acceleration == kUnchanged)) {
        // For a router this field holds the spindle speed, so the rpm limits apply instead of the
        // acceleration limits.
        if (limits.Router != 0) {
            DDV_MinMaxInt(dx, m_acceleration, limits.MinRPM, limits.MaxRPM);
        } else {
            DDV_MinMaxInt(dx, m_acceleration, limits.MinAS1, limits.MaxAS1);
        }
    }
    DDX_Text(dx, kCtlEditLayerAcceleration2, m_acceleration2);
    if (Checks(kCtlEditLayerAcceleration2, m_acceleration2 == kUnchanged)) {
        DDV_MinMaxInt(dx, m_acceleration2, limits.MinAS2, limits.MaxAS2);
    }
    DDX_Text(dx, kCtlEditLayerPressure, m_pressure);
    if (Checks(kCtlEditLayerPressure, m_pressure == kUnchanged)) {
        DDV_MinMaxInt(dx, m_pressure, kMinPressure, kMaxPressure);
    }
    for (int32_t n = 0; n < 4; ++n) {
        // The four wait fields need consecutive control ids in the order of m_wait. They are only
        // read and shown, with no range check, as are the two Z heights.
        DDX_Text(dx, kCtlEditLayerWait1 + n, m_wait[n]);
    }
    DDX_Length(dx, kCtlEditLayerZUp, m_zUp);
    DDX_Length(dx, kCtlEditLayerZDown, m_zDown);
    DDX_Text(dx, kCtlEditLayerLaserPower, m_laserPower);
    // Any percentage at or below −0.0005 counts as the marker: −1 is passed over in the template
    // of several layers, while −0.0001 is not the marker and fails the minimum of 0.
    if (Checks(kCtlEditLayerLaserPower, m_laserPower <= kUnchangedPercent)) {
        DDV_MinMaxDouble(dx, m_laserPower, kMinPercent, kMaxPercent);
    }
    DDX_Text(dx, kCtlEditLayerMinimalPower, m_minimalPower);
    if (Checks(kCtlEditLayerMinimalPower, m_minimalPower <= kUnchangedPercent)) {
        DDV_MinMaxDouble(dx, m_minimalPower, kMinPercent, kMaxPercent);
    }
    DDX_Text(dx, kCtlEditLayerLaserFrequency, m_laserFrequency);
    if (Checks(kCtlEditLayerLaserFrequency, m_laserFrequency == kUnchanged)) {
        DDV_MinMaxInt(dx, m_laserFrequency, kMinFrequency, kMaxFrequency);
    }
}

void EditLayer::OnOK() {
    // The flag is set before the base class reads the fields and cleared after it, so if a value
    // is refused and the dialog stays open, choosing a tool still reads without range checks.
    checking_ = true;
    CDialog::OnOK();
    checking_ = false;
}

void EditLayer::OnToolChanged(bool applyDefaults) {
    Tool* tool = ChosenTool();
    if (tool == nullptr) {
        return;
    }
    const bool router = IsRouter();
    // The flags are adjusted before any control is shown, because the calls below and the placing
    // of the labels read them.
    if (router) {
        tool->UseVS2 = tool->UseVS;
        tool->UseAS2 = 0;
    }
    ShowControls({kCtlEditLayerPenLabel, kCtlEditLayerPen, kCtlEditLayerPenRange},
                 tool->UseSP != 0);
    ShowControls({kCtlEditLayerVelocityLabel, kCtlEditLayerVelocity, kCtlEditLayerVelocityUnit},
                 tool->UseVS != 0);
    ShowControls({kCtlEditLayerVelocity2}, tool->UseVS2 != 0);
    ShowControls({kCtlEditLayerAccelerationLabel, kCtlEditLayerAcceleration}, tool->UseAS != 0);
    // A router's field holds rpm, so the acceleration range would be wrong beside it.
    ShowControls({kCtlEditLayerAccelerationRange}, !router && tool->UseAS != 0);
    ShowControls({kCtlEditLayerAcceleration2}, tool->UseAS2 != 0);
    ShowControls({kCtlEditLayerPressureLabel, kCtlEditLayerPressure, kCtlEditLayerPressureUnit},
                 tool->UseFS != 0);
    ShowControls(
        {kCtlEditLayerZUpLabel, kCtlEditLayerZUp, kCtlEditLayerZDownLabel, kCtlEditLayerZDown},
        tool->UseZP != 0);
    ShowControls({kCtlEditLayerWaitLabel}, tool->UsePW != 0);
    for (int32_t n = 0; n < 4; ++n) {
        // The labels, fields and units of the waits are each numbered consecutively, so n picks
        // one matching set.
        ShowControls(
            {kCtlEditLayerWait1Label + n, kCtlEditLayerWait1 + n, kCtlEditLayerWait1Unit + n},
            tool->UsePW != 0);
    }
    ShowControls(
        {kCtlEditLayerLaserPowerLabel, kCtlEditLayerLaserPower, kCtlEditLayerLaserPowerUnit},
        tool->UseLL != 0);
    ShowControls(
        {kCtlEditLayerMinimalPowerLabel, kCtlEditLayerMinimalPower, kCtlEditLayerMinimalPowerUnit},
        tool->UseML != 0);
    ShowControls({kCtlEditLayerLaserFrequencyLabel, kCtlEditLayerLaserFrequency,
                  kCtlEditLayerLaserFrequencyUnit},
                 tool->UseLF != 0);

    // Each unit label stands right of its second field, or in that field's place when the
    // field is not used.
    ui::DialogRect velocityUnit = velocityUnitPlace_;
    // The shift is applied to a copy of the recorded place, so changes of tool do not add up. With
    // the label at x 200 and the second field at 150, a tool without that field puts the label at
    // 150, and a later tool with it puts it back at 200.
    if (tool->UseVS2 == 0) {
        velocityUnit.x = velocity2Place_.x;
    }
    GetDlgItem(kCtlEditLayerVelocityUnit)->MoveWindow(velocityUnit);
    ui::DialogRect accelerationRange = accelerationRangePlace_;
    if (tool->UseAS2 == 0) {
        accelerationRange.x = acceleration2Place_.x;
    }
    GetDlgItem(kCtlEditLayerAccelerationRange)->MoveWindow(accelerationRange);

    // When the dialog opens, the work ends here, with the controls fitted and the members
    // unchanged.
    if (!applyDefaults) {
        return;
    }
    m_pen = tool->DefaultSP;
    m_velocity = tool->DefaultVS;
    m_velocity2 = tool->DefaultVS2;
    m_acceleration = tool->DefaultAS;
    m_acceleration2 = tool->DefaultAS2;
    m_pressure = tool->DefaultFS;
    // The tool keeps its Z heights and laser powers in units of its own, so they are converted to
    // the micrometres and percent of the fields; the other defaults are copied as they are.
    m_zUp = ZUnitsToMicrometres(tool->DefaultZP1);
    m_zDown = ZUnitsToMicrometres(tool->DefaultZP2);
    m_wait[0] = tool->DefaultPW1;
    m_wait[1] = tool->DefaultPW2;
    m_wait[2] = tool->DefaultPW3;
    m_wait[3] = tool->DefaultPW4;
    m_laserPower = tool->DefaultLL * kPercentPerLaserUnit;
    m_minimalPower = tool->DefaultML * kPercentPerLaserUnit;
    m_laserFrequency = tool->DefaultLF;
}

void EditLayer::OnSelChangeTool() {
    // Reading first brings the new tool name into m_tool for OnToolChanged, and keeps a name typed
    // so far from being overwritten when the fields are shown again.
    UpdateData(true);
    OnToolChanged(true);
    UpdateData(false);
}

void EditLayer::OnColor() {
    CMyColorDialog chooser(m_color, this);
    if (chooser.DoModal() == IDOK) {
        // The colour has no part in DoDataExchange, so it is stored here directly, and only when
        // the chooser is confirmed.
        m_color = chooser.GetColor();
    }
}
