/*
 * Runs three curve commands: contours, glue lines with an optional weeding frame, and curve
 * optimizing. Each loads its stored settings into a dialog and, once accepted, records an undo
 * step, stores the settings and does the work through ContourCallback or SmoothLayers. The undo
 * step has to come before the layers are fetched or changed, because a cancelled or out-of-range
 * run is taken back by undoing it. A run that succeeds ends by growing the work area and passing
 * the result to FinishWithHint.
 */
#include "editor/tools/ToolCommands.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "common/core/Messages.h"
#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "editor/tools/ContourCallback.h"
#include "editor/tools/ContourDlg.h"
#include "editor/tools/GlueLineDialog.h"
#include "editor/tools/Optimize.h"
#include "editor/tools/SmoothCallback.h"
#include "editor/tools/WeedingBow.h"
#include "platform/ui/Constants.h"

using namespace editor_ids;

namespace {

constexpr const char* kEdit = "Edit";
constexpr const char* kOptimizeSection = "OptimizeCurves";
constexpr const char* kHelperLayer = "Helper";
// The shortest arm of a partial weeding frame.
constexpr int32_t kShortestArm = 25400;

// The selected curves that are open, in the selected layers (all layers when none is
// selected); with any, the warning, whose OK goes on.
bool AcceptOpenCurves(CorvaneData& data, uint32_t warningId) {
    // With no open curve the message box is skipped and the command goes on at once.
    const int32_t open = data.layers.GetSelectedCurveCount(true, true, true, &data, nullptr);
    return open == 0 || MessageBoxId(MB_OKCANCEL | MB_ICONEXCLAMATION, warningId, open) == IDOK;
}

// Brought into 10 ... 90 degrees, compared without sign as stored values always were, so a
// negative value counts as large.
int32_t ClampAngleGap(int32_t stored) {
    // As an unsigned number -5 is 4294967291, so it comes back as 90, while 5 comes back as 10.
    const auto value = static_cast<uint32_t>(stored);
    if (value < GlueLineDialog::kSmallestAngleGap) {
        return GlueLineDialog::kSmallestAngleGap;
    }
    if (value > GlueLineDialog::kLargestAngleGap) {
        return GlueLineDialog::kLargestAngleGap;
    }
    return stored;
}

// Opens the frame on its right side and leaves two arms of its top and bottom edges whose tips
// stand out by the spike width; the first arm becomes a curve of its own. False when a tip
// would leave the coordinate range (the frame is then left whole).
bool MakePartialFrame(GCurve& frame, Layer& helper, int32_t spikeWidth) {
    // A frame of fewer than four points is left as it is; that is no failure, so the command goes
    // on.
    if (frame.GetCount() < 4) {
        return true;
    }
    // The first and last points are the right ends of the two edges, and the segment closing the
    // frame between them is the side that gets opened. Their neighbours lie to the left along the
    // edges.
    const GPoint first = frame.GetPoint(0);
    const GPoint second = frame.GetPoint(1);
    const GPoint last = frame.GetPoint(-1);
    const GPoint beforeLast = frame.GetPoint(-2);
    // At least kShortestArm, but no longer than the edge: a spike width of 5000 gives 25400 on an
    // edge of 100000 and 20000 on an edge of 20000. The difference is taken in 64 bits so that it
    // cannot overflow.
    const int64_t width =
        std::min<int64_t>(std::max(spikeWidth, kShortestArm), int64_t{first.x} - second.x);
    // The sign sends the first tip away from the frame and the last tip the opposite way: with
    // first.y 0, last.y 5000 and a spike width of 300, the tips lie at -300 and 5300.
    const int64_t spike = first.y < last.y ? -int64_t{spikeWidth} : int64_t{spikeWidth};
    auto arm = std::make_unique<GCurve>(frame.GetType(), false);
    // Both tips are tried on a scratch curve, so that a failure returns before the frame or the
    // layer has been touched.
    GCurve tipsOnly(frame.GetType(), false);
    if (!AddFramePoint(tipsOnly, second.x + width, first.y + spike, first.type) ||
        !AddFramePoint(tipsOnly, beforeLast.x + width, last.y - spike, last.type)) {
        return false;
    }
    GPoint firstTip = tipsOnly.GetPoint(0);
    GPoint lastTip = tipsOnly.GetPoint(1);
    // AddFramePoint is given only the position and the type, so the flags of the replaced corners
    // are carried over by hand.
    firstTip.flag = first.flag;
    lastTip.flag = last.flag;
    frame.SetClosed(false);
    frame.SetPoint(0, firstTip);
    frame.SetPoint(-1, lastTip);
    arm->AddPoint(second);
    arm->AddPoint(firstTip);
    helper.AddCurve(arm.release());
    // The arm already holds the segment from second to the first tip, so that tip is dropped here.
    // The frame now starts at second and runs round to the last tip, which makes its end the other
    // arm.
    frame.DeletePoint(0);
    return true;
}

// Ends a command the user cancelled in its progress window: the job as it was.
void RestoreCancelled(const Undo* record) {
    // Undoes only while this command's own step is on top; otherwise PerformUndo would take back
    // some other step. record is compared, never dereferenced.
    if (record != nullptr && TopUndo() == record) {
        PerformUndo(false);
    }
}

// Ends a command whose result would leave the coordinate range: the job as it was, and the
// message.
void RestoreOutOfRange(const Undo* record) {
    // The job is put back before the message opens, so it is already restored while the box waits
    // for its answer.
    if (record != nullptr && TopUndo() == record) {
        PerformUndo(false);
    }
    MessageBoxId(MB_OK | MB_ICONEXCLAMATION, kStrCoordinateOutOfRange);
}

}  // namespace

void MakeContour(CorvaneData& data) {
    if (!AcceptOpenCurves(data, kStrOpenCurvesSelected)) {
        return;
    }
    PersistentInt size(1270, "ContourSize", kEdit);
    PersistentInt side(0, "ContourDir", kEdit);
    ContourDlg dialog(&data);
    dialog.m_left = side.GetValue() == 1;
    dialog.m_size = size.GetValue();
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Recorded only after OK, so a dismissed dialog leaves no undo step behind.
    AddUndo(std::make_unique<UndoAll>(&data, kCmdToolOffset));
    const Undo* record = TopUndo();
    size.SetValue(dialog.m_size);
    side.SetValue(dialog.m_left ? 1 : 0);

    const int32_t target = data.layers.GetLayer(dialog.m_layerName, nullptr, nullptr, nullptr);
    // Only when some layer is selected: with none selected all layers count, and selecting just
    // this one would shut the others out of the copy below.
    if (data.layers.GetSelectedLayerCount() > 0) {
        data.layers.GetAt(target)->Selected = 1;
    }
    // The walk goes over a copy, so contours added to the target layer are not visited in turn.
    std::unique_ptr<GCurveTree> source(data.layers.VectorCopyCurves(true, true, &data));
    // The sign carries the side: a size of 1270 becomes 1270 for left and -1270 for right.
    const double d = dialog.m_left ? dialog.m_size : -static_cast<double>(dialog.m_size);
    ContourCallback contour(&data, source.get(), target, 0, d, 10.0, false, std::numbers::pi / 2.0,
                            1000);
    source->RunThrough(contour, true);
    source.reset();
    if (contour.Cancelled()) {
        RestoreCancelled(record);
        return;
    }
    data.FinishWithHint(data.GrowWorkArea());
}

void MakeGlueLines(CorvaneData& data, bool showDialog) {
    if (!AcceptOpenCurves(data, kStrOpenCurvesNoGlue)) {
        return;
    }
    PersistentInt glueSize(1270, "GlueSize", kEdit);
    // One setting holds two choices: 0 is right, 1 is left, and 2 means that the curve direction
    // does not count.
    PersistentInt glueDir(0, "GlueDir", kEdit);
    PersistentInt weedingBox(0, "WeedingBox", kEdit);
    PersistentInt angleGap(90, "AngleGap", kEdit);
    PersistentInt minSize(1000, "GlueMinSize", kEdit);
    PersistentInt weedingDist(5080, "WeedingDist", kEdit);
    PersistentInt weedingBow(2540, "WeedingBow", kEdit);
    PersistentInt weedSelected(1, "WeedSelected", kEdit);
    PersistentInt bowDistance(25400, "WeedingBowDistancec", kEdit);
    PersistentInt spikeWidth(0, "WeedingSpike", kEdit);
    PersistentInt partial(0, "WeedingPartial", kEdit);

    GlueLineDialog dialog(&data);
    dialog.m_left = glueDir.GetValue() == 1;
    dialog.m_size = glueSize.GetValue();
    dialog.m_weedingFrame = weedingBox.GetValue() != 0;
    dialog.m_angleGap = ClampAngleGap(angleGap.GetValue());
    dialog.m_dependOnDirection = glueDir.GetValue() != 2;
    dialog.m_frameDistance = weedingDist.GetValue();
    dialog.m_tabSize = weedingBow.GetValue();
    dialog.m_fromSelected = weedSelected.GetValue();
    dialog.m_minSize = minSize.GetValue();
    dialog.m_tabDistance = bowDistance.GetValue();
    dialog.m_spikeWidth = spikeWidth.GetValue();
    dialog.m_partialFrame = partial.GetValue() == 1;
    // Without the dialog the object only carries the stored settings, and the rest of the command
    // reads them from it just the same.
    if (showDialog && dialog.DoModal() != IDOK) {
        return;
    }
    AddUndo(std::make_unique<UndoAll>(&data, kCmdGlueLine));
    const Undo* record = TopUndo();
    // 2 wins over the side, so the chosen side is not remembered then and the next run starts with
    // m_left false.
    glueDir.SetValue(!dialog.m_dependOnDirection ? 2 : dialog.m_left ? 1 : 0);
    partial.SetValue(dialog.m_partialFrame ? 1 : 0);
    glueSize.SetValue(dialog.m_size);
    weedingBox.SetValue(dialog.m_weedingFrame ? 1 : 0);
    angleGap.SetValue(dialog.m_angleGap);
    minSize.SetValue(dialog.m_minSize);
    weedingDist.SetValue(dialog.m_frameDistance);
    weedingBow.SetValue(dialog.m_tabSize);
    weedSelected.SetValue(dialog.m_fromSelected);
    bowDistance.SetValue(dialog.m_tabDistance);
    spikeWidth.SetValue(dialog.m_spikeWidth);

    const int32_t glueLayer = data.layers.GetLayer(dialog.m_layerName, nullptr, nullptr, nullptr);
    const int32_t helperLayer = data.layers.GetLayer(kHelperLayer, nullptr, nullptr, nullptr);
    if (data.layers.GetSelectedLayerCount() > 0) {
        data.layers.GetAt(glueLayer)->Selected = 1;
        data.layers.GetAt(helperLayer)->Selected = 1;
    }
    const double d = dialog.m_left ? dialog.m_size : -static_cast<double>(dialog.m_size);
    const double gap = dialog.m_angleGap * std::numbers::pi / 180.0;
    ContourCallback glue(&data, nullptr, glueLayer, helperLayer, d, 100.0, true, gap,
                         dialog.m_minSize);
    bool left = dialog.m_left;
    std::unique_ptr<GCurve> frame;
    if (dialog.m_weedingFrame) {
        frame.reset(glue.MakeWeedingFrame(dialog.m_frameDistance, dialog.m_tabSize,
                                          dialog.m_tabDistance, dialog.m_fromSelected == 1));
        // A missing frame is handled like a point outside the coordinate range, and the undo step
        // also takes back what was done to the layers above.
        if (frame == nullptr) {
            RestoreOutOfRange(record);
            return;
        }
        // Only the orientation flag flips; d keeps the side chosen in the dialog. For left with a
        // frame, the source gets OrientContours with 1 and the Helper layer with 0, so the two get
        // opposite values; without a frame the source gets 0.
        left = !left;
    }
    // Copied before the frame joins the Helper layer, so the walk over source never meets the
    // frame. The orienting below turns this copy, not the job's own curves.
    std::unique_ptr<GCurveTree> source(data.layers.VectorCopyCurves(true, true, &data));
    if (!dialog.m_dependOnDirection) {
        source->OrientContours(left ? 0 : 1, true);
    }
    std::unique_ptr<GCurveTree> helperCurves;
    // Kept because frame is empty after release(). From then on this pointer serves both to reach
    // the curve in the layer and to tell that there is one.
    GCurve* frameCurve = frame.get();
    if (frame != nullptr) {
        Layer& helper = *data.layers.GetAt(helperLayer);
        helper.AddCurve(frame.release());
        if (!dialog.m_dependOnDirection) {
            helper.CurveTree->OrientContours(left ? 1 : 0, true);
        }
        // The Helper layer's curves as they stand now: what the walk adds to that layer (spike
        // circles, or glue lines when it is also the glue layer) is not walked again.
        helperCurves.reset(helper.CurveTree->Copy(nullptr));
    }
    glue.BeginProgress(source.get(), helperCurves.get());
    if (frameCurve != nullptr) {
        Layer& helper = *data.layers.GetAt(helperLayer);
        // The Helper curves are walked with a limit of 90 degrees whatever the dialog says; the
        // dialog's gap has to be back in place before the source walk.
        glue.SetAngleLimit(std::numbers::pi / 2.0);
        if (helperCurves != nullptr) {
            helperCurves->RunThrough(glue, true);
        }
        glue.SetAngleLimit(gap);
        // The walk above used a copy in which the frame was still closed, so opening the layer's
        // own frame here does not change those glue lines.
        if (dialog.m_partialFrame && !MakePartialFrame(*frameCurve, helper, dialog.m_spikeWidth)) {
            RestoreOutOfRange(record);
            return;
        }
        data.SelectLayerCurves(helperLayer, false);
    }
    source->RunThrough(glue, true);
    source.reset();
    if (glue.Cancelled()) {
        RestoreCancelled(record);
        return;
    }
    data.FinishWithHint(data.GrowWorkArea());
}

void OptimizeCurves(CorvaneData& data) {
    PersistentInt tolerance(10, "SmoothTolerance", kOptimizeSection);
    PersistentInt breaking(0, "Break", kOptimizeSection);
    PersistentInt breakLength(254000, "BreakLength", kOptimizeSection);
    PersistentInt newLayer(0, "NewLayer", kOptimizeSection);
    PersistentString layerName("Optimize", "LayerName", kOptimizeSection);
    PersistentInt sharpCorner(0, "SharpCorner", kOptimizeSection);
    PersistentInt roundCorner(0, "RoundCorner", kOptimizeSection);
    PersistentInt radius(1270, "Radius", kOptimizeSection);

    Optimize dialog;
    dialog.m_tolerance = tolerance.GetValue();
    dialog.m_break = breaking.GetValue();
    dialog.m_breakLength = breakLength.GetValue();
    dialog.m_result = newLayer.GetValue();
    dialog.m_layerName = layerName.GetValue();
    dialog.m_sharpCorner = sharpCorner.GetValue();
    dialog.m_roundCorner = roundCorner.GetValue();
    dialog.m_radius = radius.GetValue();
    if (dialog.DoModal() != IDOK) {
        return;
    }
    AddUndo(std::make_unique<UndoAll>(&data, kCmdOptimizeCurves));
    const Undo* record = TopUndo();
    // Stored before the work begins, so the choices are kept even when the run is then cancelled
    // or leaves the coordinate range.
    tolerance.SetValue(dialog.m_tolerance);
    breaking.SetValue(dialog.m_break);
    breakLength.SetValue(dialog.m_breakLength);
    newLayer.SetValue(dialog.m_result);
    layerName.SetValue(dialog.m_layerName);
    sharpCorner.SetValue(dialog.m_sharpCorner);
    roundCorner.SetValue(dialog.m_roundCorner);
    radius.SetValue(dialog.m_radius);

    const int32_t longest = dialog.m_break == 1 ? dialog.m_breakLength : 0;
    // A radius of 0 or below means no corner work.
    int32_t corner = 0;
    // The sign tells SmoothLayers the kind of corner. Rounding is looked at last and wins when
    // both are set: a radius of 1270 then gives -1270, not 1270.
    if (dialog.m_radius > 0 && dialog.m_sharpCorner != 0) {
        corner = dialog.m_radius;
    }
    if (dialog.m_radius > 0 && dialog.m_roundCorner != 0) {
        corner = -dialog.m_radius;
    }
    bool cancelled = false;
    const bool inRange = SmoothLayers(data, dialog.m_tolerance, longest, dialog.m_result == 1,
                                      dialog.m_layerName, corner, &cancelled);
    // Cancel is looked at first, so a cancelled run goes back without the out-of-range message,
    // whatever SmoothLayers returned.
    if (cancelled) {
        RestoreCancelled(record);
        return;
    }
    if (!inRange) {
        RestoreOutOfRange(record);
        return;
    }
    data.FinishWithHint(data.GrowWorkArea());
}
