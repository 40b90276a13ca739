// The option commands of the document data: system options, production options with the list
// of recent option files, and the locator options.
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/core/Units.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/EditOptions.h"
#include "editor/document/LocatorDlg.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoSwitch.h"
#include "editor/preparation/options/ProdOptions.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// The locator the installation uses; this system locates marks with the camera.
constexpr int32_t kCameraLocatorKind = 2;

// A threshold is on while it is greater than 0; switching it off keeps its distance.
int32_t SignedThreshold(bool on, int32_t distance) {
    // The sign carries the switch and the magnitude the distance: 100 switched off is stored as
    // −100, and the dialog shows it again as 100. A distance of 0 is off either way.
    return on ? distance : -distance;
}

}  // namespace

void CorvaneData::EditSystemOptions() {
    // Kept because UseInches is put back after a cancel, in case it changed while the dialog was
    // open. The other settings are written only after OK.
    const bool unitsBefore = UseInches;
    EditOptions dialog;
    dialog.m_units = UseInches ? 0 : 1;
    // importUnit is the number of micrometres in one import unit, 25400 for an inch and 1000 for a
    // millimetre. Being a double, it is compared with a tolerance of 1.
    dialog.m_importUnits = std::fabs(importUnit - 25400.0) < 1.0 ? 0 : 1;
    dialog.m_screenTolerance = MinVecScreen;
    dialog.m_productionTolerance = MinVecProd;
    dialog.m_connect = ConnectThreshold > 0;
    dialog.m_connectThreshold = std::abs(ConnectThreshold);
    dialog.m_reject = RejectThreshold > 0;
    dialog.m_rejectThreshold = std::abs(RejectThreshold);
    dialog.m_setDirection = SetCurveDirection != 0;
    // The list position is the reverse of the flag: 0 means clockwise, 1 the other direction. The
    // line that reads it back turns it round in the same way.
    dialog.m_direction = CurveDirectionClockwise != 0 ? 0 : 1;
    dialog.m_invertInside = InvertInsideDirection != 0;
    dialog.m_disableUndo = DisableUndo;
    if (dialog.DoModal() != IDOK) {
        UseInches = unitsBefore;
        return;
    }
    UseInches = dialog.m_units == 0;
    importUnit = dialog.m_importUnits == 1 ? 1000.0 : 25400.0;
    MinVecScreen = dialog.m_screenTolerance;
    MinVecProd = dialog.m_productionTolerance;
    ConnectThreshold = SignedThreshold(dialog.m_connect, dialog.m_connectThreshold);
    RejectThreshold = SignedThreshold(dialog.m_reject, dialog.m_rejectThreshold);
    SetCurveDirection = dialog.m_setDirection ? 1 : 0;
    CurveDirectionClockwise = dialog.m_direction == 0 ? 1 : 0;
    InvertInsideDirection = dialog.m_invertInside ? 1 : 0;
    DisableUndo = dialog.m_disableUndo;
    if (DisableUndo) {
        ClearUndo();
    }
    SaveSettings();
}

// Moves f to the front of the list. With four slots holding A, B, C and an empty one, remembering
// C gives C, A, B and an empty one.
void CorvaneData::RememberOptionFile(const std::string& f) {
    constexpr int32_t kLast = kOptionFileCount - 1;
    int32_t i = 0;
    // Stops at the last slot when f is not in the list, so the shift below then pushes out the
    // oldest entry.
    while (i < kLast && optionFiles[static_cast<size_t>(i)] != f) {
        ++i;
    }
    for (int32_t k = i; k > 0; --k) {
        optionFiles[static_cast<size_t>(k)] = optionFiles[static_cast<size_t>(k - 1)];
    }
    optionFiles[0] = f;
    // Closes the first gap by moving the later entries up. An empty f lands in slot 0 and is
    // removed here again.
    for (int32_t gap = 0; gap < kLast; ++gap) {
        if (optionFiles[static_cast<size_t>(gap)].empty()) {
            for (int32_t k = gap; k < kLast; ++k) {
                optionFiles[static_cast<size_t>(k)] = optionFiles[static_cast<size_t>(k + 1)];
            }
            break;
        }
    }
    // The last slot ends up empty on every path, so at most kOptionFileCount − 1 files are
    // remembered.
    optionFiles[static_cast<size_t>(kLast)].clear();
}

// An index inside the list applies that recent file without showing the dialog; any other index,
// such as −1, opens the dialog with the latest file. Both ways meet in the copying back at the
// end.
void CorvaneData::EditProductionOptions(int32_t index) {
    ProdOptions dialog(&plotterLanguage);
    dialog.tableX = PlotterWidth;
    dialog.tableY = PlotterHeight;
    dialog.plotterLanguage = plotterLanguage.currentId();
    dialog.plotterName = PlotterName;
    dialog.cameraX = CameraX;
    dialog.cameraY = CameraY;
    dialog.extendedSearch = ExtendedEnable;
    dialog.regmarkDiameter = 2 * SearchRadius;
    // The dialog counts the search levels 1 to 3 from 0, so level 2 is position 1.
    dialog.searchArea = ExtendedSearch - 1;
    dialog.afterLastTable = AfterLastTable;
    dialog.afterTable = AfterTable;
    dialog.beforeFirstTable = BeforeFirstTable;
    dialog.beforeTable = BeforeTable;
    dialog.feedAfterTable = FeedAfterLast;

    if (index < 0 || index >= kOptionFileCount) {
        dialog.optionsFile = optionFiles[0];
        if (dialog.DoModal() != IDOK) {
            return;
        }
    } else {
        const auto at = static_cast<size_t>(index);
        dialog.optionsFile = optionFiles[at];
        // An entry whose file is gone is taken out of the list by moving the later ones up. The
        // list is saved, and the production settings stay as they were.
        if (dialog.optionsFile.empty() || !FileExists(dialog.optionsFile)) {
            for (size_t k = at; k + 1 < optionFiles.size(); ++k) {
                optionFiles[k] = optionFiles[k + 1];
            }
            optionFiles.back().clear();
            MessageBoxId(MB_OK | MB_ICONEXCLAMATION, kStrFileNotFound);
            SaveSettings();
            return;
        }
        // The dialog object only carries the values here; it is treated below as if it had been
        // closed with OK.
        dialog.ReadOptionsFile();
    }

    PlotterWidth = dialog.tableX;
    PlotterHeight = dialog.tableY;
    plotterLanguage.SelectLanguage(dialog.plotterLanguage);
    PlotterName = dialog.plotterName;
    CameraX = dialog.cameraX;
    CameraY = dialog.cameraY;
    ExtendedEnable = dialog.extendedSearch != 0 ? 1 : 0;
    // The dialog shows diameters and the settings hold radii. An odd diameter loses its half: 2501
    // is stored as 1250.
    SearchRadius = dialog.regmarkDiameter / 2;
    ExtendedSearch = dialog.searchArea + 1;
    AfterLastTable = dialog.afterLastTable;
    AfterTable = dialog.afterTable;
    BeforeFirstTable = dialog.beforeFirstTable;
    BeforeTable = dialog.beforeTable;
    FeedAfterLast = dialog.feedAfterTable != 0 ? 1 : 0;
    // Comes after the camera offset and language are set, and before SaveSettings, which also
    // writes the tool list.
    UpdateCameraTool();
    RememberOptionFile(dialog.optionsFile);
    SaveSettings();
}

void CorvaneData::EditLocator() {
    LocatorDlg dialog(&plotterLanguage);
    dialog.m_locatorText = LoadResString(
        ReadSetting(shared_settings::kLocator) == kCameraLocatorKind ? kStrLocatorCamera
                                                                     : kStrLocatorManual);
    dialog.m_pen = LocatorPenPointer;
    dialog.m_usePenDown = LocatorUsePenDown != 0;
    dialog.m_useSelectPen = LocatorUseSelectPen != 0;
    dialog.m_calibDiameter = 2 * LocatorCalibRadius;
    dialog.m_zPosition = LocatorZPosition;
    dialog.m_checkDiameter = 2 * LocatorCheckRadius;
    dialog.m_useZAxis = LocatorUseZAxis != 0;
    // The edge sensor offsets have no member in the document data: they are read straight from the
    // shared settings and written back there after OK, not by SaveSettings.
    dialog.m_edgeX = ReadSetting(shared_settings::kEdgeSensorX);
    dialog.m_edgeY = ReadSetting(shared_settings::kEdgeSensorY);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    LocatorPenPointer = dialog.m_pen;
    LocatorUsePenDown = dialog.m_usePenDown ? 1 : 0;
    LocatorUseSelectPen = dialog.m_useSelectPen ? 1 : 0;
    // Halved as whole numbers, so a diameter of 1001 comes back as 1000 the next time the dialog
    // opens.
    LocatorCalibRadius = dialog.m_calibDiameter / 2;
    LocatorZPosition = dialog.m_zPosition;
    LocatorCheckRadius = dialog.m_checkDiameter / 2;
    LocatorUseZAxis = dialog.m_useZAxis ? 1 : 0;
    WriteSetting(shared_settings::kEdgeSensorX, dialog.m_edgeX);
    WriteSetting(shared_settings::kEdgeSensorY, dialog.m_edgeY);
    // The camera layer's set-up text selects the locator pen: it follows the new settings at
    // once, not only after the next production options or start.
    UpdateCameraTool();
    SaveSettings();
}
