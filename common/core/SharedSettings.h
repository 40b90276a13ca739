#pragma once

// The settings both programs read or write, each declared once with its section, name and
// default, so that a reader's default can never differ from a writer's. Sections and names
// are the stored ones ("" is the product key itself). Add a setting here as soon as a second
// program touches it.
#include <cstdint>

struct SharedIntSetting {
    const char* section;
    const char* name;
    int32_t defaultValue;
};

struct SharedStringSetting {
    const char* section;
    const char* name;
    const char* defaultValue;
};

// A family of integer values numbered from 0: value n is named prefix, n, suffix ("Count3_km");
// its default is defaultValue, or n itself where defaultIsNumber is set.
struct SharedNumberedIntSetting {
    const char* section;
    const char* prefix;
    const char* suffix;
    int32_t defaultValue;
    bool defaultIsNumber;
};

// A family of string values numbered from 1: value n is named namePrefix followed by n, and
// its default is defaultPrefix followed by n − 1.
struct SharedNumberedStringSetting {
    const char* section;
    const char* namePrefix;
    const char* defaultPrefix;
};

namespace shared_settings {

// The language of menus, dialogs and messages (a Windows language id; 0: English).
inline constexpr SharedIntSetting kLocale{"", "Locale", 0};

// The device of serial port n: "PortDevice1" is the first port, "/dev/ttyS0" unless set (a
// USB adapter is "/dev/ttyUSB0"). The programs that drive a serial line open port n there.
inline constexpr SharedNumberedStringSetting kPortDevice{"", "PortDevice", "/dev/ttyS"};

// The user's length unit: a text whose first two letters are "mm" in any case (or shorter
// than two characters) means millimetres, anything else inches. The editor writes "mm" or
// "Inch".
inline constexpr SharedStringSetting kUnits{"Options", "Units", "mm"};

// The locator: the pen selected for it, and three switches, each on exactly when its value
// is 1 (select that pen before locating, locate with the pen down, position the Z axis).
inline constexpr SharedIntSetting kLocatorPenPointer{"Options", "LocatorPenPointer", 1};
inline constexpr SharedIntSetting kLocatorUsePenDown{"Options", "LocatorUsePenDown", 0};
inline constexpr SharedIntSetting kLocatorUseSelectPen{"Options", "LocatorUseSelectPen", 1};
inline constexpr SharedIntSetting kLocatorUseZAxis{"Options", "LocatorUseZAxis", 0};
// Radii (micrometres) of the circles the camera offset is measured and checked on.
inline constexpr SharedIntSetting kLocatorCalibRadius{"Options", "LocatorCalibRadius", 3175};
inline constexpr SharedIntSetting kLocatorCheckRadius{"Options", "LocatorCheckRadius", 4233};
// The offset of the edge sensor from the head, micrometres (the editor's Locator options set
// it, the production program's edge-sensor moves use it).
inline constexpr SharedIntSetting kEdgeSensorX{"Production", "EdgeSensorX", 0};
inline constexpr SharedIntSetting kEdgeSensorY{"Production", "EdgeSensorY", 0};

// 1 when the operator accepts each located mark's centre by hand. The production manager sets
// it; the production program also sets it for as long as it asks the operator to place the
// marks of a sheet whose edge it could not find.
inline constexpr SharedIntSetting kAcceptCenter{"Options", "AcceptCenter", 0};
// The locator of this installation: 0 none, 1 the pointer pen, 2 the camera. Set once for the
// machine (scripts/set-installation.sh); the production program builds that locator, the job
// editor names it in its locator options.
inline constexpr SharedIntSetting kLocator{"Production", "Locator", 0};
// How sheets reach the table (0 to 2; 2: each sheet is measured as it is fed), chosen in the
// production manager and followed by the production run.
inline constexpr SharedIntSetting kSheetMode{"Production", "SheetMode", 0};

// Whether the production run asks the sheet feeder for its sheets (1) or not (0): an
// installation setting (scripts/set-installation.sh feeder on|off).
inline constexpr SharedIntSetting kFeederLink{"Production", "FeederLink", 0};

// The cutting table's working area, micrometres.
inline constexpr SharedIntSetting kPlotterWidth{"Production", "PlotterWidth", 800000};
inline constexpr SharedIntSetting kPlotterHeight{"Production", "PlotterHeight", 1270000};
// The command language: its Id in bits 0 to 7; 256 sends the job to a file instead of the
// port, 512 writes the script log.
inline constexpr SharedIntSetting kPlotterLanguage{"Production", "PlotterLanguage", 0};
// The camera's offset from the tool, micrometres: measured by the production program's
// calibration, also set in the editor's production options.
inline constexpr SharedIntSetting kCameraX{"Production", "CameraX", 0};
inline constexpr SharedIntSetting kCameraY{"Production", "CameraY", 0};
// The camera on the head: a Video4Linux2 device, or "sim:" and the socket of a simulated
// camera. An installation setting, read by the production program whenever it opens the camera.
inline constexpr SharedStringSetting kCameraDevice{"Production", "CameraDevice", "/dev/video0"};

// The offset of the first copy on the table (micrometres) as the production manager last used
// it: entry 0 of these value histories (section "History", see GIntHistory). A production run
// asked to update the offset corrects entry 0 by the deviation of the first mark it locates.
inline constexpr const char* kHistorySection = "History";
inline constexpr const char* kOffsetXHistory = "OffsetX";
inline constexpr const char* kOffsetYHistory = "OffsetY";
// Whether that correction is wanted: 2 asks the next production run for it, which then stores
// 1; 0 is off.
inline constexpr SharedIntSetting kUpdateOffset{"Production", "UpdateOffset", 0};

// The barcode search: where the editor expects the next code (micrometres; it writes them
// before each capture, the production program's capture reads them) and the code's height
// (nothing writes it). The extra space between jobs the search steps by.
inline constexpr SharedIntSetting kBarcodeX{"Production", "BarcodeX", 0};
inline constexpr SharedIntSetting kBarcodeY{"Production", "BarcodeY", 0};
inline constexpr SharedIntSetting kBarcodeH{"Production", "BarcodeH", 12700};
inline constexpr SharedIntSetting kStepDistX{"Production", "StepDistX", 0};
inline constexpr SharedIntSetting kStepDistY{"Production", "StepDistY", 0};

// The knife travel counters: the knife in each pen socket ("Pen%d", pens 0 to 4), and per knife
// (0 to 19) its counter ("Count%d_my", "Count%d_km"), its warning limit ("Warn%d_my",
// "Warn%d_km") and its name ("Name%d"). The production program advances the counters while it
// cuts.
inline constexpr const char* kMoveCountSection = "MoveCount";
// The knife in pen socket n (0: none); a fresh system has knife n in pen n.
inline constexpr SharedNumberedIntSetting kKnifeOfPen{kMoveCountSection, "Pen", "", 0, true};
// Knife n's travel and its warning limit (0: none), whole kilometres and the micrometres below.
inline constexpr SharedNumberedIntSetting kKnifeCountKm{kMoveCountSection, "Count", "_km", 0,
                                                        false};
inline constexpr SharedNumberedIntSetting kKnifeCountMy{kMoveCountSection, "Count", "_my", 0,
                                                        false};
inline constexpr SharedNumberedIntSetting kKnifeWarnKm{kMoveCountSection, "Warn", "_km", 0, false};
inline constexpr SharedNumberedIntSetting kKnifeWarnMy{kMoveCountSection, "Warn", "_my", 0, false};
// 1 while the job editor re-runs a production only for its statistics: the production program
// then sends nothing and keeps no counters, but still writes its statistics log.
inline constexpr SharedIntSetting kFakeRun{kMoveCountSection, "Fake", 0};

// 1 while the job editor runs a simulated production: the production program then opens no
// port, sends nothing and leaves the counters alone, but still writes its statistics log.
inline constexpr SharedIntSetting kFake{"MoveCount", "Fake", 0};

}  // namespace shared_settings
