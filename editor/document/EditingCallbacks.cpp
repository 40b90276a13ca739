/*
 * Edits the curves met on a walk through a curve tree: deletes the points inside a rectangle,
 * selects or inverts, or adds lead-ins and lead-outs. Each Visit handles one node and returns
 * true, so the walk goes on past nodes without a curve. Deleting and adding leads keep to the
 * selected curves when there is a job, and take every curve when there is none.
 */
#include "editor/document/EditingCallbacks.h"

#include <memory>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "resources/editor/EditorIds.h"

namespace {

// Points on the edges count as inside. With y upward, bottom must not exceed top, or nothing
// matches.
bool Inside(const GRect& r, const GPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// The record on top is this curve's own point record.
bool TopRecordsCurve(uint32_t number) {
    const auto* record = dynamic_cast<const UndoCurve*>(TopUndo());
    return record != nullptr && record->curveNo == number;
}

}  // namespace

bool DeletePointsCallback::Visit(GCurveTree* node, int32_t) {
    if (node == nullptr || node->curve == nullptr) {
        return true;
    }
    const uint32_t number = node->id;
    if (data != nullptr && !data->IsCurveSelected(number)) {
        return true;
    }
    // A curve met again is passed over, so its points are not counted twice.
    if (!seen_.insert(number).second) {
        return true;
    }
    GCurve* curve = node->curve;
    for (int32_t i = 0; i < static_cast<int32_t>(curve->GetCount());) {
        if (!Inside(rect, curve->GetPoint(i))) {
            ++i;
            continue;
        }
        ++count;
        if (countOnly) {
            ++i;
            continue;
        }
        // The record is added before the curve's first deletion; further deletions find it on top
        // and add no other.
        if (!TopRecordsCurve(number)) {
            AddUndo(std::make_unique<UndoCurve>(data, editor_ids::kCmdEditPoints, number));
        }
        // The index stays, because the next point moves into the gap. With points 3 and 4 of 0 to
        // 5 inside, both are deleted at index 3.
        curve->DeletePoint(i);
    }
    if (curve->GetCount() >= 2) {
        return true;
    }
    // One Undo step brings the curve back with its deleted points only when the record below
    // is this curve's own; an unrelated earlier edit stays for a step of its own.
    const bool chain = TopRecordsCurve(number);
    // Whether to chain was settled above, since AddUndo puts this new record on top.
    auto record = std::make_unique<UndoAll>(data, editor_ids::kCmdEditPoints);
    record->chain = chain ? 1 : 0;
    AddUndo(std::move(record));

    Layer* walked = data != nullptr ? data->layers.GetAt(layer) : nullptr;
    if (data != nullptr) {
        // The selection is dropped while the node still exists.
        data->SelectCurve(node, false, false);
    }
    node->Unlink();
    // Nested curves go back into the layer's tree before their parent is deleted. The walk must
    // not touch the node after this Visit.
    if (node->children != nullptr && walked != nullptr && walked->CurveTree != nullptr) {
        walked->CurveTree->InsertAll(node->children);
    }
    delete node;
    return true;
}

bool SelectAllCallback::Visit(GCurveTree* node, int32_t) {
    if (data == nullptr || node == nullptr || node->curve == nullptr) {
        return true;
    }
    data->SelectCurve(node, invert ? !data->IsCurveSelected(node->id) : true, false);
    return true;
}

bool AddLeadinLeadoutCallback::Visit(GCurveTree* node, int32_t) {
    if (node == nullptr || node->curve == nullptr) {
        return true;
    }
    if (data != nullptr && !data->IsCurveSelected(node->id)) {
        return true;
    }
    node->curve->AddLeadInLeadOut(0, leadIn, leadInRight, leadOut, leadOutRight);
    return true;
}
