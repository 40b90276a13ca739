// The editing operations of the document data: the work area, deleting points, selecting all
// curves, the point-edit mode, lead-ins, curves built by command scripts, the layer dialog on
// one layer and removing layers.
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/core/Messages.h"
#include "common/dialogs/ConfirmDlg.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DialogFieldChecks.h"
#include "editor/document/EditJob.h"
#include "editor/document/EditLayer.h"
#include "editor/document/EditingCallbacks.h"
#include "editor/document/LeadInDlg.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Exceptions.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// The curve a command script is building and the layer it was begun for. The layer is known
// by its identity only: a layer deleted meanwhile (a new or opened job, a removed layer) is
// never written to, not even when a layer of the same name took its place.
struct PendingScriptCurve {
    // Held weakly, so a pending curve does not keep the identity alive; once its owners are gone,
    // lock() gives null.
    std::weak_ptr<const int> layer;
    std::unique_ptr<GCurve> curve;
};

// One pending curve serves the whole program, not one per document, and it lasts from one
// EnterCurvePoint call to the next. A curve still held when the program ends is deleted without
// reaching a layer.
PendingScriptCurve& PendingCurve() {
    static PendingScriptCurve pending;
    return pending;
}

// The layer of data whose identity is that one, or none.
Layer* LayerWithIdentity(const Layers& layers, const std::weak_ptr<const int>& identity) {
    const std::shared_ptr<const int> wanted = identity.lock();
    // An identity that has expired or was never set ends the search here. Going on with null would
    // match a layer whose own identity also locks to null.
    if (!wanted) {
        return nullptr;
    }
    for (int32_t i = 0; i < layers.GetSize(); ++i) {
        Layer* layer = layers.GetAt(i);
        if (layer->Identity().lock() == wanted) {
            return layer;
        }
    }
    return nullptr;
}

// The record on top was pushed by the caller for the work-area dialog.
bool TopIsWorkAreaRecord() {
    const Undo* top = TopUndo();
    if (top == nullptr) {
        return false;
    }
    const Undo& record = *top;
    // Compares exact types: a record of a class derived from UndoWorkArea would not count.
    return typeid(record) == typeid(UndoWorkArea);
}

}  // namespace

// Takes the new area from rect, from the outside rectangle of the layers when rect is null, or
// from the dialog when fromRect is false. The result is put in order and checked before it
// replaces workArea, and the view hint goes out even when it is rejected. Only a cancelled dialog
// returns earlier, without a hint.
void CorvaneData::EditWorkArea(bool fromRect, const GRect* rect) {
    GRect r;
    if (fromRect) {
        r = rect != nullptr ? *rect : layers.GetOutsideRect(nullptr, false, false, nullptr);
    } else {
        EditJob dialog(this);
        // The dialog works with the lower left corner and a size. Left 100, bottom 200, right 500
        // and top 900 are shown as 100, 200, 400 and 700, from which the rectangle is rebuilt
        // below with its top at 200 + 700 = 900.
        dialog.m_x = workArea.left;
        dialog.m_y = workArea.bottom;
        dialog.m_width = ClampedDifference(workArea.right, workArea.left);
        dialog.m_height = ClampedDifference(workArea.top, workArea.bottom);
        if (dialog.DoModal() != IDOK) {
            // Without this test, a cancel would undo some earlier edit whenever the caller's
            // record is not on top.
            if (TopIsWorkAreaRecord()) {
                PerformUndo(false);
            }
            return;
        }
        // The dialog keeps offset + size inside the coordinate range.
        r = GRect(dialog.m_x, dialog.m_y + dialog.m_height, dialog.m_x + dialog.m_width,
                  dialog.m_y);
    }
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    // Top is the larger y value, so a rectangle given with y pointing down is turned over here.
    if (r.bottom > r.top) {
        std::swap(r.bottom, r.top);
    }
    // Both sides must be longer than zero. A point or a line, such as left and right both 300,
    // leaves the old work area in place.
    if (r.right > r.left && r.top > r.bottom) {
        workArea = r;
    }
    FinishWithHint(view_hints::kWorkArea);
}

int32_t CorvaneData::DeletePoints(const GRect& rect, bool countOnly) {
    DeletePointsCallback walker(this, rect, countOnly);
    for (int32_t index : layers.LayersInScope(true)) {
        Layer* layer = layers.GetAt(index);
        // Must be set before the tree is walked: the same walker serves every layer in scope, and
        // its count runs on across them, so the result is a total.
        walker.layer = index;
        if (layer->CurveTree != nullptr) {
            layer->CurveTree->RunThrough(walker, true);
        }
        // Called after the walk, so that the tree is not taken away while RunThrough is still in
        // it.
        layer->DeleteTreeIfEmpty();
    }
    return walker.count;
}

void CorvaneData::SelectLayerCurves(int32_t index, bool invert) {
    Layer* layer = layers.GetAt(index);  // checks the index
    if (layer->CurveTree == nullptr) {
        return;
    }
    SelectAllCallback walker(invert, this);
    layer->CurveTree->RunThrough(walker, true);
}

void CorvaneData::SelectAllCurves(bool selectedLayersOnly, bool invert) {
    for (int32_t index : layers.LayersInScope(selectedLayersOnly)) {
        SelectLayerCurves(index, invert);
    }
}

void CorvaneData::ToggleEditMode() {
    // Built before editMode flips, so the record is made while the document is still in the mode
    // being left.
    AddUndo(std::make_unique<UndoEditMode>(this, kCmdEditPoints));
    editMode = editMode != 0 ? 0 : 1;
    // Tested after the flip, so only entering the mode can drop the selection. A single selected
    // curve stays selected; two or more are all deselected.
    if (editMode != 0 && GetSelectedCurveIds().size() >= 2) {
        DeselectAllCurves();
    }
}

void CorvaneData::AddLeadinLeadout() {
    if (layers.GetSelectedCurveCount(true, true, false, this, nullptr) == 0) {
        return;
    }
    LeadInDlg dialog;
    // OK with neither lead-in nor lead-out ticked counts as a cancel, so no undo step is recorded
    // for it.
    if (dialog.DoModal() != IDOK || (!dialog.m_leadIn && !dialog.m_leadOut)) {
        return;
    }
    AddUndo(std::make_unique<UndoAll>(this, kCmdLeadInLeadOut));
    // A part that is not ticked is passed with radius 0, whatever radius its dialog field still
    // shows.
    AddLeadinLeadoutCallback walker(
        this, dialog.m_leadIn ? dialog.m_leadInRadius : 0, dialog.m_leadInSide == 1,
        dialog.m_leadOut ? dialog.m_leadOutRadius : 0, dialog.m_leadOutSide == 1);
    for (int32_t index : layers.LayersInScope(true)) {
        Layer* layer = layers.GetAt(index);
        if (layer->CurveTree != nullptr) {
            layer->CurveTree->RunThrough(walker, false);
        }
    }
    FinishWithHint(view_hints::kRepaint);
}

// A script builds a curve over several calls. A call with begin set first hands the previous curve
// to its layer, then starts a new one for layerName and enters the first point; calls without
// begin add further points. The last curve needs a closing call with begin set and an empty
// layerName, which returns false although the curve may have been added.
bool CorvaneData::EnterCurvePoint(bool begin, int32_t x, int32_t y, int32_t type, uint8_t flag,
                                  bool closed, const std::string& layerName,
                                  bool* workAreaHoldsCurves) {
    PendingScriptCurve& pending = PendingCurve();
    if (begin) {
        // Moved out first, so the pending slot is empty before anything below can fail and the
        // same curve cannot be added twice. The target has to be looked up before the stored
        // identity is reset.
        std::unique_ptr<GCurve> finished = std::move(pending.curve);
        Layer* target = LayerWithIdentity(layers, pending.layer);
        pending.layer.reset();
        if (finished != nullptr && target != nullptr) {
            finished->Compact();
            // release() gives up ownership here; the curve must not be touched through finished
            // afterwards.
            const GCurveTree* node = target->AddCurve(finished.release());
            // With a null or false flag the work area is grown by GrowWorkArea(); the flag is then
            // set, so the next curve of the same script only passes its own node to
            // GrowWorkAreaBy.
            const bool holds = workAreaHoldsCurves != nullptr && *workAreaHoldsCurves;
            FinishWithHint(holds ? GrowWorkAreaBy(node) : GrowWorkArea());
            if (workAreaHoldsCurves != nullptr) {
                *workAreaHoldsCurves = true;
            }
        }
        if (layerName.empty()) {
            return false;
        }
        const int32_t index = layers.GetLayer(layerName, nullptr, nullptr, nullptr);
        // The identity is kept rather than the index, because removing a layer shifts the indexes
        // after it.
        pending.layer = layers.GetAt(index)->Identity();
        pending.curve = std::make_unique<GCurve>(GCurve::kTypeTyped, closed);
    }
    // Looked up again for each point, as the layer may have gone since the last one. The curve
    // then stays pending, takes no more points and is dropped at the next begin.
    if (pending.curve == nullptr || LayerWithIdentity(layers, pending.layer) == nullptr) {
        return false;
    }
    return pending.curve->AddPoint(GPoint(x, y, type, flag));
}

// Returns true only after OK, when the dialog's values are in the layer. The layer need not belong
// to the document: EditLayers passes a template and AddLayer a layer not yet added. Sending the
// view hint is left to the caller.
bool CorvaneData::EditLayer(Layer* layer, bool single, const std::string& title) {
    if (layer == nullptr) {
        return false;
    }
    ::EditLayer dialog(this, title);
    dialog.m_single = single;
    dialog.m_name = layer->Name;
    dialog.m_color = layer->Color;
    dialog.m_tool = layer->Tool;
    dialog.m_pen = layer->Pen;
    dialog.m_velocity = layer->Velocity;
    dialog.m_velocity2 = layer->Velocity2;
    dialog.m_acceleration = layer->Acceleration;
    dialog.m_acceleration2 = layer->Acceleration2;
    dialog.m_pressure = layer->Pressure;
    dialog.m_wait[0] = layer->Wait1;
    dialog.m_wait[1] = layer->Wait2;
    dialog.m_wait[2] = layer->Wait3;
    dialog.m_wait[3] = layer->Wait4;
    // The dialog shows heights in tenths of the stored unit: 25 is shown as 250. On the way back
    // 254 becomes 25 and 255 becomes 26, while the marker −1 goes out as −10 and returns as −1.
    dialog.m_zUp = RoundHalfAwayClamped(layer->ZUp * 10.0);
    dialog.m_zDown = RoundHalfAwayClamped(layer->ZDown * 10.0);
    // Powers are stored in thousandths of what the dialog shows, so 45500 appears as 45.5.
    dialog.m_laserPower = layer->LaserPower * 0.001;
    dialog.m_minimalPower = layer->MinimalLaser * 0.001;
    dialog.m_laserFrequency = layer->LaserFrequency;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    // Recorded before the first value is written. When the layer is the template of EditLayers,
    // this record also covers the copying into the chosen layers that follows.
    AddUndo(std::make_unique<UndoAll>(this, kCmdEditLayer));
    layer->Name = dialog.m_name;
    layer->Color = dialog.m_color;
    layer->Tool = dialog.m_tool;
    layer->Pen = dialog.m_pen;
    layer->Velocity = dialog.m_velocity;
    layer->Velocity2 = dialog.m_velocity2;
    layer->Acceleration = dialog.m_acceleration;
    layer->Acceleration2 = dialog.m_acceleration2;
    layer->Pressure = dialog.m_pressure;
    layer->Wait1 = dialog.m_wait[0];
    layer->Wait2 = dialog.m_wait[1];
    layer->Wait3 = dialog.m_wait[2];
    layer->Wait4 = dialog.m_wait[3];
    layer->ZUp = RoundHalfAwayClamped(dialog.m_zUp / 10.0);
    layer->ZDown = RoundHalfAwayClamped(dialog.m_zDown / 10.0);
    // The unchanged marker −1, shown as −0.001 %, comes back as −1.
    layer->LaserPower = RoundHalfAwayClamped(dialog.m_laserPower * 1000.0);
    layer->MinimalLaser = RoundHalfAwayClamped(dialog.m_minimalPower * 1000.0);
    layer->LaserFrequency = dialog.m_laserFrequency;
    return true;
}

namespace {

// Deletes, from the last layer to the first, the layers the rule picks; the number deleted.
template <class Rule>
int32_t RemoveLayersFromTheEnd(Layers& layers, Rule deletes) {
    int32_t removed = 0;
    // Counting down keeps the indexes still to be visited valid, since RemoveAt shifts only the
    // layers behind the removed one.
    for (int32_t i = layers.GetSize() - 1; i >= 0; --i) {
        if (deletes(*layers.GetAt(i))) {
            layers.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

constexpr uint32_t kAskOkCancel = MB_OKCANCEL | MB_ICONQUESTION;
// No is the default button, so pressing Enter does not delete curves.
constexpr uint32_t kAskNoByDefault = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

// The layers of several selected ones that the user lets go: each holding curves is asked for
// with Yes, Yes to All, No and Cancel. Returns the number deleted.
int32_t RemoveSelectedLayers(Layers& layers) {
    bool yesToAll = false;
    int32_t removed = 0;
    for (int32_t i = layers.GetSize() - 1; i >= 0; --i) {
        Layer* layer = layers.GetAt(i);
        if (layer->Selected == 0) {
            continue;
        }
        // Empty layers go without a question, and so do all remaining selected layers after Yes to
        // All.
        if (layer->HasCurves() && !yesToAll) {
            ConfirmDlg confirm;
            char text[1024];
            // A long layer name is cut off at the buffer's size; snprintf still ends the text with
            // a null.
            std::snprintf(text, sizeof text, LoadResString(kStrLayerContainsCurves).c_str(),
                          layer->Name.c_str());
            confirm.m_message = text;
            const int32_t answer = static_cast<int32_t>(confirm.DoModal());
            // Cancel stops the walk but does not bring back layers already deleted. With layers 1,
            // 3 and 5 selected, Yes for 5 and Cancel for 3 returns 1, and layer 5 stays deleted.
            if (answer == IDCANCEL) {
                break;
            }
            if (answer == IDNO) {
                continue;
            }
            yesToAll = answer == ConfirmDlg::IDYESTOALL;
        }
        layers.RemoveAt(i);
        ++removed;
    }
    return removed;
}

}  // namespace

// Without emptyOnly, the number of selected layers decides: one is removed by itself, several but
// not all are asked for one by one, and none or all selected means the whole list. Of five layers,
// three selected take the second way, zero or five the last.
void CorvaneData::RemoveLayers(bool emptyOnly) {
    if (emptyOnly) {
        if (MessageBoxId(kAskOkCancel, kStrRemoveEmptyLayers) != IDOK) {
            return;
        }
        AddUndo(std::make_unique<UndoAll>(this, kCmdRemoveUnusedLayers));
        RemoveLayersFromTheEnd(layers, [](const Layer& l) { return !l.HasCurves(); });
        FinishWithHint(view_hints::kChanged);
        return;
    }
    const int32_t selected = layers.GetSelectedLayerCount();
    const int32_t count = layers.GetSize();
    if (selected == 1) {
        Layer* layer = nullptr;
        int32_t index = 0;
        for (; index < count; ++index) {
            if (layers.GetAt(index)->Selected != 0) {
                layer = layers.GetAt(index);
                break;
            }
        }
        // layer is set here because a count of exactly one guarantees that the loop above found
        // it; index is still needed for RemoveAt.
        if (MessageBoxId(kAskOkCancel, kStrRemoveLayer, layer->Name.c_str()) != IDOK) {
            return;
        }
        if (layer->HasCurves() &&
            MessageBoxId(kAskNoByDefault, kStrLayerContainsCurves, layer->Name.c_str()) != IDYES) {
            return;
        }
        AddUndo(std::make_unique<UndoAll>(this, kCmdRemoveLayer));
        layers.RemoveAt(index);
        FinishWithHint(view_hints::kChanged);
        return;
    }
    int32_t removed = 0;
    if (selected >= 2 && selected < count) {
        if (MessageBoxId(kAskOkCancel, kStrRemoveLayers, selected) != IDOK) {
            return;
        }
        AddUndo(std::make_unique<UndoAll>(this, kCmdRemoveLayer));
        removed = RemoveSelectedLayers(layers);
    } else {
        // Yes keeps the layers with curves and deletes just the empty ones; No deletes every
        // layer, but only after a second question.
        const int32_t keep = MessageBoxId(MB_YESNOCANCEL | MB_ICONQUESTION, kStrRemoveAllLayers);
        if (keep == IDCANCEL) {
            return;
        }
        if (keep == IDNO &&
            MessageBoxId(kAskNoByDefault, kStrReallyRemoveLayersWithCurves) != IDYES) {
            return;
        }
        AddUndo(std::make_unique<UndoAll>(this, kCmdRemoveLayer));
        const bool emptyLayersOnly = keep == IDYES;
        removed = RemoveLayersFromTheEnd(layers, [emptyLayersOnly](const Layer& l) {
            return !emptyLayersOnly || !l.HasCurves();
        });
    }
    // Every question was answered with No or Cancel, or no layer matched: the record made
    // beforehand is taken back so that no empty undo step remains.
    if (removed == 0) {
        PerformUndo(false);
    }
    FinishWithHint(view_hints::kChanged);
}
