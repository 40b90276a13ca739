/*
 * Runs the production options dialog by moving values between its public fields and its controls.
 * UpdateData(true) collects what the operator typed before a handler uses or changes the fields,
 * and LoadFields shows the result afterwards. optionsFile names the file the values agree with, so
 * handlers that change values clear it, while loading and saving set it. The camera offset also
 * passes through the shared settings, which serve as the exchange with the production program
 * during a calibration run.
 */
#include "editor/preparation/options/ProdOptions.h"

#include <system_error>

#include "common/core/AppUtilities.h"
#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RunProgram.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/TextCompare.h"
#include "common/dialogs/LengthField.h"
#include "common/dialogs/RememberedFolderFile.h"
#include "common/plotter/PlotterLanguage.h"
#include "editor/preparation/options/CommandMenu.h"
#include "editor/preparation/options/CommandMenuPopup.h"
#include "editor/preparation/options/ProductionOptionsFile.h"
#include "editor/preparation/options/ProductionProgram.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exceptions.h"
#include "resources/editor/EditorIds.h"

namespace {

using namespace editor_ids;

constexpr const char* kOptionsExtension = "opt";
constexpr const char* kDirectorySection = "Directory";
constexpr const char* kDirectoryValue = "ProdOptions";

// The plotter language value of a device: its language Id and the production flags.
constexpr int32_t kWriteToFileFlag = 256;
constexpr int32_t kWriteLogFileFlag = 512;

// The text field each menu button serves.
struct MenuButton {
    int32_t button;
    int32_t field;
};
// Drives both the command mapping in the constructor and the button pictures in OnInitDialog, so a
// further menu button needs only a row here.
constexpr MenuButton kMenuButtons[] = {
    {kCtlProdOptionsMenuBeforeFirst, kCtlProdOptionsBeforeFirst},
    {kCtlProdOptionsMenuBeforeTables, kCtlProdOptionsBeforeTables},
    {kCtlProdOptionsMenuAfterLast, kCtlProdOptionsAfterLast},
    {kCtlProdOptionsMenuAfterTables, kCtlProdOptionsAfterTables},
};

// A change in one of these controls ends the match with optionsFile. The camera offset and table
// size are listed although the option file does not hold them.
constexpr int32_t kEditedFields[] = {
    kCtlProdOptionsBeforeFirst, kCtlProdOptionsBeforeTables, kCtlProdOptionsAfterLast,
    kCtlProdOptionsAfterTables, kCtlProdOptionsCameraX,      kCtlProdOptionsCameraY,
    kCtlProdOptionsTableY,      kCtlProdOptionsTableX,
};

// These controls are enabled only while the extended search is ticked; DoDataExchange sets their
// state.
constexpr int32_t kSearchControls[] = {kCtlProdOptionsRegmarkDiameter, kCtlProdOptionsArea2Radius,
                                       kCtlProdOptionsArea35Radius, kCtlProdOptionsArea5Radius};

}  // namespace

void ReadCameraOffset(int32_t* x, int32_t* y) {
    *x = ReadSetting(shared_settings::kCameraX);
    *y = ReadSetting(shared_settings::kCameraY);
}

void WriteCameraOffset(int32_t x, int32_t y) {
    WriteSetting(shared_settings::kCameraX, x);
    WriteSetting(shared_settings::kCameraY, y);
}

ProdOptions::ProdOptions(const PlotterLanguage* plotters, CWnd* parent)
    : CDialog(kDlgProdOptions, parent),
      commandMenu(CommandMenu::Read()),
      programFolder(GetProgramDirectory()),
      plotters_(plotters) {
    for (const MenuButton& menu : kMenuButtons) {
        // The field number is copied into the handler, because the loop variable is gone by the
        // time the button is pressed.
        MapCommand(menu.button, [this, field = menu.field] { ShowCommandMenu(field); });
    }
    MapCommand(kCtlProdOptionsLoad, [this] { OnLoad(); });
    MapCommand(kCtlProdOptionsSave, [this] { OnSave(); });
    MapCommand(kCtlProdOptionsMeasure, [this] { OnMeasure(); });
    MapCommand(kCtlProdOptionsCheck, [this] { OnCheck(); });
    MapNotify(kCtlProdOptionsPlotter, CBN_SELCHANGE, [this] { OnPlotterChanged(); });
    for (int32_t field : kEditedFields) {
        MapNotify(field, EN_CHANGE, [this] { OnModified(); });
    }
    MapCommand(kCtlProdOptionsFeedAfterTable, [this] { OnModified(); });
    // The round trip through the fields is what enables or disables the search controls, as
    // DoDataExchange does that at its end. If the typed values are not accepted, nothing is
    // reloaded and the operator's text stays.
    MapCommand(kCtlProdOptionsExtendedEnable, [this] {
        if (UpdateData(true)) {
            LoadFields();
        }
    });
}

bool ProdOptions::OnCommand(int32_t controlId, NotifyCode code) {
    // The pop-up's ids form a range that depends on the number of entries, so they are caught here
    // as a block instead of being mapped one by one.
    if (controlId >= kCmdCommandMenuFirst && controlId <= kCmdCommandMenuLast) {
        OnMenuCommand(controlId);
        return true;
    }
    return CDialog::OnCommand(controlId, code);
}

bool ProdOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const MenuButton& menu : kMenuButtons) {
        // A button missing from the dialog template is passed over.
        if (auto* button = static_cast<CButton*>(GetDlgItem(menu.button))) {
            button->SetBitmap(kBitmapCommandMenu);
        }
    }
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdOptionsPlotter));
    list->ResetContent();
    int32_t byName = -1;
    int32_t byStart = -1;
    if (plotters_ != nullptr) {
        const PlotterLanguage::DeviceList& devices = plotters_->devices();
        for (size_t i = 0; i < devices.size(); ++i) {
            int32_t index = list->AddString(devices[i]->Name);
            // Ties the row to the device's place in devices(); OnPlotterChanged reads it back
            // instead of relying on the row number.
            list->SetItemData(index, i);
            if (byName < 0 && EqualsIgnoringCase(devices[i]->Name, plotterName)) {
                byName = index;
            }
            if (byStart < 0 && StartsWithIgnoringCase(devices[i]->Name, plotterName)) {
                byStart = index;
            }
        }
    }
    // An exact name wins over a name that merely starts the same, and the first row is the last
    // resort. With plotterName "cut" and the devices "Cutter" and "CUT", the second is selected.
    // Only the selection is set here: plotterName, the language and the table size keep the job's
    // values until the operator picks a device.
    list->SetCurSel(byName >= 0 ? byName : (byStart >= 0 ? byStart : 0));
    LoadFields();
    return true;
}

// Filling the edits raises the same change notifications as typing. The flag makes OnModified
// ignore them; without it, showing a file just loaded would clear optionsFile at once.
void ProdOptions::LoadFields() {
    loadingFields_ = true;
    UpdateData(false);
    loadingFields_ = false;
}

// Serves both directions: UpdateData(true) moves the controls into the fields, UpdateData(false)
// the fields into the controls. The device list is not exchanged here; OnInitDialog and
// OnPlotterChanged handle it.
void ProdOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlProdOptionsAfterLast, afterLastTable);
    DDX_Text(dx, kCtlProdOptionsAfterTables, afterTable);
    DDX_Text(dx, kCtlProdOptionsBeforeFirst, beforeFirstTable);
    DDX_Text(dx, kCtlProdOptionsBeforeTables, beforeTable);
    DDX_Length(dx, kCtlProdOptionsTableX, tableX);
    DDX_Length(dx, kCtlProdOptionsTableY, tableY);
    DDX_Length(dx, kCtlProdOptionsCameraX, cameraX);
    DDX_Length(dx, kCtlProdOptionsCameraY, cameraY);
    DDX_Check(dx, kCtlProdOptionsFeedAfterTable, feedAfterTable);
    DDX_Check(dx, kCtlProdOptionsExtendedEnable, extendedSearch);
    DDX_Length(dx, kCtlProdOptionsRegmarkDiameter, regmarkDiameter);
    DDX_Radio(dx, kCtlProdOptionsArea2Radius, searchArea);
    // Read from the control after the exchange, so the check box is already up to date in either
    // direction.
    bool searching = IsDlgButtonChecked(kCtlProdOptionsExtendedEnable) != 0;
    for (int32_t control : kSearchControls) {
        GetDlgItem(control)->EnableWindow(searching);
    }
}

void ProdOptions::OnModified() {
    if (!loadingFields_) {
        optionsFile.clear();
    }
}

// Collects only what the option file carries; TakeFileValues is its mirror, and an option added to
// one must be added to the other. The dialog's int flags become bools here, with any non-zero
// value counting as true.
ProductionOptionValues ProdOptions::FileValues() const {
    ProductionOptionValues values;
    values.feedAfterLast = feedAfterTable != 0;
    values.afterLastTable = afterLastTable;
    values.afterTable = afterTable;
    values.beforeFirstTable = beforeFirstTable;
    values.beforeTable = beforeTable;
    values.extendedEnable = extendedSearch != 0;
    values.extendedLevel = searchArea;
    values.regmarkDiameter = regmarkDiameter;
    values.plotterLanguage = plotterLanguage;
    return values;
}

void ProdOptions::TakeFileValues(const ProductionOptionValues& values) {
    feedAfterTable = values.feedAfterLast ? 1 : 0;
    afterLastTable = values.afterLastTable;
    afterTable = values.afterTable;
    beforeFirstTable = values.beforeFirstTable;
    beforeTable = values.beforeTable;
    extendedSearch = values.extendedEnable ? 1 : 0;
    searchArea = values.extendedLevel;
    regmarkDiameter = values.regmarkDiameter;
    plotterLanguage = values.plotterLanguage;
}

// The current fields go in first, so a key the file lacks or holds with an invalid value leaves
// its field as it was. Only the fields change; showing them is left to the caller.
void ProdOptions::ReadOptionsFile() {
    ProductionOptionValues values = FileValues();
    ReadProductionOptionsFile(optionsFile, values);
    TakeFileValues(values);
}

std::string ProdOptions::ChooseOptionsFile(bool open) {
    RememberedFolderFileRequest request;
    request.open = open;
    request.valueName = kDirectoryValue;
    request.section = kDirectorySection;
    request.defaultExtension = kOptionsExtension;
    request.filter = LoadResString(kStrProdOptionsFilter);
    // Loading accepts only an existing file, while saving asks before it replaces one.
    request.flags =
        OFN_HIDEREADONLY | OFN_ENABLESIZING | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    return ChooseFileInRememberedFolder(request, this);
}

void ProdOptions::OnLoad() {
    std::string file = ChooseOptionsFile(true);
    // The fields as they stand are the defaults of the keys the file lacks.
    if (file.empty() || !UpdateData(true)) {
        return;
    }
    // Must be set before the call below, which reads the file named here. It survives LoadFields
    // because the notifications are ignored meanwhile.
    optionsFile = file;
    ReadOptionsFile();
    LoadFields();
}

void ProdOptions::OnSave() {
    // Values that are not accepted stop the save before the operator is asked for a file name.
    if (!UpdateData(true)) {
        return;
    }
    std::string file = ChooseOptionsFile(false);
    if (file.empty()) {
        return;
    }
    std::error_code error;
    if (!WriteProductionOptionsFile(file, FileValues(), error)) {
        // The exception object is made only for its message text and is never thrown, so it has to
        // be deleted by hand.
        CFileException* cause = NewFileException(error, file);
        MessageBoxId(0, kStrProdOptionsSaveError, file.c_str(), FileExceptionText(cause).c_str());
        cause->Delete();
        return;
    }
    // Reached only after a successful write; after a failure or Cancel the earlier name stays.
    optionsFile = file;
}

// Lends the shared camera settings to the production program for one run. The stored offset is
// saved, replaced by the dialog's, and put back whether or not the program ran. The run has to be
// waited for, since otherwise the old offset would return while the program still needs the
// dialog's.
bool ProdOptions::RunCalibration(const char* mode, bool takeResult) {
    if (!UpdateData(true)) {
        return false;
    }
    int32_t storedX = 0;
    int32_t storedY = 0;
    ReadCameraOffset(&storedX, &storedY);
    // The production program starts from the dialog's offset.
    WriteCameraOffset(cameraX, cameraY);
    bool ran = RunProgram(std::vector<std::string>{ProductionProgramPath(programFolder), mode},
                          true, SW_SHOWNORMAL, true);
    // Must come before the store is put back, or the measured offset would be overwritten unread.
    // After a run that did not succeed, the dialog keeps its own offset.
    if (ran && takeResult) {
        ReadCameraOffset(&cameraX, &cameraY);
    }
    // The measured offset becomes the job's only when the dialog is confirmed.
    WriteCameraOffset(storedX, storedY);
    return ran;
}

void ProdOptions::OnMeasure() {
    RunCalibration("/Calibrate", true);
    optionsFile.clear();
    LoadFields();
}

// Leaves the fields and optionsFile as they are, because a check brings no new offset back.
void ProdOptions::OnCheck() {
    RunCalibration("/CheckCalibration", false);
    LoadFields();
}

void ProdOptions::OnPlotterChanged() {
    // The typed values are collected first, since LoadFields below rewrites all controls and would
    // otherwise discard them. The test for an empty device list also protects the fallback to
    // device 0.
    if (!UpdateData(true) || plotters_ == nullptr || plotters_->devices().empty()) {
        return;
    }
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdOptionsPlotter));
    const PlotterLanguage::DeviceList& devices = plotters_->devices();
    int32_t selected = list->GetCurSel();
    // No selection gives index 0, and an index beyond the list falls back to 0 as well.
    size_t index = selected >= 0 ? list->GetItemData(selected) : 0;
    const PlotterDevice& device = *devices[index < devices.size() ? index : 0];
    plotterName = device.Name;
    // The flags are added to the language Id: Id 3 with both file output and a log gives 3 + 256 +
    // 512 = 771. This keeps them separable only while the Id stays below 256.
    plotterLanguage = device.Language + (device.WriteToFile != 0 ? kWriteToFileFlag : 0) +
                      (device.WriteLogFile != 0 ? kWriteLogFileFlag : 0);
    // The device's own size replaces whatever table size was typed before.
    tableX = device.XSize;
    tableY = device.YSize;
    // Cleared explicitly, because LoadFields suppresses the notifications that would otherwise do
    // it.
    optionsFile.clear();
    LoadFields();
}

// Numbers the items as ShowCommandMenuPopup does, by index in commandMenu with separators counted,
// so both lists name the same entry by the same id.
std::vector<std::pair<std::string, int32_t>> ProdOptions::CommandMenuItems() const {
    std::vector<std::pair<std::string, int32_t>> items;
    for (size_t i = 0; i < commandMenu.size(); ++i) {
        if (CommandMenu::IsSeparator(commandMenu[i])) {
            items.emplace_back(std::string(), 0);
        } else {
            items.emplace_back(CommandMenu::LabelOf(commandMenu[i]),
                               kCmdCommandMenuFirst + static_cast<int32_t>(i));
        }
    }
    return items;
}

void ProdOptions::ShowCommandMenu(int32_t field) {
    // Remembered because the command that comes back from the menu carries only the entry's id,
    // not the field it was opened for.
    menuField_ = field;
    ShowCommandMenuPopup(*this, commandMenu, field);
}

// Before any menu was opened menuField_ is 0, which AppendCommandMenuEntry refuses without
// touching a field.
void ProdOptions::OnMenuCommand(int32_t id) {
    AppendCommandMenuEntry(*this, commandMenu, menuField_, id);
}
