/*
 * Edits copies of the job's tools in a modal dialog and puts them back into the job when the
 * operator confirms. Values pass through two stages: between the selected tool and the dialog's
 * members, and between those members and the controls; DoDataExchange runs both stages in either
 * direction. Loading overwrites the members from the tool, so a handler first takes the values on
 * screen, then changes the list or the selection, then loads again. The selection index, the list
 * box order and the tool list must agree at all times.
 */
#include "editor/preparation/EditTools.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/core/AppUtilities.h"
#include "common/core/Messages.h"
#include "common/core/Units.h"
#include "common/dialogs/EnterString.h"
#include "common/dialogs/LengthField.h"
#include "common/dialogs/RememberedFolderFile.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/PlotterLanguageRecord.h"
#include "common/plotter/Tool.h"
#include "common/plotter/ToolFields.h"
#include "common/plotter/ToolFile.h"
#include "common/plotter/ToolUnits.h"
#include "editor/document/CorvaneData.h"
#include "editor/preparation/options/CommandMenu.h"
#include "editor/preparation/options/CommandMenuPopup.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exceptions.h"

using namespace editor_ids;

namespace {

// The Use checks in the order of kToolFlagFields (and of the ".tool" file).
constexpr std::array<int32_t, 11> kFlagChecks = {
    kCtlEditToolsUseSP,  kCtlEditToolsUseVS, kCtlEditToolsUseVS2, kCtlEditToolsUseAS,
    kCtlEditToolsUseAS2, kCtlEditToolsUseFS, kCtlEditToolsUseZP,  kCtlEditToolsUsePW,
    kCtlEditToolsUseLL,  kCtlEditToolsUseML, kCtlEditToolsUseLF,
};
// Indexes m_flags, so an entry must stand at the same place here as in kFlagChecks: kZP is 6, and
// kFlagChecks[6] is the ZP check.
enum FlagIndex : size_t { kSP, kVS, kVS2, kAS, kAS2, kFS, kZP, kPW, kLL, kML, kLF };

// The default fields in the order of kToolIntFields (and of the ".tool" file).
constexpr std::array<int32_t, 15> kDefaultEdits = {
    kCtlEditToolsSP,  kCtlEditToolsVS,      kCtlEditToolsVS2,     kCtlEditToolsAS,
    kCtlEditToolsAS2, kCtlEditToolsFS,      kCtlEditToolsZUp,     kCtlEditToolsZDown,
    kCtlEditToolsPW1, kCtlEditToolsPW1 + 1, kCtlEditToolsPW1 + 2, kCtlEditToolsPW1 + 3,
    kCtlEditToolsLL,  kCtlEditToolsML,      kCtlEditToolsLF,
};
// Places in kDefaultEdits, counted from zero: six fields (SP, VS, VS2, AS, AS2, FS) come before
// the two heights. OnSave uses them to replace the heights' plain text.
constexpr size_t kZUpDefault = 6;
constexpr size_t kZDownDefault = 7;

// Paired by index with m_texts and kToolTextFields, so the three must keep the same order.
constexpr std::array<int32_t, 4> kTextEdits = {kCtlEditToolsBeforeLayer, kCtlEditToolsAfterLayer,
                                               kCtlEditToolsBeforeCurve, kCtlEditToolsAfterCurve};

// Ties a menu button to the edit that receives the entry chosen from its menu.
struct MenuButton {
    int32_t button;
    int32_t field;
};
constexpr MenuButton kMenuButtons[] = {
    {kCtlEditToolsMenuBeforeLayer, kCtlEditToolsBeforeLayer},
    {kCtlEditToolsMenuAfterLayer, kCtlEditToolsAfterLayer},
    {kCtlEditToolsMenuBeforeCurve, kCtlEditToolsBeforeCurve},
    {kCtlEditToolsMenuAfterCurve, kCtlEditToolsAfterCurve},
};

// The fixed limits of the knife pressure (grams), the laser powers (percent) and the laser
// frequency (Hz).
constexpr int32_t kMinPressure = 30;
constexpr int32_t kMaxPressure = 1500;
constexpr double kMinPercent = 0.0;
constexpr double kMaxPercent = 100.0;
constexpr int32_t kMinFrequency = 500;
constexpr int32_t kMaxFrequency = 20000;

// A percentage as thousandths, + 0.5 and truncated; a value no tool can hold is clamped.
int32_t PercentUnits(double percent) {
    // The half turns truncation into rounding for positive values: a quotient of 12499.9999
    // becomes 12500.4999 and then 12500, where truncation alone would give 12499.
    const double units = percent / kPercentPerLaserUnit + 0.5;
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(units)) {
        return 0;
    }
    // The clamp comes before the cast because converting a double outside the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::clamp(std::trunc(units), static_cast<double>(INT32_MIN),
                                           static_cast<double>(INT32_MAX)));
}

std::string TrimmedLeft(std::string text) {
    // For text of blanks only the search gives npos, and erasing that many characters leaves an
    // empty string.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

// The plotters pointer is kept, not copied, so what it points at must outlive the dialog; it may
// be null. The tools are filled in by the caller between construction and DoModal.
EditTools::EditTools(const PlotterLanguage* plotters, CWnd* parent)
    : CDialog(IDD, parent), commandMenu(CommandMenu::Read()), plotters_(plotters) {
    MapNotify(kCtlEditToolsTool, CBN_SELCHANGE, [this] { OnSelChangeTool(); });
    for (int32_t check : kFlagChecks) {
        MapCommand(check, [this] { OnCheck(); });
    }
    MapCommand(kCtlEditToolsAdd, [this] { OnAdd(); });
    MapCommand(kCtlEditToolsRemove, [this] { OnRemove(); });
    MapCommand(kCtlEditToolsSave, [this] { OnSave(); });
    MapCommand(kCtlEditToolsLoad, [this] { OnLoad(); });
    for (const MenuButton& menu : kMenuButtons) {
        // The field id is copied into the handler, so each button keeps its own target after the
        // loop has moved on.
        MapCommand(menu.button, [this, field = menu.field] { ShowMenu(field); });
    }
}

// Without a plotter list or a current plotter the dialog behaves as for a machine that is no
// router.
bool EditTools::IsRouter() const {
    const PlotterLanguageRecord* language = plotters_ != nullptr ? plotters_->current() : nullptr;
    return language != nullptr && language->Router != 0;
}

// Covers both -1 and an index past the end. LoadFromCurrentTool and StoreIntoCurrentTool index the
// list unchecked and rely on this having been tested.
bool EditTools::HasCurrent() const {
    return current >= 0 && current < static_cast<int32_t>(tools.size());
}

bool EditTools::OnInitDialog() {
    // Set before the base class call at the end, whose first exchange already shows the current
    // tool.
    current = tools.empty() ? -1 : 0;
    for (const MenuButton& menu : kMenuButtons) {
        if (auto* button = static_cast<CButton*>(GetDlgItem(menu.button))) {
            button->SetBitmap(kBitmapCommandMenu);
        }
    }
    // A router reuses the controls: the VS check stands for its velocity and the AS check for its
    // spindle speed, which CheckRanges then holds to the RPM limits. The VS2 edit itself stays
    // visible; only its check is hidden.
    if (IsRouter()) {
        SetDlgItemText(kCtlEditToolsPenUpLabel, LoadResString(kStrZAxis));
        SetDlgItemText(kCtlEditToolsUseVS, LoadResString(kStrVelocity));
        SetDlgItemText(kCtlEditToolsUseAS, LoadResString(kStrSpindleRpm));
        for (int32_t id : {kCtlEditToolsUseVS2, kCtlEditToolsUseAS2, kCtlEditToolsAS2}) {
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        }
    }
    return CDialog::OnInitDialog();
}

void EditTools::LoadFields() {
    UpdateData(false);
}

// Moves the controls into the members and on into the current tool. Without validation only the
// range checks are left out: text is still converted and the result still stored. The earlier
// setting is put back afterwards, so an exchange started elsewhere is not affected by this call.
bool EditTools::TakeValues(bool withValidation) {
    const bool kept = validate;
    validate = withValidation;
    const bool taken = UpdateData(true);
    validate = kept;
    return taken;
}

void EditTools::LoadFromCurrentTool() {
    const Tool& tool = *tools[static_cast<size_t>(current)];
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        m_texts[i] = tool.*kToolTextFields[i].member;
    }
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        // A nonzero flag of the tool becomes exactly 1, the state of a set check box.
        m_flags[i] = tool.*kToolFlagFields[i].member != 0 ? 1 : 0;
    }
    // The VS2 check is hidden on a router, so its flag follows VS; otherwise EnableFields could
    // lock the VS2 edit with no way to unlock it.
    if (IsRouter()) {
        m_flags[kVS2] = m_flags[kVS];
    }
    m_pen = tool.DefaultSP;
    m_velocity = tool.DefaultVS;
    m_velocity2 = tool.DefaultVS2;
    m_acceleration = tool.DefaultAS;
    m_acceleration2 = tool.DefaultAS2;
    m_pressure = tool.DefaultFS;
    // The dialog holds heights in micrometres and the tool in its own Z units;
    // StoreIntoCurrentTool converts back.
    m_zUp = ZUnitsToMicrometres(tool.DefaultZP1);
    m_zDown = ZUnitsToMicrometres(tool.DefaultZP2);
    m_waits = {tool.DefaultPW1, tool.DefaultPW2, tool.DefaultPW3, tool.DefaultPW4};
    m_laserPower = tool.DefaultLL * kPercentPerLaserUnit;
    m_minimalPower = tool.DefaultML * kPercentPerLaserUnit;
    m_laserFrequency = tool.DefaultLF;
}

void EditTools::StoreIntoCurrentTool() {
    // A second speed or acceleration is not used without the first. Only the flags are cleared:
    // the numbers are still stored and come back when the check is set again.
    if (m_flags[kVS] == 0) {
        m_flags[kVS2] = 0;
    }
    if (m_flags[kAS] == 0) {
        m_flags[kAS2] = 0;
    }
    Tool& tool = *tools[static_cast<size_t>(current)];
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        tool.*kToolTextFields[i].member = m_texts[i];
    }
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        // Only a state of 1 counts as set, so an undetermined check box is stored as 0.
        tool.*kToolFlagFields[i].member = m_flags[i] == 1 ? 1 : 0;
    }
    tool.DefaultSP = m_pen;
    tool.DefaultVS = m_velocity;
    tool.DefaultVS2 = m_velocity2;
    tool.DefaultAS = m_acceleration;
    tool.DefaultAS2 = m_acceleration2;
    tool.DefaultFS = m_pressure;
    tool.DefaultZP1 = MicrometresToZUnits(m_zUp);
    tool.DefaultZP2 = MicrometresToZUnits(m_zDown);
    tool.DefaultPW1 = m_waits[0];
    tool.DefaultPW2 = m_waits[1];
    tool.DefaultPW3 = m_waits[2];
    tool.DefaultPW4 = m_waits[3];
    tool.DefaultLL = PercentUnits(m_laserPower);
    tool.DefaultML = PercentUnits(m_minimalPower);
    tool.DefaultLF = m_laserFrequency;
}

// Each default is editable only while its Use check is set; without a tool nothing is.
void EditTools::EnableFields() {
    // Reads m_flags, not the check boxes, so the flags must be up to date before the call.
    const bool any = HasCurrent();
    auto enable = [&](int32_t id, bool on) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(any && on);
        }
    };
    enable(kCtlEditToolsSP, m_flags[kSP] != 0);
    enable(kCtlEditToolsVS, m_flags[kVS] != 0);
    enable(kCtlEditToolsVS2, m_flags[kVS2] != 0);
    enable(kCtlEditToolsAS, m_flags[kAS] != 0);
    enable(kCtlEditToolsAS2, m_flags[kAS2] != 0);
    enable(kCtlEditToolsFS, m_flags[kFS] != 0);
    // Both heights hang on the one ZP check, just as the four waits below share PW.
    enable(kCtlEditToolsZUp, m_flags[kZP] != 0);
    enable(kCtlEditToolsZDown, m_flags[kZP] != 0);
    for (int32_t n = 0; n < 4; ++n) {
        enable(kCtlEditToolsPW1 + n, m_flags[kPW] != 0);
    }
    enable(kCtlEditToolsLL, m_flags[kLL] != 0);
    enable(kCtlEditToolsML, m_flags[kML] != 0);
    enable(kCtlEditToolsLF, m_flags[kLF] != 0);
    // These need only a tool to work on. Add, Load and the tool list are left out on purpose of
    // use: with an empty list Add and Load are the way to get a tool.
    for (int32_t id : kFlagChecks) {
        enable(id, true);
    }
    for (int32_t id : kTextEdits) {
        enable(id, true);
    }
    for (const MenuButton& menu : kMenuButtons) {
        enable(menu.button, true);
    }
    enable(kCtlEditToolsRemove, true);
    enable(kCtlEditToolsSave, true);
}

// When loading, the tool goes to the members first and the DDX calls then show them; when saving,
// the DDX calls fill the members, which are checked and then stored. Loading therefore discards
// anything typed since the values were last taken.
void EditTools::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        // Rebuilt at each load, so added and removed tools appear. An entry's index serves
        // directly as an index into tools, so the list must keep their order.
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlEditToolsTool))) {
            list->ResetContent();
            for (const auto& tool : tools) {
                list->AddString(tool->Name);
            }
            if (HasCurrent()) {
                list->SetCurSel(current);
            }
        }
        if (!HasCurrent()) {
            // Nothing to show: the fields stand empty and disabled.
            for (int32_t id : kTextEdits) {
                SetDlgItemText(id, {});
            }
            for (int32_t id : kDefaultEdits) {
                SetDlgItemText(id, {});
            }
            for (int32_t id : kFlagChecks) {
                CheckDlgButton(id, 0);
            }
            // EnableFields needs the cleared flags, and the return skips the DDX calls, which
            // would write the members' old values back into the emptied fields.
            m_flags.fill(0);
            EnableFields();
            return;
        }
        LoadFromCurrentTool();
        EnableFields();
    } else if (!HasCurrent()) {
        // There is no tool to store into, and going on would index the list with -1.
        return;
    }

    for (size_t i = 0; i < kTextEdits.size(); ++i) {
        DDX_Text(dx, kTextEdits[i], m_texts[i]);
    }
    for (size_t i = 0; i < kFlagChecks.size(); ++i) {
        DDX_Check(dx, kFlagChecks[i], m_flags[i]);
    }
    DDX_Text(dx, kCtlEditToolsSP, m_pen);
    DDX_Text(dx, kCtlEditToolsVS, m_velocity);
    DDX_Text(dx, kCtlEditToolsVS2, m_velocity2);
    DDX_Text(dx, kCtlEditToolsAS, m_acceleration);
    DDX_Text(dx, kCtlEditToolsAS2, m_acceleration2);
    DDX_Text(dx, kCtlEditToolsFS, m_pressure);
    DDX_Length(dx, kCtlEditToolsZUp, m_zUp);
    DDX_Length(dx, kCtlEditToolsZDown, m_zDown);
    for (int32_t n = 0; n < 4; ++n) {
        DDX_Text(dx, kCtlEditToolsPW1 + n, m_waits[static_cast<size_t>(n)]);
    }
    DDX_Text(dx, kCtlEditToolsLL, m_laserPower);
    DDX_Text(dx, kCtlEditToolsML, m_minimalPower);
    DDX_Text(dx, kCtlEditToolsLF, m_laserFrequency);

    // Comes after the DDX calls because on saving they have just read the hidden checks, which the
    // operator cannot set.
    if (IsRouter()) {
        // A router's second speed goes with its speed; it has no second acceleration.
        m_flags[kVS2] = m_flags[kVS];
        m_flags[kAS2] = 0;
    }
    if (!dx->m_bSaveAndValidate) {
        return;
    }
    // A value out of range ends the exchange here by an exception, as in MFC, so the tool keeps
    // its earlier values.
    if (validate) {
        CheckRanges(dx);
    }
    StoreIntoCurrentTool();
}

void EditTools::CheckRanges(CDataExchange* dx) {
    // Supplies the limits when no plotter is selected.
    const PlotterLanguageRecord defaults;
    const PlotterLanguageRecord* language = plotters_ != nullptr ? plotters_->current() : nullptr;
    const PlotterLanguageRecord& limits = language != nullptr ? *language : defaults;
    // A missing or disabled field is not checked, so a number left under a cleared Use check
    // cannot block the dialog. PrepareEditCtrl names the field that a failing DDV call refers to.
    auto checked = [&](int32_t id) {
        const CWnd* control = GetDlgItem(id);
        if (control == nullptr || !control->IsWindowEnabled()) {
            return false;
        }
        dx->PrepareEditCtrl(id);
        return true;
    };
    if (checked(kCtlEditToolsSP)) {
        DDV_MinMaxInt(dx, m_pen, limits.MinSP, limits.MaxSP);
    }
    if (checked(kCtlEditToolsVS)) {
        DDV_MinMaxInt(dx, m_velocity, limits.MinVS1, limits.MaxVS1);
    }
    if (checked(kCtlEditToolsVS2)) {
        DDV_MinMaxDouble(dx, m_velocity2, limits.MinVS2, limits.MaxVS2);
    }
    if (checked(kCtlEditToolsAS)) {
        // On a router the AS field holds the spindle speed, so other limits apply to the same
        // member.
        if (limits.Router != 0) {
            DDV_MinMaxInt(dx, m_acceleration, limits.MinRPM, limits.MaxRPM);
        } else {
            DDV_MinMaxInt(dx, m_acceleration, limits.MinAS1, limits.MaxAS1);
        }
    }
    if (checked(kCtlEditToolsAS2)) {
        DDV_MinMaxInt(dx, m_acceleration2, limits.MinAS2, limits.MaxAS2);
    }
    if (checked(kCtlEditToolsFS)) {
        DDV_MinMaxInt(dx, m_pressure, kMinPressure, kMaxPressure);
    }
    if (checked(kCtlEditToolsLL)) {
        DDV_MinMaxDouble(dx, m_laserPower, kMinPercent, kMaxPercent);
    }
    if (checked(kCtlEditToolsML)) {
        DDV_MinMaxDouble(dx, m_minimalPower, kMinPercent, kMaxPercent);
    }
    if (checked(kCtlEditToolsLF)) {
        DDV_MinMaxInt(dx, m_laserFrequency, kMinFrequency, kMaxFrequency);
    }
}

// Entries of the popup menu arrive as ordinary commands within one id range. The id tells the
// entry but not the field, which ShowMenu has left in menuTarget.
bool EditTools::OnCommand(int32_t controlId, NotifyCode code) {
    if (controlId >= kCmdCommandMenuFirst && controlId <= kCmdCommandMenuLast) {
        AppendCommandMenuEntry(*this, commandMenu, menuTarget, controlId);
        return true;
    }
    return CDialog::OnCommand(controlId, code);
}

void EditTools::OnSelChangeTool() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlEditToolsTool));
    const int32_t chosen = list->GetCurSel();
    if (!TakeValues(true)) {
        // The tool shown stays, and so does its name in the list.
        list->SetCurSel(current);
        return;
    }
    // Changed only after the values were taken: when going from tool 0 to tool 2, the fields still
    // belong to tool 0 and would otherwise be stored into tool 2.
    current = chosen;
    LoadFields();
}

// Skips the range checks, so a number not yet finished does not stop a check from being toggled.
// The trip through the tool also clears VS2 and AS2 when their first value is switched off, and
// the reload enables or locks the fields to match.
void EditTools::OnCheck() {
    if (TakeValues(false)) {
        LoadFields();
    }
}

void EditTools::OnAdd() {
    // The edits must reach the present tool before the new one becomes current; a value out of
    // range keeps the operator on it.
    if (!TakeValues(true)) {
        return;
    }
    const std::string name =
        PromptForString(LoadResString(kStrNewTool), {}, {}, LoadResString(kStrEnterToolName));
    if (name.empty()) {
        return;
    }
    tools.push_back(std::make_unique<Tool>(name, "", "", "", ""));
    current = static_cast<int32_t>(tools.size()) - 1;
    LoadFields();
}

void EditTools::OnRemove() {
    // The last remaining tool cannot be removed. Ranges are not checked, as a bad value in a tool
    // about to go should not hold it back.
    if (!TakeValues(false) || tools.size() <= 1 || !HasCurrent()) {
        return;
    }
    tools.erase(tools.begin() + current);
    // The index stays on the following tool unless the last was removed: taking index 2 out of
    // three gives min(2, 1) = 1, taking index 0 leaves 0.
    current = std::min(current, static_cast<int32_t>(tools.size()) - 1);
    LoadFields();
}

std::string EditTools::ChooseToolFile(bool open, const std::string& name) {
    RememberedFolderFileRequest request;
    request.open = open;
    request.valueName = kDirectoryValue;
    request.section = kDirectorySection;
    request.defaultExtension = kExtension;
    request.fileName = name;
    request.filter = kFilter;
    // Opening asks for a file that exists; saving asks before replacing one.
    request.flags = OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    return ChooseFileInRememberedFolder(request, this);
}

void EditTools::OnSave() {
    // Taking the values first checks the ranges and brings m_zUp and m_zDown, used further down,
    // in line with the fields.
    if (!TakeValues(true) || !HasCurrent()) {
        return;
    }
    const std::string file = ChooseToolFile(false, tools[static_cast<size_t>(current)]->Name);
    if (file.empty()) {
        return;
    }
    // The file gets the texts as the controls show them, not the tool's stored units; OnLoad puts
    // such texts back into the controls.
    ToolFileFields fields;
    fields.name = GetDlgItemText(kCtlEditToolsTool);
    for (size_t i = 0; i < kTextEdits.size(); ++i) {
        fields.texts[i] = GetDlgItemText(kTextEdits[i]);
    }
    for (size_t i = 0; i < kFlagChecks.size(); ++i) {
        fields.flags[i] = IsDlgButtonChecked(kFlagChecks[i]) == 1;
    }
    for (size_t i = 0; i < kDefaultEdits.size(); ++i) {
        fields.defaults[i] = GetDlgItemText(kDefaultEdits[i]);
    }
    // The Z heights with their unit, so that a file saved in millimetres reads the same
    // heights in inches (a bare number is read in the unit shown then).
    fields.defaults[kZUpDefault] = TrimmedLeft(FormatLength(m_zUp, true));
    fields.defaults[kZDownDefault] = TrimmedLeft(FormatLength(m_zDown, true));
    std::error_code error;
    if (!WriteToolFile(file, fields, error)) {
        // The exception object only serves to word the message and is never thrown, so it has to
        // be deleted here, after its text was used.
        CFileException* cause = NewFileException(error, file);
        MessageBoxId(0, kStrProdOptionsSaveError, file.c_str(), FileExceptionText(cause).c_str());
        cause->Delete();
    }
}

void EditTools::OnLoad() {
    // The result is ignored: a field that cannot be read does not prevent loading a file.
    TakeValues(false);
    const std::string file = ChooseToolFile(true, {});
    if (file.empty()) {
        return;
    }
    // The name also serves as the test for a tool file: without one, nothing is changed.
    const std::string name = ReadToolFileName(file);
    if (name.empty()) {
        MessageBoxId(0, kStrNotAToolFile);
        return;
    }
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlEditToolsTool));
    // The place found in the list is the tool's index as well. If the operator declines to replace
    // that tool, the selection and the tools stay as they were.
    const int32_t found = list->FindStringExact(-1, name);
    if (found != LB_ERR) {
        if (MessageBoxId(MB_YESNO, kStrToolExists, name.c_str()) != IDYES) {
            return;
        }
        current = found;
    } else {
        tools.push_back(std::make_unique<Tool>(name, "", "", "", ""));
        current = static_cast<int32_t>(tools.size()) - 1;
    }

    std::array<bool, 11> flags{};
    for (size_t i = 0; i < kFlagChecks.size(); ++i) {
        flags[i] = IsDlgButtonChecked(kFlagChecks[i]) == 1;
    }
    ReadToolFileFlags(file, flags);
    // The flags go into the tool itself because LoadFields copies them from there and enables the
    // fields by them.
    Tool& tool = *tools[static_cast<size_t>(current)];
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        m_flags[i] = flags[i] ? 1 : 0;
        tool.*kToolFlagFields[i].member = flags[i] ? 1 : 0;
    }
    LoadFields();

    // The texts and defaults reach the tool when the values are next taken.
    std::array<std::string, 4> texts;
    std::array<std::string, 15> defaults;
    // Read only after LoadFields, so the arrays start with the values of the tool being loaded; an
    // entry the reader leaves alone is written back unchanged.
    for (size_t i = 0; i < kTextEdits.size(); ++i) {
        texts[i] = GetDlgItemText(kTextEdits[i]);
    }
    for (size_t i = 0; i < kDefaultEdits.size(); ++i) {
        defaults[i] = GetDlgItemText(kDefaultEdits[i]);
    }
    ReadToolFileTexts(file, texts, defaults);
    for (size_t i = 0; i < kTextEdits.size(); ++i) {
        SetDlgItemText(kTextEdits[i], texts[i]);
    }
    for (size_t i = 0; i < kDefaultEdits.size(); ++i) {
        SetDlgItemText(kDefaultEdits[i], defaults[i]);
    }
}

void EditTools::ShowMenu(int32_t field) {
    // Set before the popup is shown, since OnCommand needs it once an entry is chosen.
    menuTarget = field;
    ShowCommandMenuPopup(*this, commandMenu, field);
}

// The dialog works on clones, so cancelling leaves the job's tools untouched.
void RunEditTools(CorvaneData& data, CWnd* parent) {
    EditTools dialog(&data.plotterLanguage, parent);
    // Every tool but the last, the camera tool.
    for (size_t i = 0; i + 1 < data.tools.size(); ++i) {
        dialog.tools.push_back(data.tools[i]->Clone());
    }
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // The camera tool was kept out of the dialog, so a new one is added, and it must come last
    // because the loop above leaves out the last tool. Saving follows once the list is complete
    // again.
    data.tools.clear();
    for (const auto& tool : dialog.tools) {
        data.tools.push_back(tool->Clone());
    }
    data.tools.push_back(CreateCameraTool());
    data.UpdateCameraTool();
    data.SaveSettings();
}
