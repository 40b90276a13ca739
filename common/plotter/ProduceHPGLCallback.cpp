/*
 * Writes a job to the spool file as typed records: a header on opening, a group of records for
 * each layer, and an end record on closing. Curves are stored with their own points rather than as
 * the base class's pen moves, and the matrix travels in the header. Job settings must be in place
 * before OpenJob, which writes them at once; layer settings must be set before each ProduceLayer.
 * PlanTravelOrder is optional, and its plan serves the layers produced until CloseJob drops it.
 */
#include "common/plotter/ProduceHPGLCallback.h"

#include <errno.h>

#include <algorithm>
#include <limits>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "common/geometry/TravelPlan.h"
#include "common/plotter/SpoolFormat.h"
#include "common/plotter/SpoolRecordWriter.h"

namespace {

// A length of 1000 in curve coordinates becomes 100 on the table.
constexpr double kTableUnitsPerMicrometre = 0.1;

// The largest point count whose record length still fits the u32 length field.
constexpr uint64_t kMaxPointsPerRecord = UINT32_MAX / kSpoolPointSize;

// Adds in 64 bits and then clamps, so 2147483647 + 5 stays 2147483647 instead of wrapping to a
// negative position.
int32_t AddSaturated(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} + b);
}

}  // namespace

ProduceHPGLCallback::ProduceHPGLCallback(const PlotterLanguage* languageValue,
                                         bool ignoreTypesValue, double segLengthValue,
                                         double toleranceValue, const GMatrix* matrixValue)
    : ProduceCurveCallback(ignoreTypesValue, segLengthValue, toleranceValue, matrixValue),
      language(languageValue) {
    // The scale is worked into the matrix once, here, so the matrix written to the header already
    // contains it.
    GMatrix scale;
    scale.SetScale(kTableUnitsPerMicrometre, kTableUnitsPerMicrometre);
    GMatrix scaled = matrix;
    scaled.Multiply(scale);
    SetMatrix(scaled);
}

ProduceHPGLCallback::~ProduceHPGLCallback() = default;

bool ProduceHPGLCallback::OpenJob() {
    if (!ProduceCurveCallback::OpenJob()) {
        return false;
    }
    WriteHeader();
    // Flushing now brings a write failure to light before any layer is produced.
    return FinishStep();
}

// Records the settings as they stand at this moment; changing them later does not alter the header
// already written.
void ProduceHPGLCallback::WriteHeader() {
    SpoolRecordWriter& out = *Writer();
    using namespace spool_header;
    constexpr uint16_t header = spool_type::kHeader;
    out.Magic();
    out.Int32Record(header, kCopies, copies);
    out.PairRecord(header, kGrid, columns, rows);
    // The item number carries the axis order, while the two values stay in the order stepX, stepY.
    out.PairRecord(header, xBeforeY != 0 ? kStepXFirst : kStepYFirst, stepX, stepY);
    // The length is given by hand and must equal the number of bytes that Matrix writes.
    out.Head(header, kMatrix, 72);
    out.Matrix(matrix);
    out.DoubleRecord(header, kSegmentLength, segLength);
    // Without a list the record is left out altogether, which differs from an empty list, written
    // with a count of 0.
    if (sheetPositions != nullptr) {
        // Counts 8 bytes for the overlap and the count, then 4 for each position, so three
        // positions give 20. The sum is done in 64 bits so that the limit can be tested before
        // narrowing.
        uint64_t length = 8 + 4 * static_cast<uint64_t>(sheetPositions->size());
        if (length > UINT32_MAX) {
            // More positions than the length field can describe: fail rather than write a
            // record the reader would take for another.
            out.Fail(EFBIG);
        } else {
            out.Head(header, kSheetPositions, static_cast<uint32_t>(length));
            out.Int32(feedOverlap);
            out.Int32(static_cast<int32_t>(sheetPositions->size()));
            for (int32_t position : *sheetPositions) {
                out.Int32(position);
            }
        }
    }
    out.Int32Record(header, kRegistrationMode, registrationMode);
    out.RectRecord(header, kSourceRect, sourceRect);
    out.ByteRecord(header, kFeedAfterLast, feedAfterLast);
    out.DoubleRecord(header, kTolerance, tolerance);
    out.ByteRecord(header, kFurthestMarkFirst, furthestMarkFirst);
    out.Int32Record(header, kExtendedLevel, extendedLevel);
    out.Int32Record(header, kExtendedRadius, extendedRadius);
    out.ByteRecord(header, kTrackDeviation, trackDeviation);

    WriteStringRecord(spool_type::kTableText, spool_text::kBeforeFirstTable, beforeFirstTable);
    WriteStringRecord(spool_type::kTableText, spool_text::kAfterLastTable, afterLastTable);
    WriteStringRecord(spool_type::kTableText, spool_text::kBeforeTable, beforeTable);
    WriteStringRecord(spool_type::kTableText, spool_text::kAfterTable, afterTable);
    out.EmptyRecord(spool_type::kControl, spool_control::kBodyStart);
}

bool ProduceHPGLCallback::ProduceLayer(const std::string& layerName, GCurveTree* curves,
                                       bool firstCuttingLayer, bool lastCuttingLayer) {
    if (!IsOpen()) {
        return false;
    }
    uint32_t open = 0;
    uint32_t closed = 0;
    if (curves != nullptr) {
        curves->CountCurves(&open, &closed, nullptr);
    }
    // A layer without curves writes nothing and still succeeds. Null curves leave both counts at
    // 0, so past this point curves can be used without a further test.
    if (open + closed == 0) {
        return true;
    }
    SpoolRecordWriter& out = *Writer();
    constexpr uint16_t control = spool_type::kControl;
    // The texts around a curve are written once for the layer, ahead of its curves.
    WriteStringRecord(control, spool_control::kBeforeCurve, beforeCurve);
    WriteStringRecord(control, spool_control::kAfterCurve, afterCurve);
    out.RectRecord(control, spool_control::kLayerRect, curves->GetBoundRect());
    WriteStringRecord(control, spool_control::kText, layerStart);
    if (firstCuttingLayer) {
        out.EmptyRecord(control, spool_control::kFirstCutting);
    }
    if (lastCuttingLayer) {
        out.EmptyRecord(control, spool_control::kLastCutting);
    }
    if (layerComments != 0) {
        WriteStringRecord(control, spool_control::kLayerBegin,
                          "Layer \"" + layerName + "\" Begin, MP = " + std::to_string(mpNumber));
    }
    if (cameraLayer != 0) {
        out.EmptyRecord(control, spool_control::kCameraBegin);
    }
    // The walk comes back to Visit for the curves. The plan pointer is null when PlanTravelOrder
    // was not called for this job.
    bool walked = curves->RunThroughTravelOrder(*this, true, 0, travelPlan_.get());
    // The closing records are written even when the walk stopped early; its result is kept for the
    // return value.
    WriteStringRecord(control, spool_control::kText, layerEnd);
    if (cameraLayer != 0) {
        out.EmptyRecord(control, spool_control::kCameraEnd);
    }
    if (layerComments != 0) {
        WriteStringRecord(control, spool_control::kLayerEnd, "Layer \"" + layerName + "\" End");
    }
    // These settings hold for one layer only, so the next one starts without an offset, number or
    // comments unless they are set again. cameraLayer is not reset here.
    mpOffset = GIntPoint(0, 0);
    mpNumber = 0;
    layerComments = 0;
    // Kept apart from the return expression so that the flush, and any error message, happens even
    // when walked is false.
    bool written = FinishStep();
    return walked && written;
}

bool ProduceHPGLCallback::CloseJob() {
    if (!IsOpen()) {
        return false;
    }
    // The end record must be written before the base class flushes and closes the file.
    Writer()->EmptyRecord(spool_type::kEnd, kSpoolEndItem);
    travelPlan_.reset();
    return ProduceCurveCallback::CloseJob();
}

// Gathers the trees of all given layers before starting, so that one plan covers them together. A
// second call replaces the earlier plan.
void ProduceHPGLCallback::PlanTravelOrder(const std::vector<const GCurveTree*>& layers) {
    travelPlan_ = std::make_unique<TravelPlan>();
    for (const GCurveTree* tree : layers) {
        travelPlan_->AddTree(tree);
    }
    travelPlan_->Start();
}

// Replaces the base class's walk, so BeginCurve, Point and the other pen hooks are not used here.
// In a camera layer only curves at depth 0 give a mark; nested ones are passed over. Once the
// writer has failed, the answer is false.
bool ProduceHPGLCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->curve == nullptr || !IsOpen()) {
        return true;
    }
    const GCurve& curve = *node->curve;
    if (cameraLayer != 0) {
        if (depth == 0) {
            WriteMark(curve);
        }
    } else {
        WriteCurve(curve);
    }
    return !Writer()->Failed();
}

void ProduceHPGLCallback::WriteMark(const GCurve& curve) {
    GRect box = curve.GetBoundRect();
    // Adding as doubles avoids int32 overflow for boxes far from the origin. Halves go away from
    // zero, so edges at 0 and 5 give 3.
    int32_t x = RoundHalfAwayClamped((static_cast<double>(box.left) + box.right) / 2.0);
    int32_t y = RoundHalfAwayClamped((static_cast<double>(box.top) + box.bottom) / 2.0);
    Writer()->PairRecord(spool_type::kControl, spool_control::kMark, x, y);
}

void ProduceHPGLCallback::WriteCurve(const GCurve& curve) {
    SpoolRecordWriter& out = *Writer();
    uint32_t count = curve.GetCount();
    // Tested before any record is written, because the byte length below would no longer fit its
    // 32-bit field.
    if (count > kMaxPointsPerRecord) {
        out.Fail(EFBIG);
        return;
    }
    out.Int32Record(spool_type::kControl,
                    curve.IsClosed() ? spool_control::kClosedCurve : spool_control::kOpenCurve,
                    curve.GetType());
    // The head promises count * kSpoolPointSize bytes, so exactly count points have to follow.
    out.Head(spool_type::kControl, spool_control::kPoints,
             static_cast<uint32_t>(count * kSpoolPointSize));
    // An empty curve keeps its head with length 0, but there is no first point for PointRef to
    // refer to.
    if (count == 0) {
        return;
    }
    const GPoint* points = curve.PointRef(0);
    if (mpOffset.x == 0 && mpOffset.y == 0) {
        for (uint32_t i = 0; i < count; ++i) {
            out.Point(points[i]);
        }
        return;
    }
    // The offset shifts only the position; type and flag are copied unchanged.
    for (uint32_t i = 0; i < count; ++i) {
        const GPoint& p = points[i];
        out.Point(
            GPoint(AddSaturated(p.x, mpOffset.x), AddSaturated(p.y, mpOffset.y), p.type, p.flag));
    }
}

// Texts of the header and the layers both pass through here, so pseudo commands are expanded just
// before writing. An empty text returns early and leaves no record.
void ProduceHPGLCallback::WriteStringRecord(int32_t type, int32_t item, std::string text) {
    if (text.empty()) {
        return;
    }
    ProduceCurveCallback::WriteStringRecord(type, item, ExpandPseudoCommands(std::move(text)));
}
