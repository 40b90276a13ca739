// The engine's barcode capture ("/Barcode", "/BarcodeSearch"): the two marks printed beside a
// job's barcode are found with the camera, the code is photographed in twelve overlapping
// images along the line they give, and one darkness profile across the code per image goes
// into the scan file the job editor decodes. Positions are table coordinates in hundredths of a
// millimetre; the scan file holds micrometres.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <system_error>

#include "common/barcode/BarcodeScan.h"
#include "common/core/Messages.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GVector.h"
#include "platform/files/AtomicFile.h"
#include "production/core/BarcodeGeometry.h"
#include "production/core/DravonCallback.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/Plotter.h"
#include "production/core/Statistic.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegMark.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// The capture loop in RunBarcode and the head of the scan file both take their count from here, so
// the head announces as many images as a complete run writes.
constexpr int32_t kBarcodeImages = 12;

// The sum is formed in 64 bits and clamped, so coordinates near the ends of the 32-bit range stop
// at the limit instead of overflowing.
GIntPoint Plus(GIntPoint a, GIntPoint b) {
    return GIntPoint(ClampToInt32(int64_t{a.x} + b.x), ClampToInt32(int64_t{a.y} + b.y));
}

GIntPoint Minus(GIntPoint a, GIntPoint b) {
    return GIntPoint(ClampToInt32(int64_t{a.x} - b.x), ClampToInt32(int64_t{a.y} - b.y));
}

// The scan file's values: hundredths of a millimetre times ten, y raised by lift.
std::array<int32_t, 4> MarkLine(GIntPoint nominal, GIntPoint found, int64_t lift = 0) {
    return {ClampToInt32(int64_t{nominal.x} * 10), ClampToInt32(int64_t{nominal.y} * 10 + lift),
            ClampToInt32(int64_t{found.x} * 10), ClampToInt32(int64_t{found.y} * 10 + lift)};
}

// The index is padded to two digits: image 0 becomes Barcode00.TIF and image 11 becomes
// Barcode11.TIF.
std::string ImageName(int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Barcode%02d.TIF", index);
    return name;
}

}  // namespace

// What the capture holds while it runs; the link is closed on every way out.
struct Plotter::BarcodeMode {
    explicit BarcodeMode(Plotter& engine)
        : engine(engine), link(engine.fakeRun_, engine.language_.get()) {
        link.SetStallLimit(engine.stallLimit_);
        // The engine sees the link only through this pointer into the object itself, which is why
        // the struct cannot be copied and why the destructor has to clear the pointer.
        engine.link_ = &link;
    }
    ~BarcodeMode() {
        // The callback was built on the link, so it has to go before the link is closed.
        callback.reset();
        link.Close();
        engine.link_ = nullptr;
    }
    BarcodeMode(const BarcodeMode&) = delete;
    BarcodeMode& operator=(const BarcodeMode&) = delete;

    Plotter& engine;
    GSerialPort link;
    std::unique_ptr<CorvanePlotCallback> callback;
    // Whether the anti-ramping went on, so that the end switches it off again.
    bool rampingOn = false;
};

// Returns true when there was nothing to do as well as on success: without a camera, or when a
// mark is not found and ask is false, the run ends with no error and no scan file. On false the
// error text has been set.
bool Plotter::RunBarcode(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                         int32_t stopBits, bool ask) {
    const std::filesystem::path file = programFolder_ / kBarcodeScanFileName;
    std::error_code ignored;
    // The previous scan goes first, so a run that ends early does not leave an older job's
    // profiles behind to be taken for its own. A failed removal does not stop the run.
    std::filesystem::remove(file, ignored);
    // The pointer has no image to take: like no locator at all, there is nothing to do.
    auto* camera = dynamic_cast<Pixci*>(locator_.get());
    if (camera == nullptr || camera->GetKind() < Locator::kKindCamera) {
        return true;
    }
    BarcodeMode mode(*this);
    // The camera settings are stored ten times finer than table coordinates. The division drops
    // the last digit toward zero: 12345 becomes 1234 and -12345 becomes -1234.
    const GIntPoint cameraOffset(ReadSetting(shared_settings::kCameraX) / 10,
                                 ReadSetting(shared_settings::kCameraY) / 10);
    const BarcodeNominal nominal = NominalBarcode(ReadSetting(shared_settings::kBarcodeX),
                                                  ReadSetting(shared_settings::kBarcodeY),
                                                  ReadSetting(shared_settings::kBarcodeH));

    if (!OpenPlotter(mode.link, nullptr, port, baudRate, parity, dataBits, stopBits)) {
        return false;
    }
    if (!tableSettings_) {
        tableSettings_ = std::make_unique<DravonTableSettings>(DravonTableSettings::Read());
    }
    mode.callback = std::make_unique<CorvanePlotCallback>(
        segmentLength_, tolerance_, GMatrix(), this, mode.link, statistics_, nullptr,
        *tableSettings_, registrationType_, sheetMode_, *markState_);
    CorvanePlotCallback& callback = *mode.callback;
    if (!camera->IsOpen()) {
        SetError(kStrNoVideoSystem);
        return false;
    }
    if (!callback.Vacum(true)) {
        SetError(kStrCanceledByUser);
        callback.Flush();
        return false;
    }
    // The result is kept in the mode because both ending methods switch the anti-ramping off only
    // if it went on.
    mode.rampingOn = callback.AntiRamping(true);
    if (!mode.rampingOn) {
        SetError(kStrCanceledByUser);
        callback.Flush();
        return false;
    }

    // Mark 1 where the settings expect it.
    const GIntPoint c = nominal.mark1;
    // The camera sits beside the tool, so the head goes to the mark plus the camera offset to
    // bring the camera over it. Each position measured later has the offset taken off again.
    GIntPoint head = Plus(c, cameraOffset);
    bool found = false;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wx = 0;
    int32_t wy = 0;
    if (!LocateBarcodeMark(mode, head, ask, found, dx, dy, wx, wy)) {
        return false;
    }
    // Only a run that does not ask gets here without a mark, and it counts as a normal end: no
    // error is set and the result is true.
    if (!found) {
        EndQuietly(mode);
        return true;
    }
    callback.PixelOffsetToTable(*camera, head, dx, dy, true);
    callback.PixelOffsetToTable(*camera, head, wx, wy, true);
    // The mark lies at the head position less the measured deviation and the camera offset. With
    // the head at (10000, 10000), a deviation of (30, -20) and an offset of (500, 0), mark 1 is at
    // (9470, 10020).
    const GIntPoint d = Minus(Minus(head, GIntPoint(dx, dy)), cameraOffset);

    // Mark 2 from mark 1 and the unit its size shows.
    const int32_t unit = ClampToInt32((int64_t{std::abs(wx)} + std::abs(wy)) / 4);
    // Both points follow from the nominal mark 1 but use the measured unit, so they stay in the
    // nominal frame and can be paired with found positions below.
    const GIntPoint e = Mark2FromMark1(c, unit);
    const GIntPoint origin = OriginFromMark1(c, unit);
    // The search for mark 2 starts from the found mark 1, not the nominal one, so the displacement
    // of the sheet is already in the move.
    head = Plus(Mark2FromMark1(d, unit), cameraOffset);
    if (!LocateBarcodeMark(mode, head, ask, found, dx, dy, wx, wy)) {
        return false;
    }
    if (!found) {
        EndQuietly(mode);
        return true;
    }
    callback.PixelOffsetToTable(*camera, head, dx, dy, true);
    const GIntPoint f = Minus(Minus(head, GIntPoint(dx, dy)), cameraOffset);

    // Each pair holds the nominal position first and the found one second. From the two pairs
    // CorrectPoint carries the nominal code origin over to where it lies on the table.
    const RegMark first(c, d);
    const RegMark second(e, f);
    GVector corrected(origin.x, origin.y);
    CorrectPoint(corrected, 2, &first, &second, nullptr);
    const GIntPoint codeOrigin(RoundHalfAwayClamped(corrected.x),
                               RoundHalfAwayClamped(corrected.y));

    int32_t n = 0;
    int32_t h = 0;
    camera->GetImageSize(n, h);
    // The conversion overwrites its arguments, so it works on copies: n and h stay in pixels for
    // the plan, the band check and the frame check of every image.
    int32_t tableWidth = n;
    int32_t tableHeight = h;
    callback.PixelOffsetToTable(*camera, f, tableWidth, tableHeight, true);
    const BarcodeImagePlan plan =
        PlanBarcodeImages(c, e, d, f, cameraOffset, n, std::abs(tableWidth));
    // Marks at one height, or a band taller than the image, give no profile worth reading.
    if (n < 1 || !BarcodeBandFits(plan.unitPixels, h)) {
        SetError(kStrCannotReadImage);
        EndBarcodeMode(mode);
        return false;
    }

    BarcodeScanData scanHead;
    scanHead.mark1 = MarkLine(c, d);
    scanHead.mark2 = MarkLine(e, f);
    // Nominal and found origin are both raised by 2500 micrometres, so a y of 1000 is written as
    // 10000 + 2500 = 12500. The marks are written without the lift.
    scanHead.origin = MarkLine(origin, codeOrigin, 2500);
    // Four units in micrometres plus the same 2500 as the origin: a unit of 202 gives 202 * 40 +
    // 2500 = 10580.
    scanHead.imaging = {kBarcodeImages, n, plan.unitPixels,
                        ClampToInt32(int64_t{plan.unitTable} * 40 + 2500)};
    // The file replaces nothing until the capture succeeded; the images are taken even when it
    // cannot be created.
    const auto capture = [&](BarcodeScan* scan) {
        if (scan != nullptr) {
            scan->WriteHead(scanHead);
        }
        for (int32_t i = 0; i < kBarcodeImages; ++i) {
            const std::filesystem::path path = programFolder_ / ImageName(i);
            // An empty profile means that an error was set, and the remaining images are skipped.
            if (SnapBarcodeImage(callback, BarcodeImagePosition(plan, i), n, h, plan.unitPixels,
                                 path, scan)
                    .empty()) {
                break;
            }
        }
        // This must come before the error text is looked at, because ending the mode can set an
        // error of its own.
        EndBarcodeMode(mode);
        return errorText_.empty();
    };
    bool captured = false;
    std::error_code error;
    WriteFileAtomically(
        file,
        [&](std::ostream& out) {
            // Set as soon as the writer runs, so the fallback below does not photograph the code a
            // second time when writing fails later on.
            captured = true;
            BarcodeScan scan(out);
            return capture(&scan) && out.good();
        },
        error);
    if (!captured) {
        capture(nullptr);
    }
    return errorText_.empty();
}

// False means an error was set and the run must end. True with found unset means no mark and no
// operator to ask. With found set, head is the position at which the deviation and size, still in
// pixels, were measured.
bool Plotter::LocateBarcodeMark(BarcodeMode& mode, GIntPoint& head, bool ask, bool& found,
                                int32_t& dx, int32_t& dy, int32_t& width, int32_t& height) {
    CorvanePlotCallback& callback = *mode.callback;
    found = false;
    if (!callback.MovePlotterAndWait(head, true, pointerPenDown_)) {
        SetError(callback.cancelled != 0 ? kStrCanceledByUser : kStrNoConnection);
        return false;
    }
    // After each failed search the operator moves the head to the mark and the search is repeated
    // there, until it succeeds or the dialog is cancelled.
    while (!callback.LocateWithRetry(*locator_, 1, dx, dy, width, height)) {
        if (!ask) {
            return true;
        }
        RegmarkDialog dialog(LoadResString(kStrCenterOnRegmark));
        dialog.m_x = head.x;
        dialog.m_y = head.y;
        dialog.m_plotCallback = &callback;
        dialog.m_locator = locator_.get();
        dialog.m_reduced = true;
        if (dialog.DoModal() != RegmarkDialog::kEndOk) {
            SetError(kStrCanceledByUser);
            EndBarcodeMode(mode);
            return false;
        }
        // The deviation is relative to where the head stands now, so the caller has to calculate
        // with the operator's position.
        head = GIntPoint(dialog.m_x, dialog.m_y);
    }
    found = true;
    return true;
}

// The results of the commands are ignored, so a mark that was not found leaves the error text as
// it was.
void Plotter::EndQuietly(BarcodeMode& mode) {
    CorvanePlotCallback& callback = *mode.callback;
    callback.Vacum(false);
    if (mode.rampingOn) {
        mode.rampingOn = false;
        callback.AntiRamping(false);
    }
    callback.Flush();
}

void Plotter::EndBarcodeMode(BarcodeMode& mode) {
    CorvanePlotCallback& callback = *mode.callback;
    if (mode.rampingOn) {
        // The flag is cleared before the command is sent, so ending the mode again would not send
        // it twice.
        mode.rampingOn = false;
        // A failure here is reported only if nothing went wrong earlier, which keeps the first
        // cause in the error text.
        if (!callback.AntiRamping(false) && errorText_.empty()) {
            SetError(kStrCanceledByUser);
        }
    }
    callback.Vacum(false);
    callback.Flush();
}

// Gives one darkness value per image column, averaged over the rows of the band, or an empty
// vector with the error set.
std::vector<int32_t> Plotter::SnapBarcodeImage(CorvanePlotCallback& callback, GIntPoint at,
                                               int32_t width, int32_t height, int32_t bandHalf,
                                               const std::filesystem::path& path,
                                               BarcodeScan* file) {
    if (!callback.MovePlotterAndWait(at, true, pointerPenDown_)) {
        SetError(callback.cancelled != 0 ? kStrCanceledByUser : kStrNoConnection);
        return {};
    }
    if (file != nullptr && !path.empty()) {
        file->WriteImagePath(path.string());
    }
    auto* camera = dynamic_cast<Pixci*>(locator_.get());
    int32_t w = 0;
    int32_t h = 0;
    const std::vector<uint8_t> frame =
        camera != nullptr ? camera->Snap(w, h) : std::vector<uint8_t>();
    // The band is read only from a whole frame of the size planned for.
    if (frame.empty() || w != width || h != height || !BarcodeBandFits(bandHalf, h)) {
        SetError(kStrCannotReadImage);
        return {};
    }
    if (!path.empty()) {
        camera->SaveTiff(CameraBuffer::Live, path);
    }
    std::vector<int32_t> profile(static_cast<size_t>(w));
    // The band is centred on the image and excludes the bottom row: a height of 480 and a bandHalf
    // of 20 give rows 220 to 259, which is 40 rows.
    const int32_t top = h / 2 - bandHalf;
    const int32_t bottom = h / 2 + bandHalf;
    for (int32_t j = 0; j < w; ++j) {
        int64_t sum = 0;
        for (int32_t row = top; row < bottom; ++row) {
            sum +=
                frame[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(j)];
        }
        // Adding bandHalf, half the divisor, rounds the mean to the nearest value. With a bandHalf
        // of 20 and a sum of 8030 the mean is 8050 / 40 = 201, and the darkness 255 - 201 = 54. A
        // black column gives 255, a white one 0.
        const auto value = static_cast<int32_t>(255 - (sum + bandHalf) / (2 * int64_t{bandHalf}));
        profile[static_cast<size_t>(j)] = value;
        if (file != nullptr) {
            file->WriteValue(value);
        }
    }
    return profile;
}
