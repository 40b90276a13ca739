// The program settings of the job editor: CorvaneData::LoadSettings and SaveSettings. Values
// that the production program reads or writes too are declared in the shared-settings table.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/UndoSwitch.h"

namespace {

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// A stored number and the values it may take; anything else reads as its default.
struct IntSetting {
    SharedIntSetting declaration;
    int32_t minimum = kIntMin;
    int32_t maximum = kIntMax;
};

// Lengths that are halved or doubled, or of which the magnitude is taken, stay well inside
// the 32-bit range.
constexpr int32_t kLongestLength = 100000000;

// The editor's own values, in the order both operations handle them; the shared ones are in
// common/core/SharedSettings.h.
constexpr const char* kOptions = "Options";
constexpr const char* kProduction = "Production";
const SharedStringSetting kImportUnits{kOptions, "ImportUnits", "Inch"};
// Segment lengths of at least a micrometre: flattening with none would never end.
const IntSetting kMinVecScreen{{kOptions, "MinVecScreen", 5}, 1, kLongestLength};
const IntSetting kMinVecProd{{kOptions, "MinVecProd", 20}, 1, kLongestLength};
const IntSetting kConnectThreshold{
    {kOptions, "ConnectThreshold", 100}, -kLongestLength, kLongestLength};
const IntSetting kRejectThreshold{
    {kOptions, "RejectThreshold", -100}, -kLongestLength, kLongestLength};
const IntSetting kLocatorPenPointer{shared_settings::kLocatorPenPointer};
const IntSetting kLocatorCalibRadius{shared_settings::kLocatorCalibRadius, 1, kLongestLength};
const IntSetting kLocatorCheckRadius{shared_settings::kLocatorCheckRadius, 1, kLongestLength};
const IntSetting kLocatorZPosition{{kOptions, "LocatorZPosition", 0}};
const IntSetting kToolCount{{"Tools", "Count", 0}, 0, kIntMax};
const SharedIntSetting kSetCurveDirection{kOptions, "SetCurveDirection", 1};
const SharedIntSetting kCurveDirectionClockwise{kOptions, "CurveDirectionClockwise", 0};
const SharedIntSetting kInvertInsideDirection{kOptions, "InvertInsideDirection", 1};
const SharedIntSetting kDisableUndo{kOptions, "DisableUndo", 0};
const SharedIntSetting kShowRuler{kOptions, "ShowRuler", 0};
const IntSetting kPlotterWidth{shared_settings::kPlotterWidth, 1, kIntMax};
const IntSetting kPlotterHeight{shared_settings::kPlotterHeight, 1, kIntMax};
const SharedStringSetting kPlotterName{kProduction, "PlotterName", "Torlek"};
const IntSetting kPlotterLanguage{shared_settings::kPlotterLanguage};
const IntSetting kCameraX{shared_settings::kCameraX};
const IntSetting kCameraY{shared_settings::kCameraY};
const SharedStringSetting kAfterLastTable{kProduction, "AfterLastTable", ""};
const SharedStringSetting kAfterTable{kProduction, "AfterTable", ""};
const SharedStringSetting kBeforeFirstTable{kProduction, "BeforeFirstTable", ""};
const SharedStringSetting kBeforeTable{kProduction, "BeforeTable", ""};
const SharedIntSetting kFeedAfterLast{kProduction, "FeedAfterLast", 1};
const SharedIntSetting kExtendedEnable{kProduction, "ExtendedEnable", 0};
// The search levels 1 to 3.
const IntSetting kExtendedSearch{{kProduction, "ExtendedSearch", 1}, 1, 3};
const IntSetting kSearchRadius{{kProduction, "SearchRadius", 0}, 0, kLongestLength};
constexpr const char* kOptionFilesSection = "ProdOptions";
// The registration modes 0 (placement) to 6 (edge recognition by the camera).
const IntSetting kRegistrationMode{{"Video", "RegistrationMode", 4}, 0, 6};
const IntSetting kSheetFeedLength{{kProduction, "SheetFeedLength", 0}};
const IntSetting kParkPosX{{kProduction, "ParkPosX", 0}};
const IntSetting kParkPosY{{kProduction, "ParkPosY", 0}};

// "Inch" or "mm": a text shorter than two characters, or whose first two are "mm" in any
// case, means millimetres.
bool MeansMillimetres(const std::string& unitText) {
    return unitText.size() < 2 || EqualsIgnoringCase(unitText.substr(0, 2), "mm");
}

std::string OptionFileValueName(int32_t index) {
    return "Option" + std::to_string(index) + "_Path";
}

// Settings objects kept until the holder ends, which then destroys them (and so writes the
// values they must write) in reverse order of their coming, also when an exception leaves.
class HeldSettings {
public:
    HeldSettings() = default;
    HeldSettings(const HeldSettings&) = delete;
    HeldSettings& operator=(const HeldSettings&) = delete;
    ~HeldSettings() {
        while (!objects_.empty()) {
            objects_.pop_back();
        }
    }

    template <class Object>
    Object& Hold(std::unique_ptr<Object> object) {
        Object& held = *object;
        objects_.push_back(std::move(object));
        return held;
    }

private:
    std::vector<std::unique_ptr<PersistentObject>> objects_;
};

// Reads values through settings objects that live as long as the reader: when it ends, each
// value that was missing or damaged is stored with its default, in reverse order of reading.
class SettingsReader {
public:
    // The stored number; its default when it is missing, not a number or out of range.
    int32_t Int(const IntSetting& setting) {
        const SharedIntSetting& d = setting.declaration;
        auto& object =
            held_.Hold(std::make_unique<PersistentInt>(d.defaultValue, d.name, d.section));
        int32_t value = object.GetValue();
        if (!object.WasStoredAsNumber() || value < setting.minimum || value > setting.maximum) {
            value = d.defaultValue;
            object.SetValue(value);
        }
        return value;
    }
    int32_t Int(const SharedIntSetting& setting) { return Int(IntSetting{setting}); }
    // A flag: set when the stored number is not 0.
    uint8_t Flag(const SharedIntSetting& setting) { return Int(setting) != 0 ? 1 : 0; }
    // A switch: on exactly when the stored number is 1.
    uint8_t Switch(const SharedIntSetting& setting) { return Int(setting) == 1 ? 1 : 0; }

    std::string Text(const SharedStringSetting& setting) {
        return held_
            .Hold(std::make_unique<PersistentString>(setting.defaultValue, setting.name,
                                                     setting.section))
            .GetValue();
    }

private:
    HeldSettings held_;
};

// Values written when the writer ends, in reverse order of their scheduling (also when an
// exception leaves the function that holds it).
class DeferredWrites {
public:
    void Int(const IntSetting& setting, int32_t value) { Int(setting.declaration, value); }
    void Int(const SharedIntSetting& setting, int32_t value) {
        held_
            .Hold(std::make_unique<PersistentInt>(setting.defaultValue, setting.name,
                                                  setting.section))
            .SetValue(value);
    }
    void Text(const SharedStringSetting& setting, const std::string& value) {
        held_
            .Hold(std::make_unique<PersistentString>(setting.defaultValue, setting.name,
                                                     setting.section))
            .SetValue(value);
    }

private:
    HeldSettings held_;
};

// Written at once; CNotSupportedException* when that fails.
void WriteNow(const SharedIntSetting& setting, int32_t value) {
    PersistentInt(setting.defaultValue, setting.name, setting.section).SetValue(value, true);
}
void WriteNow(const SharedStringSetting& setting, const std::string& value) {
    PersistentString(setting.defaultValue, setting.name, setting.section).SetValue(value, true);
}

// Written at once; failures are not reported.
void WriteDirect(const IntSetting& setting, int32_t value) {
    WriteRegistryInt(value, setting.declaration.name, setting.declaration.section);
}

}  // namespace

void CorvaneData::LoadSettings() {
    UseInches = !MeansMillimetres(ReadSetting(shared_settings::kUnits));
    importUnit = MeansMillimetres(ReadSetting(kImportUnits)) ? 1000.0 : 25400.0;

    bool clearUndo = false;
    {
        SettingsReader read;
        MinVecScreen = read.Int(kMinVecScreen);
        MinVecProd = read.Int(kMinVecProd);
        ConnectThreshold = read.Int(kConnectThreshold);
        RejectThreshold = read.Int(kRejectThreshold);
        LocatorPenPointer = read.Int(kLocatorPenPointer);
        LocatorUsePenDown = read.Switch(shared_settings::kLocatorUsePenDown);
        LocatorUseSelectPen = read.Switch(shared_settings::kLocatorUseSelectPen);
        LocatorCalibRadius = read.Int(kLocatorCalibRadius);
        LocatorCheckRadius = read.Int(kLocatorCheckRadius);
        LocatorUseZAxis = read.Switch(shared_settings::kLocatorUseZAxis);
        LocatorZPosition = read.Int(kLocatorZPosition);
        const int32_t toolCount = read.Int(kToolCount);
        SetCurveDirection = read.Flag(kSetCurveDirection);
        CurveDirectionClockwise = read.Flag(kCurveDirectionClockwise);
        InvertInsideDirection = read.Flag(kInvertInsideDirection);
        DisableUndo = read.Flag(kDisableUndo) != 0;
        ShowRuler = read.Flag(kShowRuler);
        PlotterWidth = read.Int(kPlotterWidth);
        PlotterHeight = read.Int(kPlotterHeight);
        PlotterName = read.Text(kPlotterName);
        const int32_t language = read.Int(kPlotterLanguage);
        CameraX = read.Int(kCameraX);
        CameraY = read.Int(kCameraY);
        storedCameraX_ = CameraX;
        storedCameraY_ = CameraY;
        AfterLastTable = read.Text(kAfterLastTable);
        AfterTable = read.Text(kAfterTable);
        BeforeFirstTable = read.Text(kBeforeFirstTable);
        BeforeTable = read.Text(kBeforeTable);
        FeedAfterLast = read.Flag(kFeedAfterLast);
        ExtendedEnable = read.Flag(kExtendedEnable);
        ExtendedSearch = read.Int(kExtendedSearch);
        SearchRadius = read.Int(kSearchRadius);
        RegistrationMode = read.Int(kRegistrationMode);
        SheetFeedLength = read.Int(kSheetFeedLength);
        ParkPosX = read.Int(kParkPosX);
        ParkPosY = read.Int(kParkPosY);

        // The tool list reads the count itself: a damaged one is put right before.
        WriteDirect(kToolCount, toolCount);
        tools = LoadToolsFromRegistry();
        clearUndo = DisableUndo;
        plotterLanguage.SelectLanguage(language);
    }
    if (clearUndo) {
        ClearUndoStack();
    }
    for (int32_t i = 0; i < kOptionFileCount; ++i) {
        optionFiles[static_cast<size_t>(i)] =
            PersistentString("", OptionFileValueName(i), kOptionFilesSection).GetValue();
    }
}

void CorvaneData::SaveSettings() {
    DeferredWrites atEnd;
    WriteNow(shared_settings::kUnits, UseInches ? "Inch" : "mm");
    WriteNow(kImportUnits, std::fabs(importUnit - 25400.0) < 1.0 ? "Inch" : "mm");
    WriteDirect(kMinVecScreen, MinVecScreen);
    WriteDirect(kMinVecProd, MinVecProd);
    WriteDirect(kConnectThreshold, ConnectThreshold);
    WriteDirect(kRejectThreshold, RejectThreshold);
    atEnd.Int(kLocatorPenPointer, LocatorPenPointer);
    atEnd.Int(shared_settings::kLocatorUsePenDown, LocatorUsePenDown != 0 ? 1 : 0);
    atEnd.Int(shared_settings::kLocatorUseSelectPen, LocatorUseSelectPen != 0 ? 1 : 0);
    atEnd.Int(kLocatorCalibRadius, LocatorCalibRadius);
    atEnd.Int(kLocatorCheckRadius, LocatorCheckRadius);
    atEnd.Int(shared_settings::kLocatorUseZAxis, LocatorUseZAxis != 0 ? 1 : 0);
    atEnd.Int(kLocatorZPosition, LocatorZPosition);
    SaveToolsToRegistry(tools);
    WriteNow(kSetCurveDirection, SetCurveDirection != 0 ? 1 : 0);
    WriteNow(kCurveDirectionClockwise, CurveDirectionClockwise != 0 ? 1 : 0);
    WriteNow(kInvertInsideDirection, InvertInsideDirection != 0 ? 1 : 0);
    WriteNow(kDisableUndo, DisableUndo ? 1 : 0);
    atEnd.Int(kShowRuler, ShowRuler != 0 ? 1 : 0);
    atEnd.Int(kPlotterWidth, PlotterWidth);
    atEnd.Int(kPlotterHeight, PlotterHeight);
    atEnd.Text(kPlotterName, PlotterName);
    atEnd.Int(kPlotterLanguage, plotterLanguage.currentId());
    // The production program's calibration writes the camera offset too: an offset the editor
    // did not change is left as the store holds it.
    if (CameraX != storedCameraX_) {
        atEnd.Int(kCameraX, CameraX);
        storedCameraX_ = CameraX;
    }
    if (CameraY != storedCameraY_) {
        atEnd.Int(kCameraY, CameraY);
        storedCameraY_ = CameraY;
    }
    atEnd.Text(kAfterLastTable, AfterLastTable);
    atEnd.Text(kAfterTable, AfterTable);
    atEnd.Text(kBeforeFirstTable, BeforeFirstTable);
    atEnd.Text(kBeforeTable, BeforeTable);
    atEnd.Int(kFeedAfterLast, FeedAfterLast != 0 ? 1 : 0);
    atEnd.Int(kExtendedEnable, ExtendedEnable != 0 ? 1 : 0);
    atEnd.Int(kExtendedSearch, ExtendedSearch);
    atEnd.Int(kSearchRadius, SearchRadius);
    for (int32_t i = 0; i < kOptionFileCount; ++i) {
        PersistentString entry("", OptionFileValueName(i), kOptionFilesSection);
        entry.SetValue(optionFiles[static_cast<size_t>(i)]);
    }
    WriteDirect(kRegistrationMode, RegistrationMode);
    WriteDirect(kSheetFeedLength, SheetFeedLength);
    WriteDirect(kParkPosX, ParkPosX);
    WriteDirect(kParkPosY, ParkPosY);
}
