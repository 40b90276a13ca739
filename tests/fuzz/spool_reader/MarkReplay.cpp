// The job's records played through the mark-compensated callback as the production run plays
// them, on a link that sends nothing, with a camera that finds every mark at once: any number
// of marks, marks outside a camera layer, layers without marks and any points must correct and
// cut without a fault. (A camera, not the pointer, so that no dialog waits for an answer; the
// scale is known, so that none is learned.)
#include "tests/fuzz/spool_reader/MarkReplay.h"

#include "common/geometry/GCurve.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/SpoolReader.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

class InstantCamera : public Locator {
public:
    InstantCamera() { Open(); }
    int32_t GetKind() const override { return kKindCamera; }
    void GetImageSize(int32_t& width, int32_t& height) const override {
        width = 400;
        height = 400;
    }
    FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height,
                            bool /*draw*/, int32_t /*mode*/) override {
        dx = 3;
        dy = -2;
        if (width != nullptr) {
            *width = 30;
        }
        if (height != nullptr) {
            *height = 30;
        }
        return FindMarkResult::kFound;
    }
};

// At most this many records are played, so that a long input stays quick.
constexpr int32_t kMaxRecords = 2000;

}  // namespace

void PlayThroughMarkCallback(std::string_view bytes) {
    fuzz::ScratchFolder();
    SpoolReader reader;
    if (!reader.OpenBytes(bytes).ok()) {
        return;
    }
    static PlotterLanguage language;
    GSerialPort link(true, &language);
    InstantCamera camera;
    MarkRunState run;
    run.scale = GIntPoint(-26000, 20000);
    GMatrix tenth;
    tenth.SetScale(0.1, 0.1);
    int32_t registrationType = 4;
    std::unique_ptr<CorvanePlotCallback> callback;
    const auto fresh = [&] {
        callback = std::make_unique<CorvanePlotCallback>(
            100.0, 1000.0, tenth, nullptr, link, nullptr, nullptr, DravonTableSettings::Read(),
            registrationType, 0, run);
    };
    fresh();
    int32_t columnFeed = 0;
    int32_t measured = 0;
    SpoolRecord record;
    for (int32_t count = 0; count < kMaxRecords && reader.ReadRecord(record).ok(); ++count) {
        if (record.type == spool_type::kEnd) {
            break;
        }
        if (record.Is(spool_type::kHeader, spool_header::kRegistrationMode)) {
            registrationType = record.a;
            fresh();
        }
        if (record.type != spool_type::kControl) {
            continue;
        }
        switch (record.item) {
            case spool_control::kCameraBegin:
                callback->BeginMarkLayer(count % 2, 0, 0, 0);
                break;
            case spool_control::kMark:
                callback->AddMark(record.a, record.b);
                break;
            case spool_control::kCameraEnd:
                callback->LocateMarks(&camera, columnFeed, measured);
                break;
            case spool_control::kLayerRect:
                callback->SetLayerRect(record.rect);
                break;
            case spool_control::kPoints: {
                GCurve curve(GCurve::kTypeTyped, true);
                for (const GPoint& point : record.points) {
                    curve.AddPoint(point);
                }
                GRect box = curve.GetBoundRect();
                callback->CompensateRect(box);
                callback->PlotCurve(curve);
                break;
            }
            default:
                break;
        }
    }
}
