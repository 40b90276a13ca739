#include "editor/document/LayerCallbacks.h"

#include <memory>

#include "common/geometry/GCurve.h"
#include "common/geometry/VectorizeCallback.h"
#include "editor/document/CorvaneData.h"

namespace {

// The node's curve takes part: it has one, and it is selected when a job limits the walk.
bool TakesPart(const GCurveTree* node, const CorvaneData* data) {
    return node != nullptr && !node->IsHead() &&
           (data == nullptr || data->IsCurveSelected(node->id));
}

// The segment length of the point-only copies, micrometres.
constexpr double kCopySegmentLength = 1.0;

}  // namespace

bool InvertCurveDirectionCallback::Visit(GCurveTree* node, int32_t depth) {
    if (TakesPart(node, data)) {
        node->curve->Reverse();
    }
    return true;
}

bool GetOutsideRectCallback::Visit(GCurveTree* node, int32_t depth) {
    if (rect != nullptr && TakesPart(node, data)) {
        rect->UnionWith(node->curve->GetBoundRect());
    }
    return true;
}

bool VectorCopyCurveCallback::Visit(GCurveTree* node, int32_t depth) {
    if (target == nullptr || !TakesPart(node, data)) {
        return true;
    }
    const GCurve& source = *node->curve;
    VectorizeCallback flatten(source, kCopySegmentLength, true);
    source.RunThroughSegments(false, flatten);
    target->AddCurve(flatten.TakeResult(), 0);
    return true;
}

bool SelectWithinCallback::Visit(GCurveTree* node, int32_t depth) {
    if (data == nullptr || node == nullptr || node->IsHead()) {
        return true;
    }
    const GRect bounds = node->curve->GetBoundRect();
    if (bounds.left < rect.left || bounds.right > rect.right || bounds.bottom < rect.bottom ||
        bounds.top > rect.top) {
        return true;
    }
    if (toggle) {
        // Each nested curve inside the rectangle is visited in its turn and flips itself.
        data->SelectCurve(node, !data->IsCurveSelected(node->id), false);
    } else {
        data->SelectCurve(node, true, true);
    }
    return true;
}

bool MoveToLayerCallback::Visit(GCurveTree* node, int32_t depth) {
    if (data != nullptr && TakesPart(node, data)) {
        moving.push_back(node);
    }
    return true;
}
