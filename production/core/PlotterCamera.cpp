// The engine's camera modes: measuring the camera offset ("/Calibrate"), checking it with a
// circle round a printed mark ("/CheckCalibration") and the live mark test ("/Test"). Each
// runs on a link of its own, opened like a production's; positions are table coordinates in
// hundredths of a millimetre.
#include <cmath>
#include <memory>

#include "common/core/Messages.h"
#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "platform/ui/Constants.h"
#include "platform/ui/UiHost.h"
#include "production/core/DravonCallback.h"
#include "production/core/DravonCommandLine.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/Plotter.h"
#include "production/core/ProgressCancelPanel.h"
#include "production/core/Statistic.h"
#include "production/core/camera/RegTestDialog.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// Where the calibration starts, and how far the head moves away for the operator to weed.
constexpr GIntPoint kStart(10000, 10000);
// Applied to both axes, so the head ends up 100 mm away in x and in y.
constexpr int32_t kAway = 10000;

GIntPoint Plus(GIntPoint a, GIntPoint b) {
    return GIntPoint(a.x + b.x, a.y + b.y);
}

GIntPoint Minus(GIntPoint a, GIntPoint b) {
    return GIntPoint(a.x - b.x, a.y - b.y);
}

// The stored camera offset in hundredths of a millimetre.
GIntPoint StoredCameraOffset() {
    // The settings hold ten times the table unit. RunCalibrate multiplies by ten when it stores
    // them, so its values come back unchanged here.
    return GIntPoint(ReadSetting(shared_settings::kCameraX) / 10,
                     ReadSetting(shared_settings::kCameraY) / 10);
}

}  // namespace

// What a camera mode holds while it runs; released on every way out, the link last.
struct Plotter::CameraMode {
    explicit CameraMode(Plotter& engine)
        : engine(engine), link(engine.fakeRun_, engine.language_.get()) {
        link.SetStallLimit(engine.stallLimit_);
        // The engine points into this object while it lives, so the object must not be copied and
        // clears the pointer at its end.
        engine.link_ = &link;
    }
    ~CameraMode() {
        // The order follows who uses whom: the callback was built on the link and the progress
        // panel, the statistics and the panel hold the dialog's address, and so the window goes
        // only after all of them.
        callback.reset();
        if (engine.statistics_ != nullptr) {
            engine.statistics_->DetachProgress();
        }
        progress.reset();
        // The window exists only if Create succeeded; OpenCameraMode can fail before that.
        if (created) {
            dialog.DestroyWindow();
        }
        link.Close();
        engine.link_ = nullptr;
    }
    CameraMode(const CameraMode&) = delete;
    CameraMode& operator=(const CameraMode&) = delete;

    Plotter& engine;
    GSerialPort link;
    CProgressDlg dialog;
    bool created = false;
    std::unique_ptr<ProgressCancelPanel> progress;
    std::unique_ptr<CorvanePlotCallback> callback;
};

// Any job path that is not one of the modes compared here ends in the live test, so a new mode
// needs its own branch before the last line.
bool Plotter::RunCameraMode(PortSettings& settings) {
    const std::string parity = settings.parity->GetValue();
    const int32_t port = settings.portNo->GetValue();
    const int32_t baudRate = settings.baudRate->GetValue();
    // An empty parity setting has no first character to read and is passed on as a zero character.
    const char parityLetter = parity.empty() ? '\0' : parity[0];
    const int32_t dataBits = settings.dataBit->GetValue();
    const int32_t stopBits = settings.stopBit->GetValue();
    if (jobPath_ == kModeCalibrate) {
        return RunCalibrate(port, baudRate, parityLetter, dataBits, stopBits);
    }
    if (jobPath_ == kModeCheckCalibration) {
        return RunCheckCalibration(port, baudRate, parityLetter, dataBits, stopBits);
    }
    if (jobPath_ == kModeBarcode || jobPath_ == kModeBarcodeSearch) {
        // The last argument decides what a missing mark does: the plain barcode mode asks the
        // operator, the search mode ends without an error.
        return RunBarcode(port, baudRate, parityLetter, dataBits, stopBits,
                          jobPath_ == kModeBarcode);
    }
    return RunTest(port, baudRate, parityLetter, dataBits, stopBits);
}

// Brings a mode up step by step: window, progress, plotter, callback, locator check, vacuum. On
// failure it sets the mode aside half built, and the destructor of CameraMode releases what was
// reached. The callers must have checked that locator_ is not null.
bool Plotter::OpenCameraMode(CameraMode& mode, uint32_t titleId, int32_t port, int32_t baudRate,
                             char parity, int32_t dataBits, int32_t stopBits) {
    if (!mode.dialog.Create()) {
        SetError(kStrNoProgressBar);
        return false;
    }
    mode.created = true;
    mode.dialog.SetWindowText(LoadResString(titleId));
    mode.dialog.SetLineText(2, LoadResString(kStrSending));
    mode.dialog.SetRange(0, 100);
    mode.dialog.SetStep(1);
    mode.dialog.SetPos(0);
    if (statistics_ != nullptr) {
        statistics_->AttachProgress(&mode.dialog);
    }
    mode.progress = std::make_unique<ProgressCancelPanel>(&mode.dialog, GetProgramDirectory());
    if (!OpenPlotter(mode.link, mode.progress.get(), port, baudRate, parity, dataBits, stopBits)) {
        return false;
    }
    // The table settings are read once and kept by the engine, so a later mode of the same engine
    // reuses them.
    if (!tableSettings_) {
        tableSettings_ = std::make_unique<DravonTableSettings>(DravonTableSettings::Read());
    }
    mode.callback = std::make_unique<CorvanePlotCallback>(
        segmentLength_, tolerance_, GMatrix(), this, mode.link, statistics_, mode.progress.get(),
        *tableSettings_, registrationType_, sheetMode_, *markState_);
    if (!locator_->IsOpen()) {
        SetError(kStrNoVideoSystem);
        return false;
    }
    if (!mode.callback->Vacum(true)) {
        SetError(kStrCanceledByUser);
        mode.callback->Flush();
        return false;
    }
    return true;
}

// Lets the operator move the head to a mark, starting from at, and stores the accepted position
// there. With switchRamping the anti-ramping is on only while the dialog runs; without it the
// caller has switched it on and keeps it. On false the error is set and vacuum and anti-ramping
// have been told to go off, so callers just return.
bool Plotter::AskMarkPosition(CameraMode& mode, uint32_t promptId, GIntPoint& at,
                              bool switchRamping) {
    CorvanePlotCallback& callback = *mode.callback;
    RegmarkDialog dialog(LoadResString(promptId));
    dialog.m_x = at.x;
    dialog.m_y = at.y;
    dialog.m_plotCallback = &callback;
    dialog.m_locator = locator_.get();
    dialog.m_reduced = true;
    // Without switching, the anti-ramping is on already, and stays on.
    const bool rampingOn = !switchRamping || callback.AntiRamping(true);
    if (dialog.DoModal() != RegmarkDialog::kEndOk) {
        SetError(kStrCanceledByUser);
        callback.Vacum(false);
        if (rampingOn) {
            callback.AntiRamping(false);
        }
        callback.Flush();
        return false;
    }
    // Changed only on acceptance; after a cancelled dialog the caller's position is untouched.
    at = GIntPoint(dialog.m_x, dialog.m_y);
    if (!switchRamping) {
        return true;
    }
    // If the anti-ramping never went on, the first test ends the condition and no command to
    // switch it off is sent.
    if (!rampingOn || !callback.AntiRamping(false)) {
        SetError(kStrCanceledByUser);
        callback.Vacum(false);
        callback.Flush();
        return false;
    }
    return true;
}

void Plotter::EndCameraMode(CameraMode& mode) {
    mode.callback->Vacum(false);
    mode.callback->Flush();
}

// Draws the circle as two half arcs, starting up and to the right of the centre at 45 degrees. The
// centre is in table coordinates, but the radius comes in ten times finer.
bool Plotter::DrawCircle(CameraMode& mode, GIntPoint centre, int32_t radius) {
    CorvanePlotCallback& callback = *mode.callback;
    const int32_t r = radius / 10;
    // Both coordinates of a point at 45 degrees are the radius divided by the root of two. A
    // radius of 5000 gives r = 500 and w = 353, so round (10000, 10000) the arcs run from (10353,
    // 10353) to (9647, 9647) and back.
    const auto w = static_cast<int32_t>(r / std::sqrt(2.0));
    const GIntPoint start = Plus(centre, GIntPoint(w, w));
    const GIntPoint opposite = Minus(centre, GIntPoint(w, w));
    // The chain stops at the first command that fails, so LastSendResult still tells about that
    // command when the error is set.
    if (!callback.PenUpMove(start.x, start.y) ||
        !callback.ArcAbsolute(centre.x, centre.y, opposite.x, opposite.y, 180.0) ||
        !callback.ArcAbsolute(centre.x, centre.y, start.x, start.y, 180.0) || !callback.PenUp()) {
        SetSendError(callback.LastSendResult(), kStrNoConnection);
        return false;
    }
    return true;
}

// Draws a circle with the tool, lets the locator find it, and stores the difference between the
// two head positions as the camera offset. The stored offset is overwritten only at the very end,
// so a run that fails or is cancelled keeps the previous one.
bool Plotter::RunCalibrate(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                           int32_t stopBits) {
    // Without a locator of at least the pointer kind there is no offset to measure. Zero is
    // stored, so positions calculated with the offset are then the tool's own.
    if (locator_ == nullptr || locator_->GetKind() < Locator::kKindPointer) {
        WriteSetting(shared_settings::kCameraX, 0);
        WriteSetting(shared_settings::kCameraY, 0);
        return true;
    }
    CameraMode mode(*this);
    if (!OpenCameraMode(mode, kStrVideoCalibration, port, baudRate, parity, dataBits, stopBits)) {
        return false;
    }
    CorvanePlotCallback& callback = *mode.callback;
    Locator& locator = *locator_;
    const bool penDown = pointerPenDown_;
    if (!callback.MovePlotterAndWait(kStart, false, penDown)) {
        SetError(kStrNoConnection);
        return false;
    }
    // The progress window is hidden before the operator's dialogs come up and stays hidden for the
    // rest of the run.
    mode.dialog.ShowWindow(SW_HIDE);
    GIntPoint p = kStart;
    if (!AskMarkPosition(mode, kStrMoveToCalibrationArea, p, true)) {
        return false;
    }

    // A pointer is aimed by eye, so it gets two diagonals whose crossing shows the centre. Their
    // ends lie on the circle drawn next, since w is worked out from the same radius in the same
    // way.
    if (locator.GetKind() == Locator::kKindPointer) {
        const int32_t w = static_cast<int32_t>((calibrationRadius_ / 10) / std::sqrt(2.0));
        if (!callback.PenUpMove(p.x + w, p.y + w) || !callback.PenDownMove(p.x - w, p.y - w) ||
            !callback.PenUpMove(p.x + w, p.y - w) || !callback.PenDownMove(p.x - w, p.y + w)) {
            SetSendError(callback.LastSendResult(), kStrNoConnection);
            return false;
        }
    }
    if (!DrawCircle(mode, p, calibrationRadius_)) {
        return false;
    }
    if (!callback.MovePlotterAndWait(Plus(p, GIntPoint(kAway, kAway)), false, false)) {
        SetError(kStrNoConnection);
        return false;
    }
    // Without a user interface host the message is left out and the run goes on at once.
    if (ui::UiHost* host = ui::CurrentHost()) {
        host->messageBox(LoadResString(kStrCameraCalibration), LoadResString(kStrWeedIfNecessary),
                         MB_OK | MB_ICONWARNING);
    }
    // The locator sits beside the tool: the mark is now near it, not under it.
    if (!callback.MovePlotterAndWait(p, false, penDown)) {
        SetError(kStrNoConnection);
        return false;
    }

    // From here on p stays the tool's position at the mark, while q becomes the head position that
    // brings the locator over it.
    GIntPoint q = p;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The operator is asked before the first search too, because the offset that would bring the
    // locator over the mark is just what is being measured. Each further attempt starts from the
    // last accepted position.
    do {
        if (!AskMarkPosition(mode, kStrCenterOnRegmark, q, true)) {
            return false;
        }
    } while (!callback.LocateWithRetry(locator, 1, dx, dy, width, height));
    // Locating can end the loop and still have left an error; nothing may be stored then.
    if (!errorText_.empty()) {
        EndCameraMode(mode);
        return false;
    }
    callback.PixelOffsetToTable(locator, q, dx, dy, true);
    // Takes out what the operator's centring missed: with q at (14030, 9980) and a deviation of
    // (30, -20) the mark is centred at (14000, 10000).
    q = Minus(q, GIntPoint(dx, dy));
    EndCameraMode(mode);
    // Where the head stands for the locator less where it stood for the tool. With p at (10000,
    // 10000) and q at (14000, 10000) the offset is (4000, 0), stored as 40000 and 0.
    const GIntPoint offset = Minus(q, p);
    WriteSetting(shared_settings::kCameraX, offset.x * 10);
    WriteSetting(shared_settings::kCameraY, offset.y * 10);
    return true;
}

// Finds a printed mark with the locator and draws a circle round the place the stored offset gives
// for it. The circle is centred on the mark only if that offset is right, which the operator
// judges by eye.
bool Plotter::RunCheckCalibration(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                                  int32_t stopBits) {
    if (locator_ == nullptr || locator_->GetKind() < Locator::kKindPointer) {
        return true;
    }
    CameraMode mode(*this);
    const GIntPoint cameraOffset = StoredCameraOffset();
    if (!OpenCameraMode(mode, kStrCheckCalibration, port, baudRate, parity, dataBits, stopBits)) {
        return false;
    }
    CorvanePlotCallback& callback = *mode.callback;
    Locator& locator = *locator_;
    // With the offset added, it is the locator and not the tool that comes to stand over the start
    // point.
    GIntPoint at = Plus(kStart, cameraOffset);
    if (!callback.MovePlotterAndWait(at, true, pointerPenDown_)) {
        SetError(callback.cancelled != 0 ? kStrCanceledByUser : kStrNoConnection);
        return false;
    }
    mode.dialog.ShowWindow(SW_HIDE);
    // Switched on once for the whole search, which is why the dialogs below are called with
    // switchRamping false.
    if (!callback.AntiRamping(true)) {
        SetError(kStrCanceledByUser);
        return false;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The pointer finds nothing by itself: it always reports a mark under it, so the operator
    // centres it first, as at every other mark it locates.
    if (locator.GetKind() < Locator::kKindCamera &&
        !AskMarkPosition(mode, kStrCenterOnRegmark, at, false)) {
        return false;
    }
    while (!callback.LocateWithRetry(locator, 1, dx, dy, width, height)) {
        if (!AskMarkPosition(mode, kStrCenterOnRegmark, at, false)) {
            return false;
        }
    }
    // The anti-ramping must be off again before the circle is drawn.
    if (!callback.AntiRamping(false)) {
        SetError(kStrCanceledByUser);
        return false;
    }
    if (!errorText_.empty()) {
        EndCameraMode(mode);
        return false;
    }
    callback.PixelOffsetToTable(locator, at, dx, dy, true);
    // Back from the locator to the tool: with the head at (14000, 10000), a deviation of (10, 0)
    // and an offset of (4000, 0), the circle goes round (9990, 10000).
    const GIntPoint mark = Minus(Minus(at, GIntPoint(dx, dy)), cameraOffset);
    if (!DrawCircle(mode, mark, checkRadius_)) {
        return false;
    }
    if (!callback.MovePlotterAndWait(Plus(mark, GIntPoint(kAway, kAway)), false, pointerPenDown_)) {
        SetError(kStrNoConnection);
        return false;
    }
    EndCameraMode(mode);
    return true;
}

bool Plotter::RunTest(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                      int32_t stopBits) {
    // Stricter than the two calibration modes: a pointer has no live image to test, so it ends
    // here as a success, just like no locator.
    if (locator_ == nullptr || locator_->GetKind() < Locator::kKindCamera) {
        return true;
    }
    CameraMode mode(*this);
    const GIntPoint at = Plus(kStart, StoredCameraOffset());
    if (!OpenCameraMode(mode, kStrCheckCalibration, port, baudRate, parity, dataBits, stopBits)) {
        return false;
    }
    CorvanePlotCallback& callback = *mode.callback;
    if (!callback.MovePlotterAndWait(at, true, false)) {
        SetError(callback.cancelled != 0 ? kStrCanceledByUser : kStrNoConnection);
        return false;
    }
    mode.dialog.ShowWindow(SW_HIDE);
    RegTestDialog dialog;
    dialog.m_x = at.x;
    dialog.m_y = at.y;
    dialog.m_plotCallback = &callback;
    dialog.m_locator = locator_.get();
    if (!callback.AntiRamping(true)) {
        SetError(kStrCanceledByUser);
        return false;
    }
    // A cancelled dialog does not return here, because anti-ramping and vacuum still have to be
    // switched off.
    if (dialog.DoModal() != IDOK) {
        SetError(kStrCanceledByUser);
    }
    if (!callback.AntiRamping(false)) {
        SetError(kStrCanceledByUser);
    }
    callback.Flush();
    if (!callback.Vacum(false)) {
        SetError(kStrCanceledByUser);
    }
    callback.Flush();
    // The steps above only note their errors, so the error text is what tells whether one of them
    // failed.
    return errorText_.empty();
}
